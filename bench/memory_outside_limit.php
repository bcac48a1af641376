<?php

declare(strict_types=1);

/*
 * Shows that libxmp's memory is not PHP's, and what orvo.memory_limit makes of it: holds CONTEXTS
 * contexts (default 200), each loading the same large module from memory, and prints how many
 * loaded, the process's resident size next to what PHP counts against memory_limit, and the
 * libxmp memory counted against orvo.memory_limit (which follows memory_limit unless set; -1
 * lifts it).
 *
 *   php -n -d extension=modules/orvo.so [-d orvo.memory_limit=-1] bench/memory_outside_limit.php [CONTEXTS]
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
$loaded = 0;
for ($i = 0; $i < $contexts; $i++) {
    // Contexts count too: once the limit is reached, one is refused.
    if (($h = @orvo_create_context()) === false) {
        break;
    }
    $held[] = $h;
    $loaded += @orvo_load_module_from_memory($h, $mod) === 0 ? 1 : 0;
}
ob_start();
(new ReflectionExtension('orvo'))->info();
preg_match('/^libxmp memory in use \(bytes\) => (\d+)$/m', ob_get_clean(), $m);
printf("%d contexts loading a %.1f MB module, %d loaded: resident size %+.1f MB, memory_get_usage() %.1f MB" .
    " (real %.1f MB), memory_limit %s; libxmp memory %.1f MB, orvo.memory_limit %s\n", $contexts,
    strlen($mod) / 1e6, $loaded, (resident_kib() - $before) * 1024 / 1e6, memory_get_usage() / 1e6,
    memory_get_usage(true) / 1e6, ini_get('memory_limit'), (int) $m[1] / 1e6, ini_get('orvo.memory_limit'));
