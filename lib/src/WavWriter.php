<?php

declare(strict_types=1);

namespace Orvo;

/**
 * Writes PCM audio as a WAV file, to a path or a stream. WAV's samples are little-endian whatever
 * the host: write() takes them in the host's byte order, as libxmp renders them, and swaps 16-bit
 * samples on a big-endian host. 8-bit samples are unsigned, as WAV has them
 * (ORVO_FORMAT_8BIT | ORVO_FORMAT_UNSIGNED).
 *
 * The header's sizes are written when the writer is closed, on a stream that can seek. On one that
 * cannot (php://output, a pipe), the header is written first with the $dataBytes given, or, when
 * that is null, with the largest sizes WAV has, as streaming players expect.
 */
final class WavWriter
{
    /** A data size that stands for "up to the end of the stream". */
    private const UNKNOWN = 0xffffffff;

    /** @var resource */
    private $out;
    private readonly bool $ownsStream;
    private readonly bool $seekable;
    private int $bytes = 0;
    private bool $closed = false;

    /**
     * @param string|resource $to a path, or a stream opened for writing
     * @throws SystemException when the path cannot be written
     */
    public function __construct(
        mixed $to,
        private readonly int $rate,
        private readonly int $channels,
        private readonly int $bits,
        ?int $dataBytes = null,
    ) {
        if (!in_array($bits, [8, 16], true) || !in_array($channels, [1, 2], true) || $rate <= 0) {
            throw new \ValueError('a WAV of 1 or 2 channels of 8 or 16 bits at a rate above 0');
        }
        [$this->out, $this->ownsStream] = Output::open($to);
        $this->seekable = (bool) (stream_get_meta_data($this->out)['seekable'] ?? false)
            && ftell($this->out) === 0;
        $this->put(self::header($this->seekable ? 0 : ($dataBytes ?? self::UNKNOWN), $this->rate, $this->channels, $this->bits));
    }

    /** Writes $pcm, in the host's byte order. */
    public function write(string $pcm): void
    {
        $pcm = self::littleEndian($pcm, $this->bits);
        $this->put($pcm);
        $this->bytes += strlen($pcm);
    }

    /** Bytes of audio written so far. */
    public function bytes(): int
    {
        return $this->bytes;
    }

    /** Writes the header's sizes where the stream can seek, and closes what the writer opened. */
    public function close(): void
    {
        if ($this->closed) {
            return;
        }
        $this->closed = true;
        if ($this->seekable) {
            fseek($this->out, 0);
            $this->put(self::header($this->bytes, $this->rate, $this->channels, $this->bits));
            fseek($this->out, 0, SEEK_END);
        }
        if ($this->ownsStream) {
            fclose($this->out);
        } else {
            fflush($this->out);
        }
    }

    /** The 44-byte RIFF header of a PCM WAV holding $dataBytes bytes of samples. */
    public static function header(int $dataBytes, int $rate, int $channels, int $bits): string
    {
        $block = intdiv($channels * $bits, 8);
        $riff = min(self::UNKNOWN, 36 + $dataBytes);
        return 'RIFF' . pack('V', $riff) . 'WAVE'
            . 'fmt ' . pack('VvvVVvv', 16, 1, $channels, $rate, $rate * $block, $block, $bits)
            . 'data' . pack('V', min(self::UNKNOWN, $dataBytes));
    }

    /** $pcm, libxmp's samples of $bits bits in the host's byte order, as little-endian samples. */
    public static function littleEndian(string $pcm, int $bits): string
    {
        static $bigEndian = null;
        $bigEndian ??= pack('S', 1) === "\0\1";
        return $bits === 16 && $bigEndian && $pcm !== '' ? pack('v*', ...unpack('S*', $pcm)) : $pcm;
    }

    private function put(string $bytes): void
    {
        Output::write($this->out, $bytes);
    }
}
