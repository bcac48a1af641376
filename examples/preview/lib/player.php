<?php

declare(strict_types=1);

require_once __DIR__ . '/http.php';

/** orvo_start_player format: none of ORVO_FORMAT_8BIT/UNSIGNED/MONO, i.e. 16-bit signed stereo. */
const PCM_S16_STEREO = 0;
const PCM_RATE = 44100;
const PCM_CHANNELS = 2;
const PCM_BYTES_PER_FRAME = 4;

/** What libxmp's negative return codes mean, for messages to visitors. */
function xmp_error_text(int $code): string
{
    return match (-$code) {
        ORVO_ERROR_INTERNAL => 'internal error',
        ORVO_ERROR_FORMAT => 'unsupported module format',
        ORVO_ERROR_LOAD => 'error loading the file',
        ORVO_ERROR_DEPACK => 'error unpacking the file',
        ORVO_ERROR_SYSTEM => 'system error reading the file',
        ORVO_ERROR_INVALID => 'invalid parameter',
        ORVO_ERROR_STATE => 'invalid player state',
        default => "error $code",
    };
}

/**
 * One loaded module in its own orvo context, played frame by frame. Rendering work is
 * bounded: frames() stops once more than $budget seconds went into producing frames
 * (time spent waiting for a slow client is not counted), and budgetExceeded() tells.
 */
final class ModulePlayer
{
    /** @var resource */
    private $context;
    private array $info;
    private float $spent = 0.0;
    private bool $overBudget = false;
    private int $startMs = 0;

    /** @throws HttpError when the file is not a module libxmp can load */
    public function __construct(string $path, private readonly float $budget)
    {
        $this->context = orvo_create_context();
        $code = orvo_load_module($this->context, $path);
        if ($code !== 0) {
            throw HttpError::notFound('not a playable module: ' . xmp_error_text($code));
        }
        $info = orvo_get_module_info($this->context);
        if ($info === false) {
            throw new HttpError(500, 'module information is missing');
        }
        $this->info = $info;
    }

    public function __destruct()
    {
        orvo_free_context($this->context);
    }

    public function info(): array
    {
        return $this->info;
    }

    public function channels(): int
    {
        return $this->info['mod']['chn'];
    }

    /** Length of the first sequence in milliseconds. */
    public function durationMs(): int
    {
        return $this->info['seq_data']['duration'];
    }

    /**
     * Starts the player at $startMs with $muted channels silenced. libxmp seeks to the
     * start of the order holding that time; frames() skips the frames before it.
     */
    public function start(int $startMs, array $muted): void
    {
        $code = orvo_start_player($this->context, PCM_RATE, PCM_S16_STEREO);
        if ($code !== 0) {
            throw new HttpError(500, 'could not start the player: ' . xmp_error_text($code));
        }
        foreach ($muted as $channel) {
            orvo_channel_mute($this->context, $channel, 1);
        }
        if ($startMs > 0) {
            orvo_seek_time($this->context, $startMs);
        }
        $this->startMs = $startMs;
    }

    /**
     * Frame records from the start point until the song ends or loops.
     * @return Generator<array>
     */
    public function frames(): Generator
    {
        while (true) {
            $began = hrtime(true);
            $playing = orvo_play_frame($this->context) === 0;
            $frame = $playing ? orvo_get_frame_info($this->context) : null;
            $this->spent += (hrtime(true) - $began) / 1e9;
            if ($frame === null || $frame['loop_count'] > 0) {
                return;
            }
            if ($this->spent > $this->budget) {
                $this->overBudget = true;
                return;
            }
            // 'time' is where the frame ends; keep the frame that straddles the start.
            if ($frame['time'] > $this->startMs) {
                yield $frame;
            }
        }
    }

    public function budgetExceeded(): bool
    {
        return $this->overBudget;
    }
}

/** Parses ?start= (milliseconds into the song); must lie inside the song. */
function parse_start(?string $value, int $durationMs): int
{
    if ($value === null || $value === '') {
        return 0;
    }
    if (!preg_match('/^[0-9]{1,9}$/D', $value)) {
        throw HttpError::badRequest('start must be a whole number of milliseconds');
    }
    $start = (int) $value;
    if ($start > 0 && $start >= $durationMs) {
        throw HttpError::badRequest('start lies beyond the end of the song');
    }
    return $start;
}

/** Parses ?mute= (comma-separated channel numbers, each below $channels). */
function parse_mute(?string $value, int $channels): array
{
    if ($value === null || $value === '') {
        return [];
    }
    if (!preg_match('/^[0-9]{1,3}(,[0-9]{1,3})*$/D', $value)) {
        throw HttpError::badRequest('mute must be channel numbers separated by commas');
    }
    $muted = array_values(array_unique(array_map('intval', explode(',', $value))));
    foreach ($muted as $channel) {
        if ($channel >= $channels) {
            throw HttpError::badRequest("the module has no channel $channel");
        }
    }
    return $muted;
}
