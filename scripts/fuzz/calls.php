<?php

declare(strict_types=1);

/*
 * One fuzzer batch, run by scripts/fuzz/driver.php in a process of its own with the extension
 * loaded: puts mutants through every function the extension has, the way a server taking
 * uploads and a player would use them. Before each mutant it writes the mutant's index to the
 * state file, so that when the process dies, the driver knows which mutant killed it.
 *
 *   php -d extension=orvo.so calls.php STATE-FILE SCRATCH-DIR RUN-SEED FROM TO SEED-LIST
 *       mutants FROM to TO-1 of the run, mutant I of seed file I mod (number of seed files), the
 *       seed files being the lines of the file SEED-LIST
 *   php -d extension=orvo.so calls.php STATE-FILE SCRATCH-DIR - FILE...
 *       the files as they are (a fault's mutant, a reduction's candidate, a fixture)
 *
 * Each mutant, whether it loads or not: the format list; testing from memory and by path;
 * loading by path and its record; loading from memory, both records (with and without sample
 * data), the second mixer with a sample, the player at a rate and format of the mutant's, 200
 * frames with their records, a buffer, rows, positions, seeks, tempo factors, mutes, volumes, an
 * injected event, the second mixer's voices, stop and restart, a rescan and a second start, and
 * the releases. Every function Reflection lists must have been called on every mutant: the
 * batch exits with status 3 otherwise. Prints "N mutants" at the end.
 */

require __DIR__ . '/mutate.php';

[$state, $scratch] = [$argv[1], $argv[2]];
$wav = dirname(__DIR__, 2) . '/tests/fixtures/beep16.wav';
$functions = array_keys((new ReflectionExtension('orvo'))->getFunctions());
// Warnings (a record past memory_limit, a module past orvo.memory_limit) are answers, not faults.
set_error_handler(fn (): bool => true, E_WARNING | E_NOTICE);

/** Calls the extension's function $name, noting it; a function the running libxmp lacks is skipped. */
function call(string $name, mixed ...$args): mixed
{
    global $called;
    if (!function_exists($name)) {
        return null;
    }
    $called[$name] = true;
    return $name(...$args);
}

function frames($h, int $count): void
{
    // The record is read after a frame that failed too: the player's state then is what it reports.
    for ($i = 0; $i < $count; $i++) {
        $rc = call('orvo_play_frame', $h);
        call('orvo_get_frame_info', $h);
        if ($rc !== 0) {
            break;
        }
    }
}

function pick(array $values): mixed
{
    return $values[mt_rand(0, count($values) - 1)];
}

function run_mutant(string $m, string $scratch, string $wav): void
{
    global $called;
    $called = [];
    call('orvo_get_format_list');
    call('orvo_test_module_from_memory', $m);
    $path = "$scratch/mutant";
    file_put_contents($path, $m);
    call('orvo_test_module', $path);
    $byPath = call('orvo_create_context');
    if (call('orvo_load_module', $byPath, $path) === 0) {
        call('orvo_get_module_info', $byPath);
    }
    call('orvo_free_context', $byPath);

    $h = call('orvo_create_context');
    call('orvo_set_instrument_path', $h, $scratch);
    call('orvo_load_module_from_memory', $h, $m);
    $info = call('orvo_get_module_info', $h);
    call('orvo_get_module_data', $h);
    call('orvo_get_module_data', $h, false);
    $mod = is_array($info) ? $info['mod'] : ['chn' => 4, 'len' => 1, 'ins' => 1];

    call('orvo_start_smix', $h, mt_rand(0, 2), 2);
    call('orvo_smix_load_sample', $h, 0, $wav);
    call('orvo_set_player', $h, ORVO_PLAYER_DEFPAN, mt_rand(0, 100));
    call('orvo_set_player', $h, ORVO_PLAYER_CFLAGS, mt_rand(0, 15));
    call('orvo_start_player', $h, pick([44100, 48000, 22050, 8000]), mt_rand(0, 15));
    foreach ([ORVO_PLAYER_AMP => 3, ORVO_PLAYER_MIX => 100, ORVO_PLAYER_INTERP => 2, ORVO_PLAYER_DSP => 1,
        ORVO_PLAYER_FLAGS => 15, ORVO_PLAYER_VOLUME => 200] as $param => $max) {
        call('orvo_set_player', $h, $param, mt_rand(0, $max));
    }
    for ($param = 0; $param <= 14; $param++) {
        call('orvo_get_player', $h, $param);
    }
    frames($h, 200);
    call('orvo_play_buffer', $h, pick([0, 1, 100, 4096, 65536]), mt_rand(0, 2));

    $chn = mt_rand(0, max(0, $mod['chn'] - 1));
    call('orvo_set_row', $h, pick([0, 1, 31, 63, 64, 255]));
    call('orvo_next_position', $h);
    call('orvo_prev_position', $h);
    call('orvo_set_position', $h, mt_rand(0, $mod['len'] + 1));
    frames($h, 10);
    call('orvo_seek_time', $h, pick([0, 1000, 60000, 3600000]));
    call('orvo_seek_time_frame', $h, pick([0, 500, 30000]));
    call('orvo_set_tempo_factor', $h, pick([0.5, 1.0, 2.0, 0.01, 100.0]));
    call('orvo_get_tempo_factor', $h);
    call('orvo_set_tempo_factor_relative', $h, pick([0.5, 1.0, 2.0, 0.01, 100.0]));
    call('orvo_get_tempo_factor_relative', $h);
    frames($h, 10);
    call('orvo_channel_mute', $h, $chn, mt_rand(-1, 2));
    call('orvo_channel_vol', $h, $chn, mt_rand(0, 100));
    // An event of the mutant's own bytes, taken from where its patterns may lie.
    $at = strlen($m) > 7 ? mt_rand(0, strlen($m) - 7) : 0;
    $event = array_combine(['note', 'ins', 'vol', 'fxt', 'fxp', 'f2t', 'f2p'],
        array_map('ord', str_split(str_pad(substr($m, $at, 7), 7, "\0"))));
    call('orvo_inject_event', $h, $chn, $event);
    call('orvo_smix_play_instrument', $h, mt_rand(0, max(0, $mod['ins'] - 1)), mt_rand(0, 130), 64, 0);
    call('orvo_smix_play_sample', $h, 0, 60, 64, 1);
    call('orvo_smix_channel_pan', $h, 0, mt_rand(0, 255));
    frames($h, 20);
    call('orvo_stop_module', $h);
    call('orvo_restart_module', $h);
    frames($h, 10);
    call('orvo_end_player', $h);
    call('orvo_smix_release_sample', $h, 0);
    call('orvo_end_smix', $h);
    call('orvo_scan_module', $h);
    call('orvo_start_player', $h, 44100, 0);
    frames($h, 10);
    call('orvo_end_player', $h);
    call('orvo_release_module', $h);
    call('orvo_syserrno');
    call('orvo_free_context', $h);
}

if ($argv[3] === '-') {
    $files = array_slice($argv, 4);
    $jobs = array_map(fn ($i) => [$i, fn () => file_get_contents($files[$i])], array_keys($files));
    $seedFor = fn ($i) => crc32(file_get_contents($files[$i]));
} else {
    [$runSeed, $from, $to] = [(int) $argv[3], (int) $argv[4], (int) $argv[5]];
    $seeds = file($argv[6], FILE_IGNORE_NEW_LINES | FILE_SKIP_EMPTY_LINES);
    $cache = [];
    $jobs = [];
    for ($i = $from; $i < $to; $i++) {
        $jobs[] = [$i, function () use ($i, $seeds, $runSeed, &$cache) {
            $file = $seeds[$i % count($seeds)];
            $cache[$file] ??= file_get_contents($file);
            return orvo_fuzz_mutant($cache[$file], $runSeed, $i)[0];
        }];
    }
    $seedFor = fn ($i) => crc32("orvo fuzz calls $runSeed $i");
}

$done = 0;
foreach ($jobs as [$i, $bytes]) {
    $m = $bytes();
    file_put_contents($state, "$i\n");
    mt_srand($seedFor($i));
    run_mutant($m, $scratch, $wav);
    $missed = array_diff($functions, array_keys($called));
    if ($missed !== []) {
        fwrite(STDERR, "mutant $i: not called: " . implode(', ', $missed) . "\n");
        exit(3);
    }
    $done++;
}
echo "$done mutants\n";
