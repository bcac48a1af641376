<?php

declare(strict_types=1);

require_once __DIR__ . '/http.php';
require_once __DIR__ . '/libxmp_memory.php';
require_once __DIR__ . '/module_outline.php';

/** orvo_start_player format: none of ORVO_FORMAT_8BIT/UNSIGNED/MONO, i.e. 16-bit signed stereo. */
const PCM_S16_STEREO = 0;
const PCM_RATE = 44100;
const PCM_CHANNELS = 2;
const PCM_BYTES_PER_FRAME = 4;
/** Bytes of audio ModulePlayer::audio() renders at a time: 16 KiB, 93 ms. */
const AUDIO_CHUNK = 16384;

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

/** Reads at most $limit bytes of $path; null when the file is larger or cannot be read. */
function read_capped(string $path, int $limit): ?string
{
    $bytes = @file_get_contents($path, false, null, 0, $limit + 1);
    return $bytes === false || strlen($bytes) > $limit ? null : $bytes;
}

/**
 * One loaded module in its own orvo context, played frame by frame. Work is bounded:
 * loading and the module export count against $budget seconds, and frames() stops once
 * the whole exceeds it (time spent waiting for a slow client is not counted);
 * budgetExceeded() tells. Uploads load from memory, so libxmp runs none of its depackers,
 * writes no temporary file and starts no program; the folder's own modules load by path.
 */
final class ModulePlayer
{
    /** @var resource */
    private $context;
    private array $info;
    private bool $complete;
    private float $spent;
    private bool $overBudget = false;
    private int $startMs = 0;

    /** @throws HttpError when the module cannot be read or loaded, or loading overran the budget */
    public static function open(ModuleRef $module, PreviewConfig $config): self
    {
        if (!$module->fromMemory) {
            return new self(fn($context): int => orvo_load_module($context, $module->path), $config->renderBudget, 404);
        }
        $bytes = read_capped($module->path, $config->maxUploadBytes);
        if ($bytes === null) {
            throw new HttpError(413, 'the upload is larger than this server now takes');
        }
        bound_upload_memory($config);
        return self::fromBytes($bytes, $config->renderBudget, 404);
    }

    /** Loads a module image; a file libxmp cannot load is refused with $unplayableStatus. */
    public static function fromBytes(string $bytes, float $budget, int $unplayableStatus): self
    {
        return new self(fn($context): int => orvo_load_module_from_memory($context, $bytes), $budget, $unplayableStatus);
    }

    /** @param callable(resource): int $load */
    private function __construct(callable $load, private readonly float $budget, int $unplayableStatus)
    {
        $began = hrtime(true);
        $this->context = orvo_create_context();
        try {
            $code = $load($this->context);
            if ($code !== 0) {
                throw load_refusal($code, $unplayableStatus);
            }
            // The whole record but the sample bytes, which no page needs, or what of it fits.
            $record = module_record($this->context);
            if ($record === null) {
                throw new HttpError(507, 'the module is too large to describe in the memory this server gives a page');
            }
            [$this->info, $this->complete] = $record;
            $this->spent = (hrtime(true) - $began) / 1e9;
            if ($this->spent > $budget) {
                throw new HttpError(503, 'the module took too long to load');
            }
        } catch (Throwable $failure) {
            // No destructor runs for an object whose constructor threw.
            orvo_free_context($this->context);
            throw $failure;
        }
    }

    public function __destruct()
    {
        orvo_free_context($this->context);
    }

    public function info(): array
    {
        return $this->info;
    }

    /** Whether info() is the complete record; otherwise it holds no samples and no pattern data. */
    public function complete(): bool
    {
        return $this->complete;
    }

    public function channels(): int
    {
        return $this->info['mod']['chn'];
    }

    /** The sub-songs: each ["entry_point" => order, "duration" => ms]. */
    public function sequences(): array
    {
        return $this->info['seq_data'];
    }

    /** Length of sequence $sequence in milliseconds. */
    public function durationMs(int $sequence = 0): int
    {
        return $this->info['seq_data'][$sequence]['duration'] ?? 0;
    }

    /**
     * Starts sequence $sequence at $startMs (from the sequence's own start) with $muted
     * channels silenced: the player goes to the sequence's entry point, then libxmp seeks
     * to the start of the order holding that time; frames() and audio() skip the frames before it.
     */
    public function start(int $sequence, int $startMs, array $muted): void
    {
        $code = orvo_start_player($this->context, PCM_RATE, PCM_S16_STEREO);
        if ($code !== 0) {
            throw new HttpError(422, 'could not start the player: ' . xmp_error_text($code));
        }
        foreach ($muted as $channel) {
            orvo_channel_mute($this->context, $channel, 1);
        }
        if ($sequence > 0) {
            orvo_set_position($this->context, $this->info['seq_data'][$sequence]['entry_point']);
        }
        if ($startMs > 0) {
            orvo_seek_time($this->context, $startMs);
        }
        $this->startMs = $startMs;
    }

    /**
     * Frame records from the start point until the sequence ends or loops (its
     * "loop_count" rises); a frame's "time" counts from the sequence's start.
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

    /**
     * The audio from the start point until the sequence ends or loops, in chunks of up to
     * AUDIO_CHUNK bytes: the frame that straddles the start point, then orvo_play_buffer()
     * chunks, which cost less than a frame record each frame. The last chunk ends in silence.
     * @return Generator<string>
     */
    public function audio(): Generator
    {
        foreach ($this->frames() as $frame) {
            yield substr($frame['buffer'], 0, $frame['buffer_size']);
            break;
        }
        while (!$this->overBudget) {
            $began = hrtime(true);
            $chunk = orvo_play_buffer($this->context, AUDIO_CHUNK, 1);
            $this->spent += (hrtime(true) - $began) / 1e9;
            if (!is_string($chunk)) {
                return;
            }
            if ($this->spent > $this->budget) {
                $this->overBudget = true;
                return;
            }
            yield $chunk;
        }
    }

    public function budgetExceeded(): bool
    {
        return $this->overBudget;
    }
}

/** Parses ?sequence= (a sub-song number, from 0); must be one of the module's. */
function parse_sequence(?string $value, int $sequences): int
{
    if ($value === null || $value === '') {
        return 0;
    }
    if (!preg_match('/^[0-9]{1,3}$/D', $value) || (int) $value >= $sequences) {
        throw HttpError::badRequest('sequence must be one of the module\'s ' . $sequences . ' sub-songs, from 0');
    }
    return (int) $value;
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
