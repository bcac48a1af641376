<?php
// Renders a module through orvo in fixed-size chunks, as a streaming PHP player does: one
// orvo_play_buffer() call a chunk, stopping at the first result that is not a string.
// Usage: php -n -d extension=PATH/orvo.so buffer_loop.php MODULE RATE CHUNK_BYTES CHUNKS
// Prints: <channels> <chunks rendered>, as buffer_loop.c does.

declare(strict_types=1);

if ($argc !== 5) {
    fwrite(STDERR, "usage: buffer_loop.php MODULE RATE CHUNK_BYTES CHUNKS\n");
    exit(2);
}
[, $path, $rate, $size, $chunks] = $argv;
[$rate, $size, $chunks] = [(int) $rate, (int) $size, (int) $chunks];

$h = orvo_create_context();
if (orvo_load_module($h, $path) !== 0 || orvo_start_player($h, $rate, 0) !== 0) {
    fwrite(STDERR, "buffer_loop.php: cannot load and start $path\n");
    exit(1);
}
$channels = orvo_get_module_info($h)['mod']['chn'];

for ($done = 0; $done < $chunks; $done++) {
    if (!is_string($pcm = orvo_play_buffer($h, $size))) {
        break;
    }
}

printf("%d %d\n", $channels, $done);
orvo_end_player($h);
orvo_release_module($h);
orvo_free_context($h);
