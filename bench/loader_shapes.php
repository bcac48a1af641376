<?php

declare(strict_types=1);

/*
 * What each shape of tests/bombs/loader_shapes.php costs one PHP process: for each shape, loaded by
 * path and from memory, a fresh child PHP (memory_limit=128M, orvo.memory_limit=64M, its address
 * space capped at 4 GiB) loads and releases it, and the line gives the load's code, the process's
 * peak resident size (getrusage's ru_maxrss), its resident size before the load and after the
 * release, and the load's time.
 *
 *   php bench/loader_shapes.php [SO] [-- extra php options, e.g. -d orvo.memory_limit=-1]
 *
 * SO defaults to modules/orvo.so. Not run by run.sh.
 */

require __DIR__ . '/../tests/bombs/loader_shapes.php';
require __DIR__ . '/shape_args.php';

[$so, $extra] = shape_bench_args($argv);
$dir = sys_get_temp_dir() . '/orvo-loader-shapes-' . getmypid();
mkdir($dir);
$mib = fn (int $bytes): string => sprintf('%.0f', $bytes / 1048576);
printf("%-19s %-6s %5s %9s %11s %12s %8s\n", 'shape', 'way', 'code', 'peak MiB', 'before MiB', 'released MiB', 'seconds');
foreach (loader_shapes() as $name => $make) {
    file_put_contents("$dir/$name", $make());
    foreach (['path', 'memory'] as $way) {
        $cmd = array_merge(['/bin/sh', '-c', 'ulimit -v 4194304 && exec "$@"', 'sh', PHP_BINARY, '-n',
            '-d', "extension=$so", '-d', 'memory_limit=128M', '-d', 'orvo.memory_limit=64M'], $extra,
            [__DIR__ . '/../tests/bombs/shape_resident.php', "$dir/$name", $way]);
        $p = proc_open($cmd, [1 => ['pipe', 'w'], 2 => ['pipe', 'w']], $pipes);
        $out = trim((string) stream_get_contents($pipes[1]));
        $err = trim((string) stream_get_contents($pipes[2]));
        $status = proc_close($p);
        $f = json_decode($out, true);
        if ($status !== 0 || !is_array($f)) {
            printf("%-19s %-6s exit %d: %s\n", $name, $way, $status, preg_replace('/\s+/', ' ', "$out $err"));
            continue;
        }
        printf("%-19s %-6s %5d %9s %11s %12s %8.2f\n", $name, $way, $f['code'], $mib($f['peak']), $mib($f['before']),
            $mib($f['after']), $f['seconds']);
    }
    unlink("$dir/$name");
}
rmdir($dir);
