<?php

declare(strict_types=1);

/* Impulse Tracker 2.14 sample compression, the simplest valid form: every value is a delta
 * written at the starting bit width (9 bits for 8-bit data, 17 for 16-bit), which never changes
 * width. Blocks hold 0x8000 (8-bit) or 0x4000 (16-bit) values, each after a 16-bit byte count,
 * with the deltas restarting from 0. With $it215 the deltas are taken twice (IT 2.15's form,
 * the sample header's convert flag 0x04). */

require_once __DIR__ . '/bytes.php';

/** Values packed $width bits each (or the width $widths gives at their index), least significant
 * bit first, padded to a whole byte. */
function it_pack_bits(array $values, int $width, array $widths = []): string
{
    $out = '';
    $acc = 0;
    $bits = 0;
    foreach ($values as $i => $v) {
        $w = $widths[$i] ?? $width;
        $acc |= ($v & ((1 << $w) - 1)) << $bits;
        $bits += $w;
        while ($bits >= 8) {
            $out .= chr($acc & 0xff);
            $acc >>= 8;
            $bits -= 8;
        }
    }
    return $bits > 0 ? $out . chr($acc & 0xff) : $out;
}

/** Deltas of $values modulo 2^$bits, from 0 (taken twice for IT 2.15). */
function it_deltas(array $values, int $bits, bool $it215): array
{
    $mask = (1 << $bits) - 1;
    $passes = $it215 ? 2 : 1;
    for ($p = 0; $p < $passes; $p++) {
        $prev = 0;
        foreach ($values as $i => $v) {
            $values[$i] = ($v - $prev) & $mask;
            $prev = $v;
        }
    }
    return $values;
}

/**
 * The compressed stream of raw sample data ($pcm: signed 8-bit bytes, or 16-bit little-endian).
 * $codes, when given, replaces the code at each index of the first block by the given value:
 * the crafted files use it to put width changes where the sample has none.
 */
function it_compress(string $pcm, bool $bits16, bool $it215 = false, array $codes = []): string
{
    $values = array_values(unpack($bits16 ? 'v*' : 'C*', $pcm));
    $block = $bits16 ? 0x4000 : 0x8000;
    $width = $bits16 ? 17 : 9;
    $out = '';
    foreach (array_chunk($values, $block) as $n => $chunk) {
        $deltas = it_deltas($chunk, $bits16 ? 16 : 8, $it215);
        if ($n === 0) {
            $deltas = array_replace($deltas, $codes);
        }
        $packed = it_pack_bits($deltas, $width);
        $out .= le16(strlen($packed)) . $packed;
    }
    return $out;
}
