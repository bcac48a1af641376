<?php

declare(strict_types=1);

namespace Orvo\Preview;

/**
 * GET /activity?name=|upload=[&sequence=n][&step=ms] — what sub-song n (default the first)
 * does over time, as JSON:
 * {"step": ms, "duration": ms, "channels": n, "volumes": [[v, ...] per channel],
 *  "rows": [{"ms": ms, "order": o, "pattern": p, "row": r}, ...]}.
 * volumes[c][k] is the loudest volume (libxmp's 0..64 channel volume) channel c had in
 * the step starting at k*step ms; it reflects the score, so muting does not change it.
 * rows lists each row the player reached: the time (ms from the sub-song's start) its first
 * frame began, its position in the order list, its pattern and its number in the pattern, so
 * a page can tell which row plays at any time.
 */
final class ActivityEndpoint
{
    private const DEFAULT_STEP = 50;
    /** Seconds of rendering between checks that the client is still there. */
    private const PROBE_SECONDS = 0.25;

    private static function step(?string $value): int
    {
        if ($value === null || $value === '') {
            return self::DEFAULT_STEP;
        }
        if (!preg_match('/^[0-9]{1,4}$/D', $value) || (int) $value < 10 || (int) $value > 1000) {
            throw HttpError::badRequest('step must be 10 to 1000 milliseconds');
        }
        return (int) $value;
    }

    /**
     * Whether the client still waits for the answer. The only way PHP learns of a closed
     * connection is a write that fails, so this commits the answer's headers and sends one
     * space (JSON allows whitespace before the value).
     */
    private static function clientWaits(): bool
    {
        if (!headers_sent()) {
            while (ob_get_level() > 0) {
                ob_end_flush();
            }
            self::headers();
        }
        echo ' ';
        flush();
        return connection_aborted() === 0;
    }

    private static function headers(): void
    {
        header('Content-Type: application/json');
        header('Cache-Control: no-store');
    }

    public static function handle(PreviewConfig $config): void
    {
        $module = ModuleRef::fromRequest($config);
        $step = self::step(Http::queryString('step'));
        $player = ModulePlayer::open($module, $config);
        $sequence = PlayQuery::sequence(Http::queryString('sequence'), count($player->sequences()));
        $duration = min($player->durationMs($sequence), $config->maxSeconds * 1000);
        $channels = $player->channels();
        $steps = intdiv($duration + $step - 1, $step);
        $volumes = array_fill(0, $channels, array_fill(0, $steps, 0));
        $rows = [];

        $player->start($sequence, 0, []);
        if (Http::isHeadRequest()) {
            self::headers();
            return;
        }
        set_time_limit((int) ceil($config->renderBudget) + 10);
        // A client that has gone must not keep a worker rendering: the loop stops itself.
        ignore_user_abort(true);
        $probeAt = hrtime(true) + (int) (self::PROBE_SECONDS * 1e9);
        foreach ($player->frames() as $frame) {
            if (hrtime(true) >= $probeAt) {
                if (!self::clientWaits()) {
                    error_log("activity stopped at {$frame['time']} ms: the client has gone");
                    return;
                }
                $probeAt = hrtime(true) + (int) (self::PROBE_SECONDS * 1e9);
            }
            // 'time' (ms) is where the frame ends and 'frame_time' its length in µs. A frame counts
            // in every step it overlaps, so steps shorter than a frame have no gaps.
            $begins = max(0, $frame['time'] - intdiv($frame['frame_time'], 1000));
            $first = intdiv($begins, $step);
            if ($first >= $steps) {
                break;
            }
            if ($frame['frame'] === 0) {
                $rows[] = ['ms' => $begins, 'order' => $frame['pos'], 'pattern' => $frame['pattern'], 'row' => $frame['row']];
            }
            $last = min($steps - 1, intdiv(max(0, $frame['time'] - 1), $step));
            for ($c = 0; $c < $channels; $c++) {
                $volume = $frame['channel_info'][$c]['volume'];
                for ($k = $first; $k <= $last; $k++) {
                    $volumes[$c][$k] = max($volumes[$c][$k], $volume);
                }
            }
        }
        if ($player->budgetExceeded()) {
            if (!headers_sent()) {
                throw new HttpError(503, 'the song took too long to render');
            }
            // Past the first probe the answer is under way: it stays unfinished, which the client sees.
            error_log('activity stopped: over the render budget for ' . $module->label);
            return;
        }

        if (!headers_sent()) {
            self::headers();
        }
        echo json_encode([
            'step' => $step,
            'duration' => $duration,
            'channels' => $channels,
            'volumes' => $volumes,
            'rows' => $rows,
        ], JSON_THROW_ON_ERROR);
    }
}
