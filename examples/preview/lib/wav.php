<?php

declare(strict_types=1);

/** The 44-byte header of a PCM WAV file holding $dataBytes bytes of samples. */
function wav_header(int $dataBytes, int $rate, int $channels, int $bitsPerSample): string
{
    $blockAlign = $channels * intdiv($bitsPerSample, 8);
    return 'RIFF' . pack('V', 36 + $dataBytes) . 'WAVE'
        . 'fmt ' . pack('VvvVVvv', 16, 1, $channels, $rate, $rate * $blockAlign, $blockAlign, $bitsPerSample)
        . 'data' . pack('V', $dataBytes);
}
