<?php

declare(strict_types=1);

/*
 * Puts each module file named on the command line through libxmp with one of its allocations
 * failing: for n = 1, 2, ... the n-th allocation of the call fails (orvo.fail_allocation, which
 * only builds configured with --enable-orvo-dev have), until the call makes fewer than n. The calls
 * are the file's test and loads (by path, which unpacks archives, and from memory), then with the
 * file loaded, starting the player and the second mixer. Each failed call must end as orvo says a
 * refusal ends: -ORVO_ERROR_SYSTEM with one warning, no module left loaded, a player that starts
 * and renders once the allocations succeed again.
 *
 * ORVO_FAIL_FIRST (default: every n), ORVO_FAIL_EVERY (1) and ORVO_FAIL_SPREAD (0) pick the n
 * tried: all up to ORVO_FAIL_FIRST, then every ORVO_FAIL_EVERY-th, or every (n / ORVO_FAIL_SPREAD)-th
 * where that is further, so that a load of thousands of allocations takes a few dozen tries.
 * Prints one line per file: its name, then for each call the allocations it made (in a slice, the
 * first n tried that no longer failed, less one; "test" marks the line for
 * scripts/crafted-files.sh). A call that ends otherwise is printed as a line starting "WRONG" and makes the exit status 1. ORVO_FAIL_TRACE
 * names each call and n on stderr before it is made, to find the one a crash ends in.
 */

if (ini_get('orvo.fail_allocation') === false) {
    fwrite(STDERR, "orvo.fail_allocation is missing: build with --enable-orvo-dev\n");
    exit(2);
}

/** The n after $n that the run tries. */
function next_allocation(int $n): int
{
    $first = (int) (getenv('ORVO_FAIL_FIRST') ?: PHP_INT_MAX);
    $every = max(1, (int) (getenv('ORVO_FAIL_EVERY') ?: 1));
    $spread = (int) (getenv('ORVO_FAIL_SPREAD') ?: 0);
    return $n < $first ? $n + 1 : $n + max($every, $spread > 0 ? intdiv($n, $spread) : 0);
}

/**
 * Calls $call($h) with the n-th allocation failing, for each n tried, on a fresh context prepared
 * by $prepare($h). Gives the allocations the call made (the first n that no longer failed, less
 * one) and the problems found.
 */
function fail_each(string $label, callable $prepare, callable $call, callable $after): array
{
    $problems = [];
    for ($n = 1; ; $n = next_allocation($n)) {
        $h = orvo_create_context();
        $prepare($h);
        $warnings = [];
        set_error_handler(function (int $no, string $msg) use (&$warnings) {
            $warnings[] = $msg;
            return true;
        });
        if (getenv('ORVO_FAIL_TRACE')) {
            fwrite(STDERR, "$label $n\n");
        }
        ini_set('orvo.fail_allocation', (string) $n);
        $rc = $call($h);
        ini_set('orvo.fail_allocation', '0');
        restore_error_handler();
        $refused = array_filter($warnings, fn (string $w): bool => str_contains($w, 'needs at least'));
        if ($refused === []) {
            orvo_free_context($h);
            return [$n - 1, $problems];
        }
        if ($rc !== -ORVO_ERROR_SYSTEM && $rc !== false || count($refused) !== 1) {
            $problems[] = "allocation $n: gave " . var_export($rc, true) . ' with ' . count($refused) . ' warnings';
        }
        if (($problem = $after($h)) !== null) {
            $problems[] = "allocation $n: $problem";
        }
        orvo_free_context($h);
    }
}

/** Whether the player starts and renders a few frames: null when it does. */
function plays($h): ?string
{
    if (($rc = orvo_start_player($h, 44100, 0)) !== 0) {
        return "the player does not start then ($rc)";
    }
    for ($i = 0; $i < 5 && orvo_play_frame($h) === 0; $i++) {
        orvo_get_frame_info($h);
    }
    orvo_end_player($h);
    return null;
}

function check_file(string $path): string
{
    $image = file_get_contents($path);
    $none = fn ($h) => null;
    $unloaded = fn ($h): ?string => orvo_get_module_info($h) === false ? null : 'a module is left loaded';
    $calls = [
        'tested' => [$none, fn ($h) => orvo_test_module($path), $none],
        'path' => [$none, fn ($h) => orvo_load_module($h, $path), $unloaded],
        'memory' => [$none, fn ($h) => orvo_load_module_from_memory($h, $image), $unloaded],
    ];
    $h = orvo_create_context();
    if (@orvo_load_module_from_memory($h, $image) === 0 && orvo_start_player($h, 44100, 0) === 0) {
        $load = fn ($h) => orvo_load_module_from_memory($h, $image);
        $calls['start'] = [$load, fn ($h) => orvo_start_player($h, 44100, 0), 'plays'];
        $calls['smix'] = [$load, fn ($h) => orvo_start_smix($h, 2, 4), 'plays'];
    }
    orvo_free_context($h);
    $line = basename($path) . ' test';
    $wrong = [];
    foreach ($calls as $name => [$prepare, $call, $after]) {
        [$count, $problems] = fail_each(basename($path) . " $name", $prepare, $call, $after);
        $line .= " $name $count";
        foreach ($problems as $p) {
            $wrong[] = "WRONG " . basename($path) . " $name: $p";
        }
    }
    return implode("\n", [...$wrong, $line]);
}

if (realpath($_SERVER['SCRIPT_FILENAME'] ?? '') === __FILE__) {
    $status = 0;
    foreach (array_slice($argv, 1) as $path) {
        $out = check_file($path);
        echo $out, "\n";
        if (str_starts_with($out, 'WRONG')) {
            $status = 1;
        }
    }
    exit($status);
}
