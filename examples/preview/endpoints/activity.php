<?php

declare(strict_types=1);

/**
 * GET /activity?name=|upload=[&step=ms] — per-channel volume over the song as JSON:
 * {"step": ms, "duration": ms, "channels": n, "volumes": [[v, ...] per channel]}.
 * volumes[c][k] is the loudest volume (libxmp's 0..64 channel volume) channel c had in
 * the step starting at k*step ms; it reflects the score, so muting does not change it.
 */

require_once __DIR__ . '/../lib/config.php';
require_once __DIR__ . '/../lib/module_ref.php';
require_once __DIR__ . '/../lib/player.php';

const ACTIVITY_DEFAULT_STEP = 50;

function parse_step(?string $value): int
{
    if ($value === null || $value === '') {
        return ACTIVITY_DEFAULT_STEP;
    }
    if (!preg_match('/^[0-9]{1,4}$/D', $value) || (int) $value < 10 || (int) $value > 1000) {
        throw HttpError::badRequest('step must be 10 to 1000 milliseconds');
    }
    return (int) $value;
}

function handle_activity(PreviewConfig $config): void
{
    $module = ModuleRef::fromRequest($config);
    $step = parse_step(query_string('step'));
    $player = new ModulePlayer($module->path, $config->renderBudget);
    $duration = min($player->durationMs(), $config->maxSeconds * 1000);
    $channels = $player->channels();
    $steps = intdiv($duration + $step - 1, $step);
    $volumes = array_fill(0, $channels, array_fill(0, $steps, 0));

    $player->start(0, []);
    set_time_limit((int) ceil($config->renderBudget) + 10);
    foreach ($player->frames() as $frame) {
        // 'time' (ms) is where the frame ends and 'frame_time' its length in µs. A frame counts
        // in every step it overlaps, so steps shorter than a frame have no gaps.
        $first = intdiv(max(0, $frame['time'] - intdiv($frame['frame_time'], 1000)), $step);
        if ($first >= $steps) {
            break;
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
        throw new HttpError(503, 'the song took too long to render');
    }

    header('Content-Type: application/json');
    header('Cache-Control: no-store');
    echo json_encode([
        'step' => $step,
        'duration' => $duration,
        'channels' => $channels,
        'volumes' => $volumes,
    ], JSON_THROW_ON_ERROR);
}
