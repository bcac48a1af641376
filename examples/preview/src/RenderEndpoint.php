<?php

declare(strict_types=1);

namespace Orvo\Preview;

use Orvo\WavWriter;

/**
 * GET /render?name=|upload=[&sequence=n][&start=ms][&mute=0,2] — sub-song n (default the
 * first) as a 16-bit stereo WAV, streamed while it is rendered. The length is fixed upfront from the song's duration
 * (minus the start point, capped at the configured maximum), so the header and
 * Content-Length are exact: the audio is cut at that length and a song that ends a little
 * early is padded with silence. libxmp mixes in the host's byte order; WavWriter makes it
 * WAV's little-endian.
 */
final class RenderEndpoint
{
    private const CHUNK_BYTES = 65536;

    public static function handle(PreviewConfig $config): void
    {
        $module = ModuleRef::fromRequest($config);
        $player = ModulePlayer::open($module, $config);
        $sequence = PlayQuery::sequence(Http::queryString('sequence'), count($player->sequences()));
        $duration = $player->durationMs($sequence);
        $start = PlayQuery::start(Http::queryString('start'), $duration);
        $muted = PlayQuery::mute(Http::queryString('mute'), $player->channels());

        $lengthMs = min($duration - $start, $config->maxSeconds * 1000);
        $remaining = intdiv($lengthMs * ModulePlayer::RATE, 1000) * ModulePlayer::BYTES_PER_FRAME;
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
        if (Http::isHeadRequest()) {
            return;
        }
        echo WavWriter::header($remaining, ModulePlayer::RATE, ModulePlayer::CHANNELS, 16);
        flush();

        // Audio goes out in pieces of about 64 KiB (a third of a second) rather than a frame at a
        // time (3.5 KiB): fewer writes for PHP, and fewer FastCGI records for nginx to pass on.
        $pending = '';
        foreach ($player->audio() as $audio) {
            $pcm = WavWriter::littleEndian(substr($audio, 0, $remaining), 16);
            $pending .= $pcm;
            $remaining -= strlen($pcm);
            if ($remaining === 0 || strlen($pending) >= self::CHUNK_BYTES) {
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
}
