<?php

declare(strict_types=1);

/*
 * Files made from libxmp's loaders that reach faults of its older releases: a format test, an
 * unpacker or a loader writing or reading past its buffers. Each comes from the bytes the loader
 * reads, written the smallest way that passes the format's test.
 */

require_once __DIR__ . '/bytes.php';
require_once __DIR__ . '/layouts.php';

/** A Coconizer module of 4 channels and 1 instrument whose order list at 64 holds no 0xff: its
 * loader before 4.6.0 stores orders past the 256 of the module record until one appears. */
function coconizer_without_order_end(): string
{
    $head = "\x84" . str_pad("orvo\x0d", 20, "\0") . "\x01\x01\x01" . le32(64) . le32(64 + 300);
    $instrument = le32(64 + 300 + 1024) . le32(32) . le32(0) . le32(0) . le32(0) . str_pad('sample', 11, "\0") . "\0";
    $head .= $instrument;
    return str_pad($head, 64, "\0") . str_repeat("\x01", 300) . str_repeat("\0", 1024) . str_repeat("\x10", 32);
}

/** A The Player 5.0A module (no signature) of 127 patterns: its unpacker before 4.6.0 keeps the
 * tracks of 64 patterns and writes the others past them. One sample, every track at the same
 * empty rows, an order list of pattern 0. */
function theplayer_127_patterns(): string
{
    $patterns = 127;
    $samples = "\x00\x10" . "\x00" . "\x40" . "\xff\xff";
    $tracks = str_repeat(be16(0), $patterns * 4);
    $orders = "\x00\xff";
    $rows = str_repeat("\x00\x00\x00", 64);
    $data_at = 4 + strlen($samples) + strlen($tracks) + strlen($orders) + strlen($rows);
    return be16($data_at) . chr($patterns) . "\x01" . $samples . $tracks . $orders . $rows . str_repeat("\x20", 32);
}

/** The XM with the first sample's data starting as an Ogg Vorbis stream (an OXM) that is garbage:
 * unpacked on a test or load by path before 4.6.0, decoded by the loader until 4.6.2. */
function xm_with_corrupt_ogg(string $xm): string
{
    foreach (xm_layout($xm) as $field => [$at, $size]) {
        if (preg_match('/^instrument \d+ sample \d+ data$/', $field) && $size >= 64) {
            return patch($xm, $at, le32($size) . 'OggS' . noise(77, $size - 8));
        }
    }
    throw new LogicException('the XM has no sample of 64 bytes');
}

/** A Tracker Packer 1 module ("MEXX"): a ProWizard format whose test gives no title. */
function tracker_packer_1(): string
{
    return str_pad('MEXX' . be32(1024) . str_repeat("\0", 20) . be32(1000), 1024, "\0");
}

/** Name => bytes, for the corpus. short_orders.xm is the fixture whose song length runs past the
 * orders its header holds: before 4.6.0 the loader scans the others from the stack. */
function fault_cases(array $fixtures): array
{
    return [
        'xm song length past the header orders' => $fixtures['short_orders.xm'],
        'coconizer order list without end' => coconizer_without_order_end(),
        'the player 5 127 patterns' => theplayer_127_patterns(),
        'xm with a corrupt ogg sample' => xm_with_corrupt_ogg($fixtures['envelopes.xm']),
        'tracker packer 1 without title' => tracker_packer_1(),
    ];
}
