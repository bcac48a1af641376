<?php
// Times the module exports on one module and measures the memory each peaks at, against the
// bytes the returned array exports: the length of every string in it plus 16 bytes for every
// other scalar (integer, float, bool, null), an array shared by several places counted at each.
// Array keys are not counted. Each call runs $runs times; the time is the median, the peak the
// largest.
// Usage: php -n -d extension=PATH/orvo.so module_info.php MODULE [RUNS]
// Prints one line a call:
//   <call> <median ns> <peak bytes during the call> <exported bytes> <peak / exported>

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

/** [median ns, peak bytes, the result] of $runs calls of $call. */
function measure(callable $call, int $runs): array
{
    $times = [];
    $peak = 0;
    for ($i = 0; $i < $runs; $i++) {
        unset($result);
        // Byte-exact engine allocations (not the 2 MiB chunks memory_get_peak_usage(true) sees).
        memory_reset_peak_usage();
        $base = memory_get_usage();
        $t0 = hrtime(true);
        $result = $call();
        $times[] = hrtime(true) - $t0;
        $peak = max($peak, memory_get_peak_usage() - $base);
    }
    sort($times);
    return [$times[intdiv($runs, 2)], $peak, $result];
}

if ($argc < 2 || $argc > 3) {
    fwrite(STDERR, "usage: module_info.php MODULE [RUNS]\n");
    exit(2);
}
$runs = max(1, (int) ($argv[2] ?? 5));
$h = orvo_create_context();
if (orvo_load_module($h, $argv[1]) !== 0) {
    fwrite(STDERR, "module_info.php: cannot load {$argv[1]}\n");
    exit(1);
}

$calls = [
    'orvo_get_module_info($h)' => fn () => orvo_get_module_info($h),
    'orvo_get_module_data($h)' => fn () => orvo_get_module_data($h),
    'orvo_get_module_data($h,false)' => fn () => orvo_get_module_data($h, false),
];
foreach ($calls as $name => $call) {
    [$ns, $peak, $result] = measure($call, $runs);
    $exported = exported_bytes($result);
    unset($result);
    printf("%s %d %d %d %.2f\n", $name, $ns, $peak, $exported, $peak / max($exported, 1));
}

orvo_release_module($h);
orvo_free_context($h);
