<?php
/* Writes PCM audio to a WAV file; the header's sizes are filled in when the file is closed. */

declare(strict_types=1);

final class WavWriter
{
    private $out;
    private int $bytes = 0;

    public function __construct(string $path, private int $rate, private int $channels, private int $bits)
    {
        $out = @fopen($path, 'wb');
        if ($out === false) {
            throw new RuntimeException("cannot write $path");
        }
        $this->out = $out;
        fwrite($out, $this->header());
    }

    public function write(string $pcm): void
    {
        $this->bytes += fwrite($this->out, $pcm);
    }

    /* Bytes of audio written so far. */
    public function bytes(): int
    {
        return $this->bytes;
    }

    public function close(): void
    {
        rewind($this->out);
        fwrite($this->out, $this->header());
        fclose($this->out);
    }

    /* The 44-byte RIFF header of a PCM WAV. */
    private function header(): string
    {
        $block = intdiv($this->channels * $this->bits, 8);
        return 'RIFF' . pack('V', 36 + $this->bytes) . 'WAVE'
            . 'fmt ' . pack('VvvVVvv', 16, 1, $this->channels, $this->rate, $this->rate * $block, $block, $this->bits)
            . 'data' . pack('V', $this->bytes);
    }
}
