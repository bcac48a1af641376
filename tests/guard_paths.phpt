--TEST--
Guards of the path functions: module and sample files must be regular files inside open_basedir; a FIFO is refused at once
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/players_and_crafted_files.inc';

/** $call's result and whether it came back within two seconds (a FIFO would block libxmp). */
function quick(callable $call): array
{
    $t = microtime(true);
    $r = $call();
    return [$r, microtime(true) - $t < 2];
}

/** $call's result and the warnings it raised. */
function warned(callable $call): array
{
    $warnings = [];
    set_error_handler(function (int $no, string $message) use (&$warnings): bool {
        $warnings[] = $message;
        return true;
    });
    try {
        $r = $call();
    } finally {
        restore_error_handler();
    }
    return [$r, count($warnings), $warnings && str_contains($warnings[0], 'open_basedir restriction')];
}

$fifo = scratch_fifo();
$dir = scratch_dir();
$small = scratch_file('small.mod', substr(file_get_contents(fixture('basic.mod')), 0, 255));
$junk = scratch_file('junk.mod', str_repeat("orvo\0", 100));
$missing = "$dir/missing.mod";
$state = fn ($h) => orvo_get_player($h, ORVO_PLAYER_STATE);

$rows = [
    ['test_module(FIFO)', fn () => quick(fn () => orvo_test_module($fifo)), [ORVO_SYSTEM, true]],
    ['load_module(FIFO)', fn () => quick(fn () => orvo_load_module(orvo_create_context(), $fifo)), [ORVO_SYSTEM, true]],
    ['load_module(FIFO) over a loaded module keeps it', function () use ($fifo, $state) {
        $h = player('basic.mod', false);
        return [orvo_load_module($h, $fifo), $state($h)];
    }, [ORVO_SYSTEM, 1]],
    ['test_module(directory)', fn () => orvo_test_module($dir), ORVO_SYSTEM],
    ['load_module(directory)', fn () => orvo_load_module(orvo_create_context(), $dir), ORVO_SYSTEM],
    ['test_module(missing)', fn () => orvo_test_module($missing), ORVO_SYSTEM],
    ['load_module(missing)', fn () => orvo_load_module(orvo_create_context(), $missing), ORVO_SYSTEM],
    // libxmp's own answers for regular files.
    ['test_module(255 bytes)', fn () => orvo_test_module($small), ORVO_FORMAT],
    ['load_module(255 bytes)', fn () => orvo_load_module(orvo_create_context(), $small), ORVO_FORMAT],
    ['test_module(no module)', fn () => orvo_test_module($junk), ORVO_FORMAT],
    ['test_module(basic.mod)', fn () => orvo_test_module(fixture('basic.mod')),
        ['name' => 'orvo basic', 'type' => 'Amiga Protracker/Compatible']],
    ['load_module(basic.mod)', fn () => orvo_load_module(orvo_create_context(), fixture('basic.mod')), 0],
    ['test_module with a zero byte', fn () => orvo_test_module(fixture('basic.mod') . "\0x"),
        'ValueError: orvo_test_module(): Argument #1 ($path) must not contain any null bytes'],
    ['smix_load_sample(FIFO)', fn () => quick(fn () => orvo_smix_load_sample(mixer('basic.mod', 1, 1, false), 0, $fifo)),
        [ORVO_SYSTEM, true]],
    // The instrument path is a folder libxmp only remembers: any path inside open_basedir.
    ['set_instrument_path(directory)', fn () => orvo_set_instrument_path(orvo_create_context(), $dir), 0],
    ['set_instrument_path(FIFO)', fn () => orvo_set_instrument_path(orvo_create_context(), $fifo), 0],
    ['set_instrument_path(missing)', fn () => orvo_set_instrument_path(orvo_create_context(), $missing), 0],
];
check_rows('paths', $rows);

// Narrowed to the fixtures folder (open_basedir can only be narrowed, so the scratch folder goes
// first): this test file and the temporary folder are outside, refused with PHP's warning.
scratch_cleanup();
ini_set('open_basedir', __DIR__ . '/fixtures');
$tmp = sys_get_temp_dir();
$outside = [
    ['test_module outside', fn () => warned(fn () => orvo_test_module(__FILE__)), [ORVO_SYSTEM, 1, true]],
    ['load_module outside', fn () => warned(fn () => orvo_load_module(orvo_create_context(), __FILE__)),
        [ORVO_SYSTEM, 1, true]],
    ['smix_load_sample outside', function () {
        $h = orvo_create_context();
        orvo_start_smix($h, 1, 1);
        return warned(fn () => orvo_smix_load_sample($h, 0, __FILE__));
    }, [ORVO_SYSTEM, 1, true]],
    ['set_instrument_path outside', fn () => warned(fn () => orvo_set_instrument_path(orvo_create_context(), $tmp)),
        [ORVO_SYSTEM, 1, true]],
    ['test_module inside', fn () => warned(fn () => orvo_test_module(fixture('basic.mod'))['type']),
        ['Amiga Protracker/Compatible', 0, false]],
    ['smix_load_sample inside', function () {
        $h = orvo_create_context();
        orvo_start_smix($h, 1, 1);
        return warned(fn () => orvo_smix_load_sample($h, 0, fixture('beep8.wav')));
    }, [0, 0, false]],
];
check_rows('paths under open_basedir', $outside);
?>
--EXPECT--
paths: all rows as expected
paths under open_basedir: all rows as expected
