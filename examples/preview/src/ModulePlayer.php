<?php

declare(strict_types=1);

namespace Orvo\Preview;

use Orvo\Exception;
use Orvo\Module;

/**
 * One loaded module in its own orvo context, played frame by frame. Work is bounded:
 * loading and the module export count against $budget seconds, and frames() stops once
 * the whole exceeds it (time spent waiting for a slow client is not counted);
 * budgetExceeded() tells. Uploads load from memory, so libxmp runs none of its depackers,
 * writes no temporary file and starts no program; the folder's own modules load by path.
 */
final class ModulePlayer
{
    /** 16-bit signed stereo at 44.1 kHz, what the pages play. */
    public const RATE = 44100;
    public const CHANNELS = 2;
    public const BYTES_PER_FRAME = 4;
    /** Bytes of audio audio() renders at a time: 16 KiB, 93 ms. */
    public const AUDIO_CHUNK = 16384;

    private Module $module;
    private array $info;
    private bool $complete;
    private float $spent;
    private bool $overBudget = false;
    private int $startMs = 0;

    /** @throws HttpError when the module cannot be read or loaded, or loading overran the budget */
    public static function open(ModuleRef $module, PreviewConfig $config): self
    {
        if (!$module->fromMemory) {
            return new self(fn (): Module => Module::open($module->path), $config->renderBudget, 404);
        }
        try {
            $bytes = Module::readCapped($module->path, $config->maxUploadBytes);
        } catch (Exception) {
            throw new HttpError(413, 'the upload is larger than this server now takes');
        }
        LibxmpMemory::boundUpload($config);
        return self::fromBytes($bytes, $config->renderBudget, 404);
    }

    /** Loads a module image; a file libxmp cannot load is refused with $unplayableStatus. */
    public static function fromBytes(string $bytes, float $budget, int $unplayableStatus): self
    {
        return new self(fn (): Module => Module::fromString($bytes, 'the uploaded module'), $budget, $unplayableStatus);
    }

    /** @param callable(): Module $load */
    private function __construct(callable $load, private readonly float $budget, int $unplayableStatus)
    {
        $began = hrtime(true);
        try {
            $this->module = $load();
        } catch (Exception $failure) {
            throw Refusal::ofLoad($failure, $unplayableStatus);
        }
        // The whole record but the sample bytes, which no page needs, or what of it fits.
        $record = ModuleOutline::record($this->context());
        if ($record === null) {
            throw new HttpError(507, 'the module is too large to describe in the memory this server gives a page');
        }
        [$this->info, $this->complete] = $record;
        $this->spent = (hrtime(true) - $began) / 1e9;
        if ($this->spent > $budget) {
            throw new HttpError(503, 'the module took too long to load');
        }
    }

    /** @return resource the module's context, which the module frees */
    private function context()
    {
        return $this->module->context();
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
        $code = orvo_start_player($this->context(), self::RATE, 0);
        if ($code !== 0) {
            throw new HttpError(422, 'could not start the player: ' . Refusal::text($code));
        }
        foreach ($muted as $channel) {
            orvo_channel_mute($this->context(), $channel, 1);
        }
        if ($sequence > 0) {
            orvo_set_position($this->context(), $this->info['seq_data'][$sequence]['entry_point']);
        }
        if ($startMs > 0) {
            orvo_seek_time($this->context(), $startMs);
        }
        $this->startMs = $startMs;
    }

    /**
     * Frame records from the start point until the sequence ends or loops (its
     * "loop_count" rises); a frame's "time" counts from the sequence's start.
     * @return \Generator<array>
     */
    public function frames(): \Generator
    {
        while (true) {
            $began = hrtime(true);
            $playing = orvo_play_frame($this->context()) === 0;
            $frame = $playing ? orvo_get_frame_info($this->context()) : null;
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
     * @return \Generator<string>
     */
    public function audio(): \Generator
    {
        foreach ($this->frames() as $frame) {
            yield substr($frame['buffer'], 0, $frame['buffer_size']);
            break;
        }
        while (!$this->overBudget) {
            $began = hrtime(true);
            $chunk = orvo_play_buffer($this->context(), self::AUDIO_CHUNK, 1);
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
