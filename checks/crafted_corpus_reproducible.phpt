--TEST--
The crafted-file generator writes the same corpus on every run, in every group, with working archives
--EXTENSIONS--
orvo
--FILE--
<?php
/* Two runs of tests/crafted/generate.php must agree byte for byte, or a failure the crafted-file
 * run reports could not be reproduced. The untouched archives of basic.mod in the corpus must be
 * real ones: libxmp unpacks them when loading by path, while from memory it runs no depacker. */

function generate(): string
{
    $out = tempnam(sys_get_temp_dir(), 'orvo-crafted-');
    unlink($out);
    mkdir($out);
    $cmd = escapeshellarg(PHP_BINARY) . ' -n ' . escapeshellarg(dirname(__DIR__) . '/tests/crafted/generate.php') . ' '
        . escapeshellarg($out);
    exec("$cmd 2>&1", $lines, $status);
    if ($status !== 0) {
        echo "generator failed ($status): ", implode("\n", $lines), "\n";
    }
    return $out;
}

function digest(string $dir): array
{
    $sums = [];
    foreach (array_diff(scandir($dir), ['.', '..']) as $name) {
        $sums[$name] = md5_file("$dir/$name");
    }
    return $sums;
}

$first = generate();
$second = generate();
$a = digest($first);
$b = digest($second);
echo count($a) >= 300 ? "at least 300 files\n" : 'only ' . count($a) . " files\n";
echo $a === $b ? "both runs identical\n" : 'runs differ in: ' . implode(', ', array_keys(array_diff_assoc($a, $b) + array_diff_key($b, $a))) . "\n";

$groups = array_count_values(array_map(fn(string $n): string => strtok($n, '-'), array_keys($a)));
foreach (['cut', 'count', 'loop', 'itc', 'noise', 'magic', 'format', 'archive', 'nested', 'mgt'] as $group) {
    printf("%s: %s\n", $group, ($groups[$group] ?? 0) > 0 ? 'present' : 'MISSING');
}

foreach (['archive-gzip-of-basic-mod-whole.bin', 'archive-zip-of-basic-mod-whole.bin',
    'archive-zip-stored-of-basic-mod-whole.bin'] as $name) {
    $h = orvo_create_context();
    $byPath = orvo_load_module($h, "$first/$name");
    $fromMemory = orvo_load_module_from_memory($h, file_get_contents("$first/$name"));
    orvo_free_context($h);
    echo "$name: by path $byPath, from memory $fromMemory\n";
}
foreach ([$first, $second] as $dir) {
    array_map('unlink', glob("$dir/*"));
    rmdir($dir);
}
?>
--EXPECT--
at least 300 files
both runs identical
cut: present
count: present
loop: present
itc: present
noise: present
magic: present
format: present
archive: present
nested: present
mgt: present
archive-gzip-of-basic-mod-whole.bin: by path 0, from memory -3
archive-zip-of-basic-mod-whole.bin: by path 0, from memory -3
archive-zip-stored-of-basic-mod-whole.bin: by path 0, from memory -3
