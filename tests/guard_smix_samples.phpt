--TEST--
Guards of orvo_smix_load_sample() and orvo_smix_release_sample() on every release: started mixer, slot in range, sane WAV header, regular file
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/guard_release_rows.inc';

$beep8 = fixture('beep8.wav');
$beep16 = fixture('beep16.wav');
$pcm = str_repeat("\x10\x50\x90\xd0", 256);
$loaded = fn () => mixer('basic.mod', 1, 2, false);

/** Loads $path into slot 0 of a started mixer, then plays it: [load result, play result]. */
function load_and_play(string $path): array
{
    $h = mixer('basic.mod', 1, 2, false);
    $r = orvo_smix_load_sample($h, 0, $path);
    orvo_start_player($h, 44100, 0);
    $play = orvo_smix_play_sample($h, 0, 60, 64, 0);
    render($h, 30);
    return [$r, $play];
}

$rows = [
    ['fresh context: slot 0', fn () => orvo_smix_load_sample(orvo_create_context(), 0, $beep8), ORVO_STATE],
    ['fresh context: slot -1', fn () => orvo_smix_load_sample(orvo_create_context(), -1, $beep8), ORVO_STATE],
    ['loaded, no mixer: slot 0', fn () => orvo_smix_load_sample(player('basic.mod', false), 0, $beep8), ORVO_STATE],
    ['slot -1', fn () => orvo_smix_load_sample($loaded(), -1, $beep8), ORVO_INVALID],
    ['slot 2 of 2', fn () => orvo_smix_load_sample($loaded(), 2, $beep8), ORVO_INVALID],
    ['slot INT_MIN', fn () => orvo_smix_load_sample($loaded(), -2147483648, $beep8), ORVO_INVALID],
    ['slot 0 then 1', function () use ($loaded, $beep8, $beep16) {
        $h = $loaded();
        return [orvo_smix_load_sample($h, 0, $beep8), orvo_smix_load_sample($h, 1, $beep16)];
    }, [0, 0]],
    ['after end_smix', function () use ($loaded, $beep8) {
        $h = $loaded();
        orvo_end_smix($h);
        return orvo_smix_load_sample($h, 0, $beep8);
    }, ORVO_STATE],
    ['beep8.wav, played', fn () => load_and_play($beep8), [0, 0]],
    ['beep16.wav, played', fn () => load_and_play($beep16), [0, 0]],
    ['a 16-bit WAV with one data byte, played', fn () => load_and_play(scratch_file('one.wav', wav("\x40", bits: 16))),
        [0, 0]],
    ['a 22050 Hz 8-bit WAV of 1024 bytes, played', fn () => load_and_play(scratch_file('ok.wav', wav($pcm))), [0, 0]],
];

// Headers libxmp trusts. After each refusal the slot is still empty: a good WAV loads into it.
$bad = [
    'data size -4' => wav($pcm, size: 0xfffffffc),
    'data size 1.34 GB' => wav($pcm, size: 0x50000000),
    'data size past the end of the file' => wav($pcm, size: strlen($pcm) + 1),
    'data size 0' => wav($pcm, size: 0),
    '1 bit per sample' => wav($pcm, bits: 1),
    '4 bits per sample' => wav($pcm, bits: 4),
    '24 bits per sample' => wav($pcm, bits: 24),
    'stereo' => wav($pcm, channels: 2, bits: 16),
    'no channels' => wav($pcm, channels: 0),
    'rate 0' => wav($pcm, rate: 0),
    'rate 2^31' => wav($pcm, rate: 0x80000000),
    'RIFX, not RIFF' => wav($pcm, riff: 'RIFX'),
    'RIFF without WAVE' => wav($pcm, wave: 'AVI '),
    'truncated in the data' => substr(wav($pcm), 0, 300),
    'header only' => substr(wav($pcm), 0, 44),
    '30 bytes of header' => substr(wav($pcm), 0, 30),
    'empty file' => '',
    'a module' => file_get_contents(fixture('basic.mod')),
];
$n = 0;
foreach ($bad as $label => $bytes) {
    $path = scratch_file('bad' . $n++ . '.wav', $bytes);
    $rows[] = ["bad WAV: $label", function () use ($loaded, $path, $beep8) {
        $h = $loaded();
        return [orvo_smix_load_sample($h, 0, $path), orvo_smix_load_sample($h, 0, $beep8)];
    }, [ORVO_FORMAT, 0]];
}
// Not a regular file: refused at once (a FIFO would block libxmp's open for ever).
$rows[] = ['a FIFO', function () use ($loaded) {
    $fifo = scratch_fifo();
    $t = microtime(true);
    $r = orvo_smix_load_sample($loaded(), 0, $fifo);
    return [$r, microtime(true) - $t < 2];
}, [ORVO_SYSTEM, true]];
$rows[] = ['a directory', fn () => orvo_smix_load_sample($loaded(), 0, scratch_dir()), ORVO_SYSTEM];
$rows[] = ['a missing file', fn () => orvo_smix_load_sample($loaded(), 0, scratch_dir() . '/missing.wav'), ORVO_SYSTEM];

$rows = array_merge($rows, [
    ['release on a fresh context', fn () => orvo_smix_release_sample(orvo_create_context(), 0), ORVO_STATE],
    ['release -1 on a fresh context', fn () => orvo_smix_release_sample(orvo_create_context(), -1), ORVO_STATE],
    ['release -1', fn () => orvo_smix_release_sample(mixer('basic.mod', 1, 2, false, [0]), -1), ORVO_INVALID],
    ['release 2 of 2', fn () => orvo_smix_release_sample(mixer('basic.mod', 1, 2, false, [0]), 2), ORVO_INVALID],
    ['release INT_MAX', fn () => orvo_smix_release_sample(mixer('basic.mod', 1, 2, false, [0]), 2147483647), ORVO_INVALID],
    ['release a filled slot twice, and an empty one', function () {
        $h = mixer('basic.mod', 1, 2, false, [0]);
        return [orvo_smix_release_sample($h, 0), orvo_smix_release_sample($h, 0), orvo_smix_release_sample($h, 1)];
    }, [0, 0, 0]],
    // While playing a voice may be reading any loaded sample: refused, and the sample plays on.
    ['release after end_player', function () {
        $h = mixer('basic.mod', 1, 2, true, [0]);
        orvo_smix_play_sample($h, 0, 60, 64, 0);
        render($h, 3);
        orvo_end_player($h);
        return orvo_smix_release_sample($h, 0);
    }, 0],
    ['release after end_smix', function () {
        $h = mixer('basic.mod', 1, 2, false, [0]);
        orvo_end_smix($h);
        return orvo_smix_release_sample($h, 0);
    }, ORVO_STATE],
]);

/** Plays slot $slot on mixer channel 0 and renders: the play's result. */
check_rows('smix load/release', $rows);
?>
--EXPECT--
smix load/release: all rows as expected
