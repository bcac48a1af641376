--TEST--
Loader shapes (MMD3 and MMD1 block arrays, MGT track pointers, MDL tracks, DBM patterns, a gzipped MMD3 and a gzipped IT), by path and from memory: no load takes a process past 160 MiB resident, and a release gives back all but 16 MiB
--EXTENSIONS--
orvo
--SKIPIF--
<?php
if (getenv('USE_ZEND_ALLOC') === '0') {
    die('skip under valgrind the resident size is the tool\'s');
}
if (!is_readable('/proc/self/status') || !is_readable('/proc/self/cmdline')) {
    die('skip no /proc/self/status or /proc/self/cmdline');
}
?>
--INI--
memory_limit=128M
orvo.memory_limit=64M
--FILE--
<?php
require __DIR__ . '/bombs/loader_shapes.php';

const PEAK_BOUND = 160 << 20;
const RELEASE_SLACK = 16 << 20;

/** This process's -n, -c and -d options (its ini file, the extension, the INI section), for a
 * child PHP. */
function php_options(): array
{
    $args = explode("\0", rtrim((string) file_get_contents('/proc/self/cmdline'), "\0"));
    $options = [];
    for ($i = 1; $i < count($args); $i++) {
        if ($args[$i] === '-n') {
            $options[] = '-n';
        } elseif (in_array($args[$i], ['-c', '-d'], true) && isset($args[$i + 1])) {
            array_push($options, $args[$i], $args[++$i]);
        } elseif (str_starts_with($args[$i], '-d') || str_starts_with($args[$i], '-c')) {
            $options[] = $args[$i];
        }
    }
    return $options;
}

/** The shape loaded in a child PHP whose address space is capped at 2 GiB, so that a shape the
 * extension fails to bound ends that child alone; its figures, or why there are none. */
function child_load(string $file, string $way): array|string
{
    $cmd = array_merge(['/bin/sh', '-c', 'ulimit -v 2097152 && exec "$@"', 'sh', PHP_BINARY], php_options(),
        [__DIR__ . '/bombs/shape_resident.php', $file, $way]);
    $p = proc_open($cmd, [1 => ['pipe', 'w'], 2 => ['pipe', 'w']], $pipes);
    $out = stream_get_contents($pipes[1]);
    $err = stream_get_contents($pipes[2]);
    $status = proc_close($p);
    $figures = json_decode(trim((string) $out), true);
    if ($status !== 0 || !is_array($figures) || !is_int($figures['code'] ?? null)) {
        return "child exit $status: " . trim($out . $err);
    }
    return $figures;
}

$dir = sys_get_temp_dir() . '/orvo-loader-shapes-' . getmypid();
mkdir($dir);
foreach (loader_shapes() as $name => $make) {
    file_put_contents("$dir/$name", $make());
    foreach (['path', 'memory'] as $way) {
        $f = child_load("$dir/$name", $way);
        if (is_string($f)) {
            echo "$name, $way: $f\n";
            continue;
        }
        $faults = [];
        if ($f['code'] > 0) {
            $faults[] = "load code {$f['code']}";
        }
        if ($f['peak'] > PEAK_BOUND) {
            $faults[] = sprintf('peak %d MiB', $f['peak'] >> 20);
        }
        if ($f['after'] - $f['before'] > RELEASE_SLACK) {
            $faults[] = sprintf('%d MiB kept after the release', ($f['after'] - $f['before']) >> 20);
        }
        echo "$name, $way: ", $faults === [] ? 'bounded' : implode(', ', $faults), "\n";
    }
    unlink("$dir/$name");
}
rmdir($dir);
?>
--EXPECT--
mmd3-blocks.med, path: bounded
mmd3-blocks.med, memory: bounded
mmd3-blocks.med.gz, path: bounded
mmd3-blocks.med.gz, memory: bounded
it-sample.it.gz, path: bounded
it-sample.it.gz, memory: bounded
mmd1-blocks.med, path: bounded
mmd1-blocks.med, memory: bounded
mgt-tracks.mgt, path: bounded
mgt-tracks.mgt, memory: bounded
mdl-tracks.mdl, path: bounded
mdl-tracks.mdl, memory: bounded
dbm-patterns.dbm, path: bounded
dbm-patterns.dbm, memory: bounded
