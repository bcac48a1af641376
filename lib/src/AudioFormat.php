<?php

declare(strict_types=1);

namespace Orvo;

/** What render() writes: a WAV file, or its samples alone (raw PCM, the same little-endian bytes). */
enum AudioFormat: string
{
    case Wav = 'wav';
    case Raw = 'raw';
}
