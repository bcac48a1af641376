--TEST--
Memory bombs: the IT sample that unpacks to 131 MB and 200 contexts of 33 MB XMs keep the process's resident growth within orvo.memory_limit and a few MB, and what a module held goes back to the system once it is released or refused
--EXTENSIONS--
orvo
--SKIPIF--
<?php
if (getenv('USE_ZEND_ALLOC') === '0') {
    die('skip under valgrind the resident size is the tool\'s');
}
if (!is_readable('/proc/self/status')) {
    die('skip no /proc/self/status');
}
?>
--INI--
memory_limit=128M
orvo.memory_limit=64M
--FILE--
<?php
require __DIR__ . '/bombs/generate.php';

function resident(): int
{
    preg_match('/^VmRSS:\s+(\d+) kB$/m', file_get_contents('/proc/self/status'), $m);
    return 1024 * (int) $m[1];
}

function in_use(): int
{
    ob_start();
    (new ReflectionExtension('orvo'))->info();
    preg_match('/^libxmp memory in use \(bytes\) => (\d+)$/m', ob_get_clean(), $m);
    return (int) $m[1];
}

$bombs = bombs(__DIR__ . '/fixtures');
$path = tempnam(sys_get_temp_dir(), 'orvo-it-sample-');
file_put_contents($path, $bombs['it-sample.it']());
$it = file_get_contents($path);
$xm = $bombs['xm-patterns.xm']();
$bound = (64 << 20) + (8 << 20);

/* Released, or refused as libxmp allocates it (the limit lets the headers' bytes through, never
 * all of a module), a module's memory goes back to the system. */
$h = orvo_create_context();
$first = resident();
orvo_load_module_from_memory($h, $xm);
$held = resident() - $first;
orvo_release_module($h);
$released = resident() - $first;
ini_set('orvo.memory_limit', '1');
@orvo_load_module_from_memory($h, $xm);
preg_match('/needs (\d+) bytes/', error_get_last()['message'], $m);
ini_set('orvo.memory_limit', (string) ($m[1] + in_use()));
$rc = @orvo_load_module_from_memory($h, $xm);
printf("xm-patterns.xm: held over 32 MiB: %s; released: within 16 MiB: %s; refused while allocating: %s, within 16 MiB: %s\n",
    var_export($held > 32 << 20, true), var_export($released < 16 << 20, true),
    var_export($rc === -ORVO_ERROR_SYSTEM && str_contains(error_get_last()['message'], 'needs at least'), true),
    var_export(resident() - $first < 16 << 20, true));
orvo_free_context($h);
ini_set('orvo.memory_limit', '64M');

$start = resident();
$codes = [];
for ($i = 0; $i < 3; $i++) {
    $h = orvo_create_context();
    $codes[] = @orvo_load_module($h, $path);
    $codes[] = @orvo_load_module_from_memory($h, $it);
    orvo_free_context($h);
}
echo "it-sample.it, 3 times by path and from memory: ",
    implode(' ', array_map(fn ($rc) => $rc === -ORVO_ERROR_SYSTEM ? '-ORVO_ERROR_SYSTEM' : $rc, array_unique($codes))),
    ", resident growth within the bound: ", var_export(resident() - $start <= $bound, true), "\n";

$handles = [];
$codes = [];
for ($i = 0; $i < 200; $i++) {
    $handles[] = $h = orvo_create_context();
    $codes[] = @orvo_load_module_from_memory($h, $xm);
}
$grown = resident() - $start;
$counts = array_count_values($codes);
printf("200 contexts of xm-patterns.xm: %d loaded, %d refused with -ORVO_ERROR_SYSTEM, resident growth within the bound: %s\n",
    $counts[0] ?? 0, $counts[-ORVO_ERROR_SYSTEM] ?? 0, $grown <= $bound ? 'true' : "false ($grown bytes)");
unlink($path);
?>
--EXPECT--
xm-patterns.xm: held over 32 MiB: true; released: within 16 MiB: true; refused while allocating: true, within 16 MiB: true
it-sample.it, 3 times by path and from memory: -ORVO_ERROR_SYSTEM, resident growth within the bound: true
200 contexts of xm-patterns.xm: 1 loaded, 199 refused with -ORVO_ERROR_SYSTEM, resident growth within the bound: true
