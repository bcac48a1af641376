<?php

declare(strict_types=1);

/*
 * Loads one module in a context of its own, by path or from memory, releases it, and prints what
 * that cost the process as one JSON object: the load's code, the resident size before the load
 * and after the release (VmRSS), and the process's largest resident size so far (getrusage's
 * ru_maxrss), all in bytes. Run it in a process of its own, so that the largest size is the load's.
 *
 * Usage: php -d extension=orvo.so tests/bombs/shape_resident.php FILE path|memory
 */

/** The process's resident size now, in bytes. */
function resident_now(): int
{
    preg_match('/^VmRSS:\s+(\d+) kB$/m', (string) file_get_contents('/proc/self/status'), $m);
    return 1024 * (int) $m[1];
}

[, $file, $way] = $argv + [null, '', ''];
if (!is_file($file) || !in_array($way, ['path', 'memory'], true)) {
    fwrite(STDERR, "usage: php shape_resident.php FILE path|memory\n");
    exit(2);
}
$image = $way === 'memory' ? (string) file_get_contents($file) : '';
$h = orvo_create_context();
$before = resident_now();
$t = hrtime(true);
$code = $way === 'path' ? @orvo_load_module($h, $file) : @orvo_load_module_from_memory($h, $image);
$seconds = (hrtime(true) - $t) / 1e9;
orvo_release_module($h);
orvo_free_context($h);
$after = resident_now();
echo json_encode(['code' => $code, 'before' => $before, 'after' => $after,
    'peak' => 1024 * getrusage()['ru_maxrss'], 'seconds' => round($seconds, 3)]), "\n";
