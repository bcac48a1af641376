<?php

declare(strict_types=1);

namespace Orvo;

/**
 * How Module::render() and Module::chunks() render: the format, rate, channels, bits and
 * interpolation; which sub-song (null: from the start of the module, as the player plays it);
 * and until when: the end of the song after $loops passes, or $seconds of audio if that comes
 * first. $loops 0 plays on for ever and needs $seconds.
 */
final class RenderOptions
{
    public function __construct(
        public readonly AudioFormat $format = AudioFormat::Wav,
        public readonly int $rate = 44100,
        public readonly int $channels = 2,
        public readonly int $bits = 16,
        public readonly ?Interpolation $interpolation = null,
        public readonly ?int $subsong = null,
        public readonly int $loops = 1,
        public readonly ?float $seconds = null,
    ) {
        if ($channels !== 1 && $channels !== 2) {
            throw new \ValueError('channels must be 1 or 2');
        }
        if ($bits !== 8 && $bits !== 16) {
            throw new \ValueError('bits must be 8 or 16');
        }
        if ($loops < 0) {
            throw new \ValueError('loops must be 0 or more');
        }
        if ($seconds !== null && !($seconds > 0)) {
            throw new \ValueError('seconds must be above 0');
        }
        if ($loops === 0 && $seconds === null) {
            throw new \ValueError('a render that loops for ever needs a time limit (seconds)');
        }
    }

    /** Bytes of one sample frame: every channel's sample. */
    public function frameBytes(): int
    {
        return $this->channels * intdiv($this->bits, 8);
    }

    /** orvo_start_player()'s format; 8-bit audio is unsigned, as WAV has it. */
    public function playerFormat(): int
    {
        return ($this->channels === 1 ? ORVO_FORMAT_MONO : 0)
            | ($this->bits === 8 ? ORVO_FORMAT_8BIT | ORVO_FORMAT_UNSIGNED : 0);
    }

    /** Bytes of audio the time limit allows, whole sample frames; null without one. */
    public function limitBytes(): ?int
    {
        return $this->seconds === null ? null : (int) round($this->seconds * $this->rate) * $this->frameBytes();
    }
}
