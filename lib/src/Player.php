<?php

declare(strict_types=1);

namespace Orvo;

/**
 * The module's player for live use, started on creation: frame by frame with the frame record
 * (orvo_get_frame_info()'s, as it is), seeking, muting, channel volumes, injected events and the
 * second mixer. Refusals throw PlayerException; end() stops the player and the second mixer.
 * One player runs in a module at a time: a render or a new player ends this one.
 */
final class Player
{
    private bool $smix;

    /**
     * @param resource $context
     * @param array<int, string> $smixSamples WAV files to load into the second mixer's slots
     * @throws Exception
     */
    public function __construct(private $context, private readonly string $label, int $rate, int $format, int $smixChannels, array $smixSamples)
    {
        orvo_end_player($context);
        orvo_end_smix($context);
        $this->smix = $smixChannels > 0 || $smixSamples !== [];
        if ($this->smix) {
            $this->check(orvo_start_smix($context, $smixChannels, count($smixSamples)));
            foreach (array_values($smixSamples) as $slot => $path) {
                $rc = orvo_smix_load_sample($context, $slot, $path);
                if ($rc !== 0) {
                    orvo_end_smix($context);
                    throw $rc === -ORVO_ERROR_FORMAT
                        ? new PlayerException("$path is not a WAV the second mixer takes (PCM, mono, 8 or 16 bits)", $rc)
                        : Exception::fromCode($rc, $path);
                }
            }
        }
        $this->check(orvo_start_player($context, $rate, $format));
    }

    /**
     * Plays one frame; its record, or null when the module has ended or, with $loops above 0,
     * has looped back that many times.
     * @return array<string, mixed>|null
     */
    public function frame(int $loops = 1): ?array
    {
        if (orvo_play_frame($this->context) !== 0) {
            return null;
        }
        $fi = orvo_get_frame_info($this->context);
        return $loops > 0 && $fi['loop_count'] >= $loops ? null : $fi;
    }

    /** Exactly $size bytes of audio, or null once the module has ended (orvo_play_buffer()). */
    public function buffer(int $size, int $loops = 1): ?string
    {
        $chunk = orvo_play_buffer($this->context, $size, $loops);
        if (is_int($chunk) && $chunk !== -ORVO_END) {
            $this->check($chunk);
        }
        return is_string($chunk) ? $chunk : null;
    }

    /** Seeks to $ms milliseconds; returns the position in the order list it lands on. */
    public function seek(int $ms): int
    {
        return $this->check(orvo_seek_time($this->context, $ms));
    }

    /** Moves to position $pos of the order list (a sub-song's entry point, say). */
    public function setPosition(int $pos): int
    {
        return $this->check(orvo_set_position($this->context, $pos));
    }

    public function nextPosition(): int
    {
        return $this->check(orvo_next_position($this->context));
    }

    public function previousPosition(): int
    {
        return $this->check(orvo_prev_position($this->context));
    }

    public function restart(): void
    {
        orvo_restart_module($this->context);
    }

    /** Mutes or unmutes a channel; returns whether it was muted before. */
    public function mute(int $channel, bool $muted = true): bool
    {
        return $this->check(orvo_channel_mute($this->context, $channel, $muted ? 1 : 0)) === 1;
    }

    /** Sets a channel's volume, 0 to 100; returns the volume before. */
    public function volume(int $channel, int $volume): int
    {
        return $this->check(orvo_channel_vol($this->context, $channel, $volume));
    }

    /**
     * Plays an event on a channel from the next frame on.
     * @param array{note?: int, ins?: int, vol?: int, fxt?: int, fxp?: int, f2t?: int, f2p?: int, _flag?: int} $event
     */
    public function inject(int $channel, array $event): void
    {
        orvo_inject_event($this->context, $channel, $event);
    }

    /** Sets a player parameter (ORVO_PLAYER_*). */
    public function set(int $parameter, int $value): void
    {
        $this->check(orvo_set_player($this->context, $parameter, $value));
    }

    /** Reads a player parameter (ORVO_PLAYER_*). */
    public function get(int $parameter): int
    {
        return $this->check(orvo_get_player($this->context, $parameter));
    }

    /** Plays the sample loaded into slot $slot of the second mixer on its channel $channel. */
    public function playSample(int $slot, int $note, int $volume, int $channel = 0): void
    {
        $this->check(orvo_smix_play_sample($this->context, $slot, $note, $volume, $channel));
    }

    /** Plays the module's instrument $instrument on the second mixer's channel $channel. */
    public function playInstrument(int $instrument, int $note, int $volume, int $channel = 0): void
    {
        $this->check(orvo_smix_play_instrument($this->context, $instrument, $note, $volume, $channel));
    }

    /** Pans a channel of the second mixer, 0 (left) to 255 (right). */
    public function pan(int $channel, int $pan): void
    {
        $this->check(orvo_smix_channel_pan($this->context, $channel, $pan));
    }

    /** Ends the player and the second mixer; the module stays loaded. */
    public function end(): void
    {
        if (is_resource($this->context)) {
            orvo_end_player($this->context);
            if ($this->smix) {
                orvo_end_smix($this->context);
            }
        }
    }

    private function check(int $rc): int
    {
        if ($rc < 0) {
            throw Exception::fromCode($rc, $this->label);
        }
        return $rc;
    }
}
