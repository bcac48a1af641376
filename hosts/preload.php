<?php
/*
 * Preloaded by opcache at start-up, before any request: checks that orvo answers there, and
 * defines the class that requests then use to render a module.
 */

declare(strict_types=1);

final class PreloadedRenderer
{
    /* The size of a module's first FRAMES frames as orvo renders them. */
    public static function renderedBytes(string $path, int $frames): int
    {
        $context = orvo_create_context();
        if (orvo_load_module($context, $path) !== 0) {
            throw new RuntimeException("cannot load $path");
        }
        orvo_start_player($context, 44100, 0);
        $bytes = 0;
        for ($frame = 0; $frame < $frames && orvo_play_frame($context) === 0; $frame++) {
            $bytes += strlen(orvo_get_frame_info($context)['buffer']);
        }
        orvo_free_context($context);
        return $bytes;
    }
}

function preloaded_fixture(): string
{
    return __DIR__ . '/../tests/fixtures/basic.mod';
}

// A failure here stops PHP at start-up.
if (!in_array('Amiga Protracker/Compatible', orvo_get_format_list(), true)
    || orvo_test_module(preloaded_fixture())['name'] !== 'orvo basic') {
    throw new RuntimeException('orvo does not answer during preloading');
}
