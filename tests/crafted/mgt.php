<?php

declare(strict_types=1);

/*
 * Megatracker (MGT) modules whose pattern track fields name each kind of track. The loader takes a
 * field as the track number plus one, checking it only from above, so a field of 0 becomes track
 * -1 in the pattern; libxmp's own check after every load is what refuses it.
 */

require_once __DIR__ . '/bytes.php';

/** An MGT module of 2 channels, 1 pattern of 64 rows, 2 tracks and 1 instrument, its pattern's
 * track fields $fields (one per channel, big-endian). Track 0 is the empty track the loader makes
 * itself (field 1); track 1 (field 2) plays a note of the instrument. All fields are big-endian;
 * the song, sequence, instruments, track offsets, pattern, track and sample follow the header. */
function mgt_module(array $fields): string
{
    $chn = count($fields);
    $song = str_pad('orvo', 32, "\0") . be32(0) . be16(1) . be16(0) . "\x7d\x06" . be16(0x40) . "\x40\x40"
        . str_repeat(be16(0), $chn);
    $sequence = be16(0);
    $instrument = str_pad('sample', 32, "\0") . be32(0) . be32(32) . be32(0) . be32(0) . be32(0) . be32(0)
        . be32(8363) . be16(0x400) . "\x40\x40" . "\0\0\0" . "\0\0\0" . be16(0) . be32(0) . be32(0);
    $track = be16(64) . "\x0c" . chr(49) . "\x01" . str_repeat("\x00", 63);
    $pattern = be16(64) . implode('', array_map('be16', $fields));

    $at = 58;
    $sng = $at;
    $seq = $sng + strlen($song);
    $ins = $seq + strlen($sequence);
    $trk = $ins + strlen($instrument);
    $pat = $trk + 8;
    $data = $pat + strlen($pattern);
    $smp = $data + strlen($track);
    $song = patch($song, 32, be32($seq));
    $instrument = patch($instrument, 32, be32($smp));
    $offsets = be32(0) . be32($data);

    $head = "MGT\x11" . "\xbdMCS" . be16($chn) . be16(1) . be16(1) . be16(1) . be16(2) . be16(1) . be16(0) . be32(0)
        . be32($sng) . be32($seq) . be32($ins) . be32($pat) . be32($trk) . be32($smp) . be32(32) . be32(0);
    $image = $head . $song . $sequence . $instrument . $offsets . $pattern . $track . str_repeat("\x20\xe0", 16);
    return str_pad($image, 300, "\0");
}

/** Name => bytes, for the corpus and the tests: the track fields of the module's two channels. */
function mgt_cases(): array
{
    return [
        'tracks loaded and empty' => mgt_module([2, 1]),
        'track field 0' => mgt_module([2, 0]),
        'track fields 0' => mgt_module([0, 0]),
        'track field past the tracks' => mgt_module([2, 3]),
    ];
}
