<?php

declare(strict_types=1);

/*
 * Writes hostile shapes in formats whose headers orvo does not read before the load: small files
 * whose loader, in every libxmp release from 4.5.0 on, allocates far more than the file holds.
 * Each is the same bytes on every run. Sizes of what libxmp allocates count its tracks (8 bytes an
 * event) or its sample; the rest of the module is a few KB.
 *
 * Usage: php tests/bombs/loader_shapes.php OUTDIR
 *
 *   mmd3-blocks.med     98 KB: an OctaMED MMD3 whose block array points 8000 times at one block of
 *                       64 tracks x 256 lines; libxmp allocates the 64 tracks again for every
 *                       entry: 1 GiB
 *   mmd3-blocks.med.gz  230 bytes: the same, gzipped; libxmp unpacks it when loading by path
 *   it-sample.it.gz     16 KB: it-sample.it of generate.php gzipped; libxmp unpacks it when loading
 *                       by path, where orvo does not read the IT header that refuses it, and its
 *                       sample unpacks to 131 MB
 *   mmd1-blocks.med     14 KB: an MMD1 of 255 blocks, the first of 16 tracks x 1 line and the
 *                       others all one block of 1 track x 3200 lines; every block gets the 16
 *                       tracks of the widest: 104 MB
 *   mgt-tracks.mgt      256 KB: a Megatracker MGT whose 65535 track pointers all point at one
 *                       track of 252 rows coded in 63 bytes; libxmp allocates each: 133 MB
 *   mdl-tracks.mdl      320 KB: a Digitrakker MDL of 65535 tracks, each 5 bytes in the file (its
 *                       length, and 3 bytes that skip 192 rows); libxmp allocates each at 256
 *                       rows: 135 MB
 *   dbm-patterns.dbm    2 KB: a DigiBooster Pro DBM of 256 patterns of 256 rows x 64 channels
 *                       without data: 34 MB, within orvo.memory_limit=64M
 *
 * Not shapes: an Oktalyzer OKT pattern reads its events with the file's bytes (at most twice its
 * size once loaded); an MMD0's blocks have 8-bit track and line counts (255 blocks of 16 tracks x
 * 256 lines: 8 MB); sample lengths are cut to what the file holds; libxmp has no AMS loader.
 */

require_once __DIR__ . '/../crafted/bytes.php';
require_once __DIR__ . '/../crafted/archives.php';
require_once __DIR__ . '/generate.php';

/** The 63 sample entries of an MMD song (repeat, repeat length, MIDI channel and preset, volume,
 * transpose), each empty but for the volume. */
function mmd_sample_entries(): string
{
    return str_repeat(be16(0) . be16(0) . "\0\0\x40\0", 63);
}

/**
 * The 52-byte MMD header: magic, module length, song offset, two reserved words, the block array's
 * offset, a reserved long, the sample array's offset, a reserved long, no expansion data, a
 * reserved long, then the player state (all zero).
 */
function mmd_header(string $magic, int $length, int $song, int $blockarr, int $smplarr): string
{
    return $magic . be32($length) . be32($song) . be16(0) . be16(0) . be32($blockarr) . be32(0) . be32($smplarr)
        . be32(0) . be32(0) . be32(0) . str_repeat("\0", 12);
}

/**
 * MMD3: header, song, play sequence, track volumes, one empty sample slot, the block array, then the
 * one block it points at $entries times: 64 tracks of 256 lines of zero events.
 */
function mmd3_blocks(int $entries = 8000): string
{
    $tracks = 64;
    $song = 52;
    $songLength = 504 + 37 + 223 + 24;
    $seqtable = $song + $songLength;
    $playseq = $seqtable + 4;
    $trackvols = $playseq + 32 + 8 + 2 + 2;
    $smplarr = $trackvols + $tracks;
    $blockarr = $smplarr + 4;
    $block = $blockarr + 4 * $entries;
    $blockBytes = be16($tracks) . be16(255) . be32(0) . str_repeat("\0", $tracks * 256 * 4);
    $total = $block + strlen($blockBytes);

    // numblocks, songlen, seqtable, reserved, trackvols, numtracks, numpseqs, trackpans (none),
    // flags3, voladj, channels, echo type, depth and length, stereo separation
    $songBytes = mmd_sample_entries() . be16($entries) . be16(1) . be32($seqtable) . be32(0) . be32($trackvols)
        . be16($tracks) . be16(1) . be32(0) . be32(0) . be16(100) . be16($tracks) . "\0\0" . be16(0) . "\0"
        . str_repeat("\0", 223)
        // default tempo, transpose, flags, flags2, speed, reserved, master volume, one instrument
        . be16(125) . "\0\0\0" . "\x06" . str_repeat("\0", 16) . "\x40" . "\x01";
    $sequence = be32($playseq) . str_repeat("\0", 32) . be32(0) . be32(0) . be16(1) . be16(0);
    return mmd_header('MMD3', $total, $song, $blockarr, $smplarr) . $songBytes . $sequence
        . str_repeat("\x40", $tracks) . be32(0) . str_repeat(be32($block), $entries) . $blockBytes;
}

/**
 * MMD1: header, song (one block in the play sequence), one empty sample slot, the block array, a
 * block of 16 tracks x 1 line and a block of 1 track x 3200 lines that the other 254 entries share.
 */
function mmd1_blocks(): string
{
    $blocks = 255;
    $song = 52;
    $smplarr = $song + 504 + 4 + 256 + 24;
    $blockarr = $smplarr + 4;
    $wide = $blockarr + 4 * $blocks;
    $wideBytes = be16(16) . be16(0) . be32(0) . str_repeat("\0", 16 * 4);
    $long = $wide + strlen($wideBytes);
    $longBytes = be16(1) . be16(3199) . be32(0) . str_repeat("\0", 3200 * 4);
    $total = $long + strlen($longBytes);

    // numblocks, songlen, play sequence, default tempo, transpose, flags, flags2, speed, track
    // volumes, master volume, one instrument
    $songBytes = mmd_sample_entries() . be16($blocks) . be16(1) . str_repeat("\0", 256) . be16(125) . "\0\0\0"
        . "\x06" . str_repeat("\x40", 16) . "\x40" . "\x01";
    return mmd_header('MMD1', $total, $song, $blockarr, $smplarr) . $songBytes . be32(0)
        . be32($wide) . str_repeat(be32($long), $blocks - 1) . $wideBytes . $longBytes;
}

/**
 * MGT: header, song, sequence, one pattern of 4 channels on the loader's empty track, then the
 * track pointers (the loader reads entries 1 to 65534) and the one track they point at: 252 rows,
 * each byte 0x03 skipping four empty rows.
 */
function mgt_tracks(): string
{
    $channels = 4;
    $tracks = 65535;
    $song = 58;
    $sequence = $song + 32 + 4 + 2 + 2 + 1 + 1 + 2 + 1 + 1 + 2 * $channels;
    $pattern = $sequence + 2;
    $pointers = $pattern + 2 + 2 * $channels;
    $track = $pointers + 4 * $tracks;
    // channels, songs, length, patterns, tracks, instruments, reserved; then the offsets of the
    // song, sequence, instruments, patterns, tracks and samples, total sample length, track size
    $header = "MGT" . "\x11" . "\xbdMCS" . be16($channels) . be16(1) . be16(1) . be16(1) . be16($tracks) . be16(0)
        . be16(0) . be32(0) . be32($song) . be32($sequence) . be32($pattern) . be32($pattern) . be32($pointers)
        . be32(0) . be32(0) . be32(0);
    // name, sequence offset, length, restart, BPM, speed, global volume, master left and right, pans
    $songBytes = str_pad('orvo', 32, "\0") . be32($sequence) . be16(1) . be16(0) . "\x7d" . "\x06" . be16(0x100)
        . "\xff\xff" . str_repeat(be16(0), $channels);
    $patternBytes = be16(64) . str_repeat(be16(1), $channels);
    return $header . $songBytes . be16(0) . $patternBytes . str_repeat(be32($track), $tracks)
        . be16(252) . str_repeat("\x03", 63);
}

/**
 * MDL: IN (one channel, pattern 0 once), PA (one pattern of 64 rows on track 1), and TR: 65534
 * tracks after the empty one, each 3 bytes (0xfc: skip 63 rows and the next) that end it at row 192.
 */
function mdl_tracks(): string
{
    $chunk = fn (string $id, string $data): string => $id . le32(strlen($data)) . $data;
    // name, 20 reserved, length, restart, global volume, speed, BPM, one channel's pan and the end
    // of the channels, the order
    $info = str_pad('orvo', 32, "\0") . str_repeat("\0", 20) . le16(1) . le16(0) . "\x40\x06\x7d"
        . str_pad("\x40\x80", 32, "\0") . "\x00";
    $patterns = "\x01" . "\x01\x3f" . str_repeat("\0", 16) . le16(1);
    $tracks = le16(65534) . str_repeat(le16(3) . "\xfc\xfc\xfc", 65534);
    return 'DMDL' . "\x11" . $chunk('IN', $info) . $chunk('PA', $patterns) . $chunk('TR', $tracks);
}

/**
 * DBM: the 60-byte head whose name is the NAME chunk's data, INFO (no instruments or samples, 256
 * patterns, 64 channels), SONG (pattern 0 once), and PATT of 256 patterns of 256 rows and no data.
 */
function dbm_patterns(): string
{
    $chunk = fn (string $id, string $data): string => $id . be32(strlen($data)) . $data;
    $info = be16(0) . be16(0) . be16(1) . be16(256) . be16(64);
    $song = str_pad('orvo', 44, "\0") . be16(1) . be16(0);
    $patterns = str_repeat(be16(256) . be32(0), 256);
    return 'DBM0' . "\x02\x00" . "\0\0" . $chunk('NAME', str_pad('orvo', 44, "\0")) . $chunk('INFO', $info)
        . $chunk('SONG', $song) . $chunk('PATT', $patterns);
}

/** Name => function writing the shape's bytes. */
function loader_shapes(): array
{
    return [
        'mmd3-blocks.med' => fn () => mmd3_blocks(),
        'mmd3-blocks.med.gz' => fn () => gzip_of(mmd3_blocks()),
        'it-sample.it.gz' => fn () => gzip_of(it_sample_it((string) file_get_contents(__DIR__ . '/../fixtures/keymap.it'))),
        'mmd1-blocks.med' => fn () => mmd1_blocks(),
        'mgt-tracks.mgt' => fn () => mgt_tracks(),
        'mdl-tracks.mdl' => fn () => mdl_tracks(),
        'dbm-patterns.dbm' => fn () => dbm_patterns(),
    ];
}

if (realpath($_SERVER['SCRIPT_FILENAME'] ?? '') === __FILE__) {
    $dir = $argv[1] ?? '';
    if ($dir === '' || !is_dir($dir)) {
        fwrite(STDERR, "usage: php loader_shapes.php OUTDIR (an existing folder)\n");
        exit(1);
    }
    foreach (loader_shapes() as $name => $make) {
        $bytes = $make();
        if (file_put_contents("$dir/$name", $bytes) !== strlen($bytes)) {
            fwrite(STDERR, "loader_shapes.php: cannot write $dir/$name\n");
            exit(1);
        }
    }
}
