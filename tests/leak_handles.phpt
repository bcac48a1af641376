--TEST--
Leaks: thousands of handles dropped in every state, freed or not, and mixer start/end cycles, keep resident memory flat
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/players_and_crafted_files.inc';

/*
 * Under valgrind (USE_ZEND_ALLOC=0, or ORVO_VALGRIND set) the counts are smaller, valgrind's own
 * leak report being the finer check there; half of the handles then warm up, as valgrind holds
 * back 20 MB of freed blocks before it reuses any. ORVO_LEAK_HANDLES overrides the handle count.
 */
$slow = getenv('USE_ZEND_ALLOC') === '0' || getenv('ORVO_VALGRIND') !== false;
$handles = (int) (getenv('ORVO_LEAK_HANDLES') ?: ($slow ? 600 : 4000));
$cycles = $slow ? 2000 : 40000;
const TOLERANCE_KB = 1536;

function resident_kb(): int
{
    preg_match('/^VmRSS:\s+(\d+) kB/m', file_get_contents('/proc/self/status'), $m);
    return (int) $m[1];
}

$image = file_get_contents(fixture('basic.mod'));
$beep = fixture('beep16.wav');

/**
 * Handle $i: loaded from memory, started and a few frames played, in one of several states when it
 * goes: playing, with the mixer and a sample (playing, ended, or with the player ended), or with the
 * player ended or the module released. Every other one is freed first, the rest only dropped.
 */
function one_handle(int $i, string $image, string $beep): void
{
    $h = orvo_create_context();
    orvo_load_module_from_memory($h, $image);
    $kind = $i % 6;
    if ($kind >= 2) {
        orvo_start_smix($h, 2, 2);
        orvo_smix_load_sample($h, 0, $beep);
    }
    orvo_start_player($h, 44100, 0);
    for ($f = 0; $f < 3; $f++) {
        orvo_play_frame($h);
    }
    orvo_get_frame_info($h);
    if ($kind >= 2) {
        orvo_smix_play_sample($h, 0, 60, 64, 0);
        orvo_play_frame($h);
    }
    match ($kind) {
        0 => null,
        1 => orvo_end_player($h),
        2 => null,
        3 => orvo_end_player($h),
        4 => [orvo_end_player($h), orvo_end_smix($h)],
        5 => orvo_release_module($h),
    };
    if ($i % 2) {
        orvo_free_context($h);
    }
}

function batch(int $from, int $to, string $image, string $beep): void
{
    for ($i = $from; $i < $to; $i++) {
        one_handle($i, $image, $beep);
    }
}

$warm = intdiv($handles, $slow ? 2 : 10);
batch(0, $warm, $image, $beep);
$before = resident_kb();
batch($warm, $handles, $image, $beep);
$growth = resident_kb() - $before;
echo "dropped handles: resident memory ", $growth <= TOLERANCE_KB ? 'flat' : "grew by $growth kB over "
    . ($handles - $warm) . " handles", "\n";

// One handle, the mixer started and ended over and over, with a sample in every other time.
$h = player('basic.mod', false);
for ($i = 0; $i < $cycles; $i++) {
    if ($i === intdiv($cycles, 10)) {
        $before = resident_kb();
    }
    orvo_start_smix($h, 1, 1);
    if ($i % 2) {
        orvo_smix_load_sample($h, 0, $beep);
    }
    orvo_end_smix($h);
}
$growth = resident_kb() - $before;
echo "mixer start/end cycles: resident memory ", $growth <= TOLERANCE_KB ? 'flat' : "grew by $growth kB", "\n";
?>
--EXPECT--
dropped handles: resident memory flat
mixer start/end cycles: resident memory flat
