<?php
// Renders SECONDS of a module at 44.1 kHz, 16-bit stereo, through one of orvo's two render paths:
// "frame" (orvo_play_frame() and the frame record's "buffer", as examples/render.php did) or
// "buffer" (orvo_play_buffer() in 16 KiB chunks). The module plays on past its end, so both render
// the same span. Usage: php -n -d extension=PATH/orvo.so render_paths.php MODULE frame|buffer SECONDS
// Prints: <channels> <seconds>.

declare(strict_types=1);

const CHUNK = 16384;

if ($argc !== 4 || !in_array($argv[2], ['frame', 'buffer'], true)) {
    fwrite(STDERR, "usage: render_paths.php MODULE frame|buffer SECONDS\n");
    exit(2);
}
[, $path, $path_kind, $seconds] = $argv;
$bytes = (int) $seconds * 44100 * 4;

$h = orvo_create_context();
if (orvo_load_module($h, $path) !== 0 || orvo_start_player($h, 44100, 0) !== 0) {
    fwrite(STDERR, "render_paths.php: cannot load and start $path\n");
    exit(1);
}
$channels = orvo_get_module_info($h)['mod']['chn'];
$done = 0;
if ($path_kind === 'frame') {
    while ($done < $bytes && orvo_play_frame($h) === 0) {
        $pcm = orvo_get_frame_info($h)['buffer'];
        $done += strlen($pcm);
    }
} else {
    while ($done < $bytes && is_string($pcm = orvo_play_buffer($h, CHUNK))) {
        $done += strlen($pcm);
    }
}
printf("%d %d\n", $channels, intdiv($done, 44100 * 4));
