<?php
// Renders a module through orvo the way a PHP player loop does: play a frame, fetch
// the frame record, take its buffer. Only the render loop is timed.
// Usage: php -n -d extension=PATH/orvo.so render_loop.php MODULE PASSES
// Prints: <channels> <frames> <median ns per frame over the passes>
// and on stderr: peak_memory <bytes before the first pass> <bytes after the last pass>

declare(strict_types=1);

/** One pass from the start to the first loop back; returns the frame count. */
function render_pass($h): int
{
    $frames = 0;
    orvo_start_player($h, 44100, 0);
    while (orvo_play_frame($h) === 0) {
        $fi = orvo_get_frame_info($h);
        if ($fi['loop_count'] > 0) {
            break;
        }
        $pcm = $fi['buffer'];
        $frames++;
    }
    orvo_end_player($h);
    return $frames;
}

function median(array $values): float
{
    sort($values);
    $n = count($values);
    return $n % 2 ? $values[intdiv($n, 2)] : ($values[$n / 2 - 1] + $values[$n / 2]) / 2;
}

if ($argc !== 3 || (int) $argv[2] < 1) {
    fwrite(STDERR, "usage: render_loop.php MODULE PASSES\n");
    exit(2);
}
[, $path, $passes] = $argv;
$passes = (int) $passes;

$h = orvo_create_context();
if (orvo_load_module($h, $path) !== 0) {
    fwrite(STDERR, "render_loop.php: cannot load $path\n");
    exit(1);
}
$channels = orvo_get_module_info($h)['mod']['chn'];

$peakBefore = memory_get_peak_usage(true);
render_pass($h); // warm-up
$perFrame = [];
$frames = 0;
for ($i = 0; $i < $passes; $i++) {
    $t0 = hrtime(true);
    $frames = render_pass($h);
    $perFrame[] = (hrtime(true) - $t0) / max($frames, 1);
}
$peakAfter = memory_get_peak_usage(true);

printf("%d %d %.1f\n", $channels, $frames, median($perFrame));
fwrite(STDERR, "peak_memory $peakBefore $peakAfter\n");

orvo_release_module($h);
orvo_free_context($h);
