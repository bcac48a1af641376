<?php

declare(strict_types=1);

/*
 * Shows that libxmp's memory is not PHP's: holds CONTEXTS contexts (default 200), each with the
 * same large module loaded from memory, and prints the process's resident size next to what PHP
 * counts against memory_limit.
 *
 *   php -n -d extension=modules/orvo.so bench/memory_outside_limit.php [CONTEXTS]
 *
 * The module is tests/fixtures/basic.mod with 10 of its samples grown to ProTracker's largest,
 * 128 KiB each, of seeded noise: 1.3 MB.
 */

require __DIR__ . '/../tests/crafted/bytes.php';

$contexts = (int) ($argv[1] ?? 200);
$mod = file_get_contents(__DIR__ . '/../tests/fixtures/basic.mod');
$patterns = 2;
$data = 1084 + 1024 * $patterns;
$mod = substr($mod, 0, $data);
for ($s = 0; $s < 10; $s++) {
    $mod = patch($mod, 20 + 30 * $s + 22, be16(0xffff) . "\x00\x40" . be16(0) . be16(1));
    $mod .= noise(7 + $s, 0x1fffe);
}

function resident_kib(): int
{
    preg_match('/^VmRSS:\s+(\d+) kB/m', file_get_contents('/proc/self/status'), $m);
    return (int) $m[1];
}

$before = resident_kib();
$held = [];
for ($i = 0; $i < $contexts; $i++) {
    $h = orvo_create_context();
    if (orvo_load_module_from_memory($h, $mod) !== 0) {
        fwrite(STDERR, "the module did not load\n");
        exit(1);
    }
    $held[] = $h;
}
printf("%d contexts holding a %.1f MB module: resident size %+.1f MB, memory_get_usage() %.1f MB" .
    " (real %.1f MB), memory_limit %s\n", $contexts, strlen($mod) / 1e6, (resident_kib() - $before) * 1024 / 1e6,
    memory_get_usage() / 1e6, memory_get_usage(true) / 1e6, ini_get('memory_limit'));
