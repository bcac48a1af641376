<?php

declare(strict_types=1);

/*
 * Writes the hostile shapes that cost far more than their size: modules whose export, or whose
 * load, would take hundreds of megabytes. Each is built from a fixture image and the crafted
 * corpus's byte helpers, and is the same bytes on every run.
 *
 * Usage: php tests/bombs/generate.php OUTDIR
 *
 *   export-events.xm  8 MB: 123 patterns of 170 rows x 64 channels, every event different
 *   export-tracks.xm  4 MB: 256 patterns of 256 rows x 64 channels, every track different, the
 *                     events drawn from 64
 *   it-sample.it      8 MB: one 16-bit IT214-compressed sample coded at 1 bit a value, unpacking
 *                     to 131 MB
 *   xm-patterns.xm    3 KB: 256 empty patterns of 256 rows x 64 channels, 33 MB once loaded
 *   export-rows.it   66 KB: 10 patterns x 64 channels (640 tracks), two of them of 33000 rows, every
 *                     track different: libxmp 4.5 keeps the long patterns (later releases skip
 *                     patterns over 1024 rows), whose tracks' event lists each take a run of 257
 *                     pages, two of which no 2 MiB chunk of PHP's allocator holds
 */

require_once __DIR__ . '/../crafted/bytes.php';
require_once __DIR__ . '/../crafted/layouts.php';
require_once __DIR__ . '/../crafted/it_compress.php';

const BOMB_CHANNELS = 64;

/** empty.xm's header with 64 channels and $patterns, played in order, then the patterns (each in
 * the file's form) and empty.xm's instruments. */
function bomb_xm(string $base, array $patterns): string
{
    $layout = xm_layout($base);
    $n = count($patterns);
    $head = substr($base, 0, 60 + read_le32($base, 60));
    foreach (['song length' => le16($n), 'channels' => le16(BOMB_CHANNELS), 'patterns' => le16($n),
        'orders' => implode('', array_map('chr', range(0, $n - 1)))] as $field => $bytes) {
        $head = patch($head, $layout[$field][0], $bytes);
    }
    $instruments = substr($base, $layout['instrument 0 size'][0]);
    return $head . implode('', $patterns) . $instruments;
}

/** A pattern's header (packing 0) and its packed data. */
function xm_pattern_bytes(int $rows, string $data): string
{
    return le32(9) . "\0" . le16($rows) . le16(strlen($data)) . $data;
}

/** 123 x 170 rows x 64 channels of events, each written whole (flag 0x9f and five bytes), each
 * different: event i has note i % 96 + 1, instrument (i / 96) % 128 + 1, and arpeggio i / 12288. */
function export_events_xm(string $base): string
{
    $patterns = [];
    $i = 0;
    for ($p = 0; $p < 123; $p++) {
        $data = '';
        for ($cell = 0; $cell < 170 * BOMB_CHANNELS; $cell++, $i++) {
            $data .= "\x9f" . chr($i % 96 + 1) . chr(intdiv($i, 96) % 128 + 1) . "\0\0" . chr(intdiv($i, 12288));
        }
        $patterns[] = xm_pattern_bytes(170, $data);
    }
    return bomb_xm($base, $patterns);
}

/** 256 x 256 rows x 64 channels of empty cells (one byte each), but for one note a track: track
 * k has note k / 256 + 1 on row k % 256, so no two tracks are alike. */
function export_tracks_xm(string $base): string
{
    $empty = "\x80";
    $patterns = [];
    for ($p = 0, $k = 0; $p < 256; $p++) {
        $cells = array_fill(0, 256 * BOMB_CHANNELS, $empty);
        for ($c = 0; $c < BOMB_CHANNELS; $c++, $k++) {
            $cells[($k % 256) * BOMB_CHANNELS + $c] = "\x81" . chr(intdiv($k, 256) + 1);
        }
        $patterns[] = xm_pattern_bytes(256, implode('', $cells));
    }
    return bomb_xm($base, $patterns);
}

/** 256 patterns of 256 rows without data: libxmp gives each of its 64 channels a track. */
function xm_patterns_xm(string $base): string
{
    return bomb_xm($base, array_fill(0, 256, xm_pattern_bytes(256, '')));
}

/**
 * keymap.it whose first sample (16-bit) is 4000 compressed blocks of 0x4000 silent frames: each
 * block switches from the starting 17 bits to 1 (code 0x10000) and then holds zero deltas, one
 * bit each. Padding follows, as 4.5.0 loses a stream's last value at the end of an image.
 */
function it_sample_it(string $base): string
{
    $layout = it_layout($base);
    $frames = 0x4000;
    $blocks = 4000;
    $packed = it_pack_bits([0x10000] + array_fill(1, $frames, 0), 1, [0 => 17]);
    $block = le16(strlen($packed)) . $packed;
    $flags = $layout['sample 0 flags'][0];
    $it = patch($base, $flags, chr(ord($base[$flags]) | 0x08));
    $it = patch($it, $layout['sample 0 length'][0], le32($frames * $blocks));
    $it = patch($it, $layout['sample 0 data offset'][0], le32(strlen($it)));
    return $it . str_repeat($block, $blocks) . str_repeat("\0", 16);
}

/** An IT without instruments or samples, of 64 channels and a pattern of each row count, played
 * in order: track k (pattern k / 64, channel k % 64) holds one note, on row k % rows. */
function export_rows_it(array $rows): string
{
    $n = count($rows);
    $orders = implode('', array_map('chr', range(0, $n - 1))) . "\xff";
    $head = 'IMPM' . str_pad('orvo export rows', 26, "\0") . "\x04\x10" . pack('vvvv', strlen($orders), 0, 0, $n)
        . pack('vvvv', 0x0214, 0x0214, 0x09, 0)        // stereo, linear slides, samples only
        . "\x80\x30\x06\x7d\x80\0" . pack('vVV', 0, 0, 0) . str_repeat("\x20", BOMB_CHANNELS)
        . str_repeat("\x40", BOMB_CHANNELS) . $orders;
    $at = strlen($head) + 4 * $n;
    $offsets = '';
    $patterns = '';
    foreach ($rows as $p => $count) {
        $cells = array_fill(0, $count, '');
        for ($c = 0; $c < BOMB_CHANNELS; $c++) {
            $k = $p * BOMB_CHANNELS + $c;
            $cells[$k % $count] .= chr(($c + 1) | 0x80) . "\x01" . chr($k % 120);
        }
        $packed = implode("\0", $cells) . "\0";
        $offsets .= le32($at + strlen($patterns));
        $patterns .= pack('vvV', strlen($packed), $count, 0) . $packed;
    }
    return $head . $offsets . $patterns;
}

function bombs(string $fixtures): array
{
    $xm = file_get_contents("$fixtures/empty.xm");
    $it = file_get_contents("$fixtures/keymap.it");
    return [
        'export-events.xm' => fn() => export_events_xm($xm),
        'export-tracks.xm' => fn() => export_tracks_xm($xm),
        'it-sample.it' => fn() => it_sample_it($it),
        'xm-patterns.xm' => fn() => xm_patterns_xm($xm),
        'export-rows.it' => fn() => export_rows_it([33000, 33000, 64, 64, 64, 64, 64, 64, 64, 64]),
    ];
}

if (realpath($_SERVER['SCRIPT_FILENAME'] ?? '') === __FILE__) {
    $dir = $argv[1] ?? '';
    if ($dir === '' || !is_dir($dir)) {
        fwrite(STDERR, "usage: php generate.php OUTDIR (an existing folder)\n");
        exit(1);
    }
    foreach (bombs(dirname(__DIR__) . '/fixtures') as $name => $make) {
        $bytes = $make();
        if (file_put_contents("$dir/$name", $bytes) !== strlen($bytes)) {
            fwrite(STDERR, "generate.php: cannot write $dir/$name\n");
            exit(1);
        }
    }
}
