<?php

declare(strict_types=1);

/* Byte-level helpers for writing crafted module files: integer packing, patching fields in place,
 * and a fixed-seed noise source, so every run writes the same bytes. */

function le16(int $v): string
{
    return pack('v', $v & 0xffff);
}

function be16(int $v): string
{
    return pack('n', $v & 0xffff);
}

function le32(int $v): string
{
    return pack('V', $v & 0xffffffff);
}

function be32(int $v): string
{
    return pack('N', $v & 0xffffffff);
}

/** $bytes with $field written over it at $at (grown with zeros when $at lies past its end). */
function patch(string $bytes, int $at, string $field): string
{
    if ($at > strlen($bytes)) {
        $bytes = str_pad($bytes, $at, "\0");
    }
    return substr_replace($bytes, $field, $at, strlen($field));
}

function read_le16(string $bytes, int $at): int
{
    return unpack('v', $bytes, $at)[1];
}

function read_le32(string $bytes, int $at): int
{
    return unpack('V', $bytes, $at)[1];
}

function read_be16(string $bytes, int $at): int
{
    return unpack('n', $bytes, $at)[1];
}

/** $len bytes of xorshift32 noise from $seed: garbage that is the same on every run. */
function noise(int $seed, int $len): string
{
    $x = ($seed | 1) & 0xffffffff;
    $out = '';
    for ($i = 0; $i < $len; $i++) {
        $x ^= ($x << 13) & 0xffffffff;
        $x ^= $x >> 17;
        $x ^= ($x << 5) & 0xffffffff;
        $out .= chr($x & 0xff);
    }
    return $out;
}
