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

/** An Archimedes Tracker module of 1 channel and 1 pattern with a second pattern count (64) after
 * its pattern: before 4.6.0 the loader takes the count before refusing it and frees 64 patterns. */
function archimedes_second_pattern_count(): string
{
    $chunk = fn (string $id, string $data): string => $id . le32(strlen($data)) . $data;
    $chunks = $chunk('MNAM', str_pad('orvo', 32, "\0")) . $chunk('MVOX', le32(1)) . $chunk('PNUM', le32(1))
        . $chunk('PLEN', str_pad("\x40", 64, "\0")) . $chunk('SEQU', str_repeat("\0", 128))
        . $chunk('PATT', str_repeat("\0\0\x01\x18", 64)) . $chunk('PNUM', le32(64));
    return 'MUSX' . le32(strlen($chunks)) . $chunks;
}

/** A Digitrakker 1.1 module of 1 channel, 1 pattern, 1 instrument and no samples, whose track plays
 * a note of the instrument: before 4.6.0 the player reads the sample's length from a null table.
 * A chunk the loader does not know brings it to the 256 bytes a module file needs. */
function digitrakker_without_samples(): string
{
    $chunk = fn (string $id, string $data): string => $id . le32(strlen($data)) . $data;
    $info = str_pad('orvo', 32, "\0") . str_repeat("\0", 20) . le16(1) . le16(0) . "\x40\x06\x7d"
        . str_pad("\x40\x80", 32, "\0") . "\x00";
    $patterns = "\x01" . "\x01\x3f" . str_repeat("\0", 16) . le16(1);
    $track = "\x0f\x30\x01";
    $tracks = le16(1) . le16(strlen($track)) . $track;
    $sub = "\x01\x60\x40\x40\x80\x40" . le16(0) . "\0\0\0\0\0\0";
    $instruments = "\x01" . "\x01\x01" . str_pad('instrument', 32, "\0") . $sub;
    return 'DMDL' . "\x11" . $chunk('IN', $info) . $chunk('PA', $patterns) . $chunk('TR', $tracks)
        . $chunk('II', $instruments) . $chunk('ZZ', str_repeat("\0", 64));
}

/** An Asylum module of 1 instrument and 1 pattern whose 512 events hold each effect number from
 * 0x10 up, with parameter 1 and no instrument, the first 0xa2: before 4.6.0 the loader passes them
 * on to the player as they are, where 0xa2 01 alternates the speed with 0, which it divides by. */
function asylum_effects_past_0f(): string
{
    $instrument = str_pad('sample', 22, "\0") . "\0\x40\0" . le32(32) . le32(0) . le32(0);
    $events = '';
    for ($j = 0; $j < 64 * 8; $j++) {
        $events .= "\0\0" . chr($j === 0 ? 0xa2 : 0x10 + $j % 0xf0) . "\x01";
    }
    $head = str_pad('ASYLUM Music Format V1.0', 32, "\0") . "\x06\x7d\x01\x01\x01\x00" . "\x00";
    return str_pad($head, 294, "\0") . $instrument . str_repeat("\0", 37 * 63) . $events . noise(91, 32);
}

/** A DigiBooster Pro 2 module of 4 channels, 1 instrument naming no sample and no samples, whose
 * pattern plays a note of the instrument: before 4.6.0 the player reads the sample's length from a
 * null table. Chunks follow the header's name, sizes big-endian; one the loader does not know
 * brings it to the 256 bytes a module file needs. */
function digibooster_instrument_without_samples(): string
{
    $chunk = fn (string $id, string $data): string => $id . be32(strlen($data)) . $data;
    $info = be16(1) . be16(0) . be16(1) . be16(1) . be16(4);
    $song = str_pad('song', 44, "\0") . be16(1) . be16(0);
    $instrument = str_pad('instrument', 30, "\0") . be16(0) . str_repeat("\0", 18);
    $rows = "\x01\x03\x30\x01" . "\0";
    $patterns = be16(64) . be32(strlen($rows)) . $rows;
    return 'DBM0' . "\x02\x00" . "\0\0" . $chunk('NAME', str_pad('orvo', 44, "\0")) . $chunk('INFO', $info)
        . $chunk('SONG', $song) . $chunk('INST', $instrument) . $chunk('PATT', $patterns)
        . $chunk('ZZZZ', str_repeat("\0", 100));
}

/** A MED4 module ("MED" 4) of one sample instrument and no pattern data: before 4.6.2 its loader is
 * refused, whose two passes over the instruments can disagree on the sample count. */
function med4_one_instrument(): string
{
    $head = "MED\x04" . "\x80\x80" . "\x00" . chr(6) . 'sample' . be16(0) . be16(1) . "\0" . be16(6);
    return str_pad($head, 300, "\0");
}

/** An AMOS Music Bank of 1 instrument and 1 pattern whose 4 tracks end at once: before 4.6.0 the
 * loader then marks the row before the first as a break, writing its effect into the track's row
 * count, which reads 3392 for the 64 rows allocated. Sections are at offsets from byte 0x14. */
function amos_tracks_ending_at_once(): string
{
    $instruments = be16(1) . be32(34) . be32(34) . be16(16) . be16(0) . be16(64) . be16(16)
        . str_pad('sample', 16, "\0");
    $song = be16(1) . be32(6) . be16(28) . be16(28) . be16(28) . be16(28) . be16(6) . be16(0)
        . str_pad('orvo', 16, "\0") . be16(0) . be16(0xffff);
    $patterns = be16(1) . be16(10) . be16(10) . be16(10) . be16(10) . be16(0x8000);
    $at = 12;
    $offsets = be32($at) . be32($at + strlen($instruments) + 32) . be32($at + strlen($instruments) + 32 + strlen($song));
    $body = $offsets . $instruments . str_repeat("\x10", 32) . $song . $patterns;
    return 'AmBk' . be16(3) . be16(0) . be32(strlen($body) + 8) . 'Music   ' . $body . str_repeat("\0", 200);
}

/** An Asylum module of 1 instrument and 2 orders of its 1 pattern, whose first row plays a note
 * with the ICE speed effect (0xa2) of parameter 01: before 4.6.0 the loader passes it on, and the
 * load's scan stores the speed it alternates with 0 in the second order's entry state, which a
 * change of position to it restores; the player divides by that speed. */
function asylum_alternating_speed(): string
{
    $instrument = str_pad('sample', 22, "\0") . "\0\x40\0" . le32(32) . le32(0) . le32(0);
    $events = "\x24\x01\xa2\x01" . str_repeat("\0", 64 * 8 * 4 - 4);
    $head = str_pad('ASYLUM Music Format V1.0', 32, "\0") . "\x06\x7d\x01\x01\x02\x00" . "\x00\x00";
    return str_pad($head, 294, "\0") . $instrument . str_repeat("\0", 37 * 63) . $events . noise(91, 32);
}

/** An MMD1 (OctaMED 4) song of one block of 4 tracks of 64 lines, at tempo 125 and speed 6, with
 * $flags2 (bit 5: BPM mode, bits 0-4: the beat length in lines, less one) and the given
 * instruments (the bytes each points to) and events (track 0, line by line, 4 bytes each). The
 * header (52 bytes) gives the offsets of the song, the block table and the instrument table. */
function mmd1_song(int $flags2, int $tempo, array $instruments = [], string $events = ''): string
{
    $song_at = 52;
    $song = str_repeat("\0", 63 * 8) . be16(1) . be16(1) . str_repeat("\0", 256) . be16($tempo) . "\0" . "\0"
        . chr($flags2) . "\x06" . str_repeat("\x40", 16) . "\x40" . chr(count($instruments));
    $blocks_at = $song_at + strlen($song);
    $events = str_pad($events, 64 * 4, "\0");
    $lines = '';
    for ($line = 0; $line < 64; $line++) {
        $lines .= substr($events, $line * 4, 4) . str_repeat("\0", 12);
    }
    $block = be16(4) . be16(63) . be32(0) . $lines;
    $instruments_at = $blocks_at + 4 + strlen($block);
    $at = $instruments_at + 4 * count($instruments);
    $table = $data = '';
    foreach ($instruments as $instrument) {
        $table .= be32($at + strlen($data));
        $data .= $instrument;
    }
    $head = 'MMD1' . be32(0) . be32($song_at) . be16(0) . be16(0) . be32($blocks_at) . be32(0)
        . be32($instruments_at) . str_repeat("\0", 24);
    $image = $head . $song . be32($blocks_at + 4) . $block . $table . $data;
    return substr_replace($image, be32(strlen($image)), 4, 4);
}

/** An MMD1 song in BPM mode at tempo 20 with a beat of $beat lines and no instrument: with a beat
 * of 1 the loader sets a tempo factor whose tick at 20 BPM runs past the mix buffer of releases
 * before 4.6.2. */
function mmd1_bpm_mode(int $beat): string
{
    return mmd1_song(0x20 | ($beat - 1), 20);
}

/** A synth instrument of one 32-byte waveform whose volume and waveform programs are $volume and
 * $waveform, each run once a tick: its header (the length and type -1, then the table lengths,
 * speeds and waveform count), both tables in 128 bytes each, the offsets of the waveforms from the
 * instrument's start, then the waveform (its length in words, then its data). A hybrid one (type
 * -2) has a sample in place of the waveform: its length in bytes, its type (0), its data. */
function mmd_synth_instrument(string $volume, string $waveform, bool $hybrid = false): string
{
    $header_size = 6 + 16 + 256 + 64 * 4;
    $synth = "\0\0\0\0" . be16(0) . be16(0) . be16(strlen($volume)) . be16(strlen($waveform)) . "\x01\x01" . be16(1)
        . str_pad($volume, 128, "\0") . str_pad($waveform, 128, "\0") . be32($header_size) . str_repeat("\0", 63 * 4);
    $wave = $hybrid ? be32(32) . be16(0) . noise(17, 32) : be16(16) . noise(17, 32);
    return be32($header_size + strlen($wave)) . ($hybrid ? "\xff\xfe" : "\xff\xff") . $synth . $wave;
}

/** An MMD1 song whose first line plays a note of its one synth (or hybrid) instrument, whose
 * tables are $volume and $waveform: before 4.6.0 the player reads the tables by positions it never
 * bounds. */
function mmd1_synth(string $volume, string $waveform, bool $hybrid = false): string
{
    return mmd1_song(0, 125, [mmd_synth_instrument($volume, $waveform, $hybrid)], "\x19\x01\x00\x00");
}

/** An MMD1 song of two synth instruments whose second note, of the second instrument, comes
 * with $command (a note delay: 1F10, or 0F F2): the delayed note's instrument takes over the
 * table positions the first one's 40 volumes and waveforms left, which before 4.6.0 it reads
 * past its own tables of 2 entries. */
function mmd1_synth_delayed_change(string $command): string
{
    $first = mmd_synth_instrument(str_repeat("\x30", 40) . "\xff", str_repeat("\x00", 40) . "\xff");
    $second = mmd_synth_instrument("\x40\xff", "\x00\xff");
    return mmd1_song(0, 125, [$first, $second], "\x19\x01\x00\x00" . str_repeat("\0", 4 * 9) . "\x19\x02" . $command);
}

/** An IT of 2 channels, no instrument or sample, and one pattern of 4 rows whose row 1 loops back
 * to row 0 (SB1, channel 1) and delays itself one row (SE1, channel 2): before 4.6.0 the player
 * moves to the row before row 0 and reads its events from before the track's block. The header
 * (192 bytes) counts 2 orders and 1 pattern, whose offset follows the orders. */
function it_loop_from_row_0_with_row_delay(): string
{
    $rows = "\0" . "\x81\x08\x13\xb1" . "\x82\x08\x13\xe1" . "\0" . "\0" . "\0";
    $pattern = le16(strlen($rows)) . le16(4) . le32(0) . $rows;
    $orders = "\x00\xff";
    $head = 'IMPM' . str_pad('orvo', 26, "\0") . le16(0x1004) . le16(strlen($orders)) . le16(0) . le16(0) . le16(1)
        . le16(0x0214) . le16(0x0214) . le16(0x0009) . le16(0) . "\x80\x30\x06\x7d\x80\x00" . le16(0) . le32(0)
        . le32(0) . str_repeat("\x20", 2) . str_repeat("\xa0", 62) . str_repeat("\x40", 64);
    return $head . $orders . le32(192 + strlen($orders) + 4) . $pattern;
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
        'archimedes second pattern count' => archimedes_second_pattern_count(),
        'digitrakker without samples' => digitrakker_without_samples(),
        'digibooster instrument without samples' => digibooster_instrument_without_samples(),
        'med4 one instrument' => med4_one_instrument(),
        'amos tracks ending at once' => amos_tracks_ending_at_once(),
        'asylum effects past 0f' => asylum_effects_past_0f(),
        'asylum alternating speed' => asylum_alternating_speed(),
        'it loop from row 0 with a row delay' => it_loop_from_row_0_with_row_delay(),
        'mmd1 bpm mode beat of 1 line' => mmd1_bpm_mode(1),
        'mmd1 bpm mode beat of 2 lines' => mmd1_bpm_mode(2),
        'mmdc bpm mode beat of 1 line' => substr_replace(mmd1_bpm_mode(1), 'MMDC', 0, 4),
        'mmd1 synth volume table without end' => mmd1_synth("\x40", "\x00\xff"),
        'mmd1 synth arpeggio without end' => mmd1_synth("\x40\xff", "\xfc\x00\x01"),
        'mmd1 synth jump past the table' => mmd1_synth("\xfe\x7f", "\x00\xff"),
        'mmd1 synth waveform jump past the volume table' => mmd1_synth("\x40\xfa\x09\xff", "\x00\x00\x00\xff"),
        'mmd1 synth envelope of a missing waveform' => mmd1_synth("\xf4\x20\xff", "\x00\xff"),
        'mmd1 hybrid envelope of a second waveform' => mmd1_synth("\xf5\x01\xff", "\x00\xff", true),
        'mmd1 hybrid envelope of its sample' => mmd1_synth("\xf5\x00\xff", "\x00\xff", true),
        // Waits, jumps, an arpeggio and a jump onto a jump, all within the tables.
        'mmd1 synth delayed change of instrument' => mmd1_synth_delayed_change("\x1f\x10"),
        'mmd1 synth delayed change of instrument, 0F F2' => mmd1_synth_delayed_change("\x0f\xf2"),
        'mmd1 synth change of instrument' => mmd1_synth_delayed_change("\x00\x00"),
        'mmd1 synth bounded programs' => mmd1_synth("\x40\xfe\x04\x30\xfe\x03\xf1\x02\xfe\x01",
            "\x00\xfc\x00\x0c\x07\xfd\xf1\x03\xfe\x06"),
    ];
}
