<?php
// Times one orvo_get_module_info() call and measures the memory it peaks at, against
// the bytes the returned array exports: the length of every string in it plus 16 bytes
// for every other scalar (integer, float, bool, null). Array keys are not counted.
// Usage: php -n -d extension=PATH/orvo.so module_info.php MODULE
// Prints: <ns for the call> <peak bytes during the call> <exported bytes> <peak / exported>

declare(strict_types=1);

function exported_bytes(array $a): int
{
    $bytes = 0;
    foreach ($a as $v) {
        $bytes += match (true) {
            is_array($v) => exported_bytes($v),
            is_string($v) => strlen($v),
            default => 16,
        };
    }
    return $bytes;
}

if ($argc !== 2) {
    fwrite(STDERR, "usage: module_info.php MODULE\n");
    exit(2);
}
$h = orvo_create_context();
if (orvo_load_module($h, $argv[1]) !== 0) {
    fwrite(STDERR, "module_info.php: cannot load {$argv[1]}\n");
    exit(1);
}

// Byte-exact engine allocations (not the 2 MiB chunks memory_get_peak_usage(true) sees).
memory_reset_peak_usage();
$base = memory_get_usage();
$t0 = hrtime(true);
$info = orvo_get_module_info($h);
$ns = hrtime(true) - $t0;
$peak = memory_get_peak_usage() - $base;

$exported = exported_bytes($info);
printf("%d %d %d %.2f\n", $ns, $peak, $exported, $peak / max($exported, 1));

unset($info);
orvo_release_module($h);
orvo_free_context($h);
