<?php

declare(strict_types=1);

/*
 * What each hostile shape of tests/bombs/generate.php costs one PHP process: for each bomb and
 * call, a child process with memory_limit=128M loads it from memory and calls the export, and the
 * line gives the load's code, the export's result, PHP's peak, the growth of the resident size at
 * its highest (VmHWM), the time and the child's exit status (137: ended at the hard memory limit;
 * 255: PHP's fatal error).
 *
 *   php bench/bomb_costs.php [SO] [-- extra php options, e.g. -d orvo.memory_limit=-1]
 *
 * SO defaults to modules/orvo.so. Not run by run.sh.
 */

/** The process's resident size now (VmRSS) or at its highest so far (VmHWM), in bytes. */
function resident(string $field = 'VmRSS'): int
{
    preg_match("/^$field:\\s+(\\d+) kB$/m", (string) file_get_contents('/proc/self/status'), $m);
    return 1024 * (int) $m[1];
}

if (($argv[1] ?? '') === '--child') {
    [, , $path, $call] = $argv;
    $image = (string) file_get_contents($path);
    $start = resident();
    $t = microtime(true);
    $h = orvo_create_context();
    $rc = @orvo_load_module_from_memory($h, $image);
    $result = 'none';
    if ($rc === 0 && $call !== 'load') {
        $record = @($call === 'data' ? orvo_get_module_data($h, false) : orvo_get_module_info($h));
        $result = is_array($record) ? 'array' : 'false, ' . preg_replace('/^.*?: /', '', error_get_last()['message'] ?? '');
    }
    printf("load %d, export %s; PHP peak %.1f MB, resident growth at the peak +%.1f MB, %.2f s", $rc, $result,
        memory_get_peak_usage() / 1e6, (resident('VmHWM') - $start) / 1e6, microtime(true) - $t);
    exit(0);
}

require __DIR__ . '/../tests/bombs/generate.php';
require __DIR__ . '/shape_args.php';

[$so, $extra] = shape_bench_args($argv);
$dir = sys_get_temp_dir() . '/orvo-bomb-costs-' . getmypid();
mkdir($dir);
$calls = ['export-events.xm' => ['data', 'info'], 'export-tracks.xm' => ['data', 'info'],
    'it-sample.it' => ['load'], 'xm-patterns.xm' => ['load']];
foreach (bombs(__DIR__ . '/../tests/fixtures') as $name => $make) {
    file_put_contents("$dir/$name", $make());
    foreach ($calls[$name] as $call) {
        $cmd = array_merge([PHP_BINARY, '-n', '-d', "extension=$so", '-d', 'memory_limit=128M'], $extra,
            [__FILE__, '--child', "$dir/$name", $call]);
        $p = proc_open($cmd, [1 => ['pipe', 'w'], 2 => ['pipe', 'w']], $pipes);
        $out = stream_get_contents($pipes[1]);
        $err = trim((string) stream_get_contents($pipes[2]));
        $status = proc_close($p);
        printf("%-17s %-5s exit %3d: %s\n", $name, $call, $status, trim((string) preg_replace('/\s+/', ' ', $out . $err)));
    }
    unlink("$dir/$name");
}
rmdir($dir);
