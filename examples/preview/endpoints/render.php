<?php

declare(strict_types=1);

/**
 * GET /render?name=|upload=[&sequence=n][&start=ms][&mute=0,2] — sub-song n (default the
 * first) as a 16-bit stereo WAV, streamed while it is rendered. The length is fixed upfront from the song's duration
 * (minus the start point, capped at the configured maximum), so the header and
 * Content-Length are exact: the audio is cut at that length and a song that ends a little
 * early is padded with silence. libxmp mixes in host byte order, which on the
 * little-endian machines this runs on is what WAV wants.
 */

require_once __DIR__ . '/../lib/config.php';
require_once __DIR__ . '/../lib/module_ref.php';
require_once __DIR__ . '/../lib/player.php';
require_once __DIR__ . '/../lib/wav.php';

const RENDER_CHUNK_BYTES = 65536;

function handle_render(PreviewConfig $config): void
{
    $module = ModuleRef::fromRequest($config);
    $player = ModulePlayer::open($module, $config);
    $sequence = parse_sequence(query_string('sequence'), count($player->sequences()));
    $duration = $player->durationMs($sequence);
    $start = parse_start(query_string('start'), $duration);
    $muted = parse_mute(query_string('mute'), $player->channels());

    $lengthMs = min($duration - $start, $config->maxSeconds * 1000);
    $remaining = intdiv($lengthMs * PCM_RATE, 1000) * PCM_BYTES_PER_FRAME;
    $player->start($sequence, $start, $muted);

    // Backstop for the CPU time of the whole request; the render budget is the real bound.
    set_time_limit((int) ceil($config->renderBudget) + 10);
    while (ob_get_level() > 0) {
        ob_end_clean();
    }
    header('Content-Type: audio/wav');
    header('Content-Length: ' . (44 + $remaining));
    header('Cache-Control: no-store');
    header('X-Content-Type-Options: nosniff');
    if (is_head_request()) {
        return;
    }
    echo wav_header($remaining, PCM_RATE, PCM_CHANNELS, 16);
    flush();

    // Audio goes out in pieces of about 64 KiB (a third of a second) rather than a frame at a
    // time (3.5 KiB): fewer writes for PHP, and fewer FastCGI records for nginx to pass on.
    $pending = '';
    foreach ($player->audio() as $audio) {
        $pcm = substr($audio, 0, $remaining);
        $pending .= $pcm;
        $remaining -= strlen($pcm);
        if ($remaining === 0 || strlen($pending) >= RENDER_CHUNK_BYTES) {
            echo $pending;
            flush();
            $pending = '';
        }
        if ($remaining === 0) {
            return;
        }
    }
    echo $pending;
    if ($player->budgetExceeded()) {
        // The response stays short of its Content-Length, so the client sees it as cut off.
        error_log('render stopped: over the render budget for ' . $module->label);
        return;
    }
    $silence = str_repeat("\0", 65536);
    while ($remaining > 0) {
        $chunk = min($remaining, strlen($silence));
        echo substr($silence, 0, $chunk);
        $remaining -= $chunk;
    }
}
