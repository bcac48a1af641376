--TEST--
Second mixer calls: libxmp's state and argument codes, a missing path argument, ending the mixer
--EXTENSIONS--
orvo
--FILE--
<?php
$dir = __DIR__ . '/fixtures';
$h = orvo_create_context();
orvo_load_module($h, "$dir/basic.mod");

$steps = [
    ['start_smix(2, 2)', fn () => orvo_start_smix($h, 2, 2)],
    ['smix_load_sample(0) without a path', fn () => orvo_smix_load_sample($h, 0)],
    ['smix_load_sample(0, beep8.wav)', fn () => orvo_smix_load_sample($h, 0, "$dir/beep8.wav")],
    ['smix_load_sample(2, beep16.wav)', fn () => orvo_smix_load_sample($h, 2, "$dir/beep16.wav")],
    ['smix_load_sample(1, missing.wav)', fn () => orvo_smix_load_sample($h, 1, "$dir/missing.wav")],
    ['smix_load_sample(1, basic.mod)', fn () => orvo_smix_load_sample($h, 1, "$dir/basic.mod")],
    ['smix_load_sample(1, beep16.wav)', fn () => orvo_smix_load_sample($h, 1, "$dir/beep16.wav")],
    ['smix_play_sample before start', fn () => orvo_smix_play_sample($h, 0, 60, 64, 0)],
    ['smix_play_instrument before start', fn () => orvo_smix_play_instrument($h, 0, 60, 64, 0)],
    ['start_player', fn () => orvo_start_player($h, 44100, 0)],
    ['start_smix while playing', fn () => orvo_start_smix($h, 1, 1)],
    ['smix_play_sample(1, 60, 64, 1)', fn () => orvo_smix_play_sample($h, 1, 60, 64, 1)],
    ['play_frame', fn () => orvo_play_frame($h)],
    ['end_smix while playing', fn () => orvo_end_smix($h)],
    ['smix_play_sample(0, 60, 64, 0) after it', fn () => orvo_smix_play_sample($h, 0, 60, 64, 0)],
    ['play_frame', fn () => orvo_play_frame($h)],
    ['end_player', fn () => orvo_end_player($h)],
    ['end_smix', fn () => orvo_end_smix($h)],
    ['start_smix(1, 1) again', fn () => orvo_start_smix($h, 1, 1)],
    ['smix_load_sample(0, beep16.wav)', fn () => orvo_smix_load_sample($h, 0, "$dir/beep16.wav")],
    ['free_context', fn () => orvo_free_context($h)],
    ['end_smix on the freed handle', fn () => orvo_end_smix($h)],
];
foreach ($steps as [$label, $call]) {
    try {
        $result = $call();
        echo "$label = ", var_export($result, true), "\n";
    } catch (Throwable $e) {
        echo "$label: ", get_class($e), ": ", $e->getMessage(), "\n";
    }
}
?>
--EXPECT--
start_smix(2, 2) = 0
smix_load_sample(0) without a path: ArgumentCountError: orvo_smix_load_sample() expects exactly 3 arguments, 2 given
smix_load_sample(0, beep8.wav) = 0
smix_load_sample(2, beep16.wav) = -7
smix_load_sample(1, missing.wav) = -6
smix_load_sample(1, basic.mod) = -3
smix_load_sample(1, beep16.wav) = 0
smix_play_sample before start = -8
smix_play_instrument before start = -8
start_player = 0
start_smix while playing = -8
smix_play_sample(1, 60, 64, 1) = 0
play_frame = 0
end_smix while playing = NULL
smix_play_sample(0, 60, 64, 0) after it = 0
play_frame = 0
end_player = NULL
end_smix = NULL
start_smix(1, 1) again = 0
smix_load_sample(0, beep16.wav) = 0
free_context = NULL
end_smix on the freed handle: TypeError: orvo_end_smix(): supplied resource is not a valid orvo_context resource
