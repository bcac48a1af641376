<?php

declare(strict_types=1);

/*
 * Writes the crafted-file corpus: broken, oversized and disguised variants of the project's
 * fixture modules (tests/fixtures/*.mod, .xm, .it), for loading through orvo under valgrind
 * (scripts/crafted-files.sh).
 *
 * Usage: php generate.php OUTPUT-FOLDER
 *
 * Groups, by file name prefix:
 *   cut-      a fixture cut short at the start (and middle) of each header field
 *   count-    a count, size, offset or length field set past the data it describes
 *   loop-     sample loops and sustain loops that run past the sample's end
 *   itc-      IT compressed samples: whole, cut short, with corrupt block sizes and bit widths
 *   noise-    fixtures with header and pattern bytes overwritten by seeded noise
 *   magic-    the magic bytes of each depacker or outside unpacker, then garbage
 *   format-   the signature of another format's loader in a file of garbage or zeros
 *   archive-  real archives of a fixture, whole, cut short and with corrupt fields
 *   nested-   archives inside archives, and magic inside archives
 *   fault-    files made from libxmp's loaders that reach faults of its older releases
 *   mgt-      Megatracker modules whose pattern track fields name each kind of track, 0 among them
 * Every run writes the same bytes: the only randomness is a fixed-seed xorshift, and the bzip2 and
 * xz streams come from those tools (left out when they are not installed).
 */

require_once __DIR__ . '/layouts.php';
require_once __DIR__ . '/archives.php';
require_once __DIR__ . '/it_compress.php';
require_once __DIR__ . '/faults.php';
require_once __DIR__ . '/mgt.php';

/** Whether the fixture is cut at a field: at every field of the first sample, instrument and
 * pattern; of the second and third only at the fields that open them or give their size; of the
 * others at none. */
function cut_at(string $field): bool
{
    preg_match_all('/(?:sample|instrument|pattern) (\d+)/', $field, $m);
    $index = $m[1] === [] ? 0 : max(array_map('intval', $m[1]));
    $opening = (bool) preg_match('/(?:sample|instrument|pattern) \d+ (?:name|id|size|length|data size)$/', $field);
    return $index === 0 || ($index <= 2 && $opening);
}

/** The fixture cut at the start of each chosen field, and in the middle of those longer than 2 bytes. */
function cuts(string $image, array $layout): array
{
    $at = [];
    foreach ($layout as $name => [$offset, $size]) {
        if (!cut_at($name)) {
            continue;
        }
        $at[$offset] ??= $name;
        if ($size > 2) {
            $at[$offset + intdiv($size, 2)] ??= "$name, middle";
        }
    }
    unset($at[0]);
    ksort($at);
    $files = [];
    foreach ($at as $offset => $name) {
        if ($offset < strlen($image)) {
            $files[sprintf('%05d %s', $offset, $name)] = substr($image, 0, $offset);
        }
    }
    return $files;
}

/** The image with each listed field overwritten: [label => [[field, bytes], ...]]. */
function overwrites(string $image, array $layout, array $cases): array
{
    $files = [];
    foreach ($cases as $label => $writes) {
        $bytes = $image;
        foreach ($writes as [$field, $value]) {
            if (!isset($layout[$field])) {
                throw new LogicException("no field '$field'");
            }
            [$offset, $size] = $layout[$field];
            $bytes = patch($bytes, $offset, substr(str_pad($value, $size, $value), 0, $size));
        }
        $files[$label] = $bytes;
    }
    return $files;
}

/** One field set to each of several values: [label => [[field, value]]]. */
function each_value(string $field, array $values): array
{
    $cases = [];
    foreach ($values as $label => $value) {
        $cases["$field $label"] = [[$field, $value]];
    }
    return $cases;
}

function mod_counts(): array
{
    return each_value('song length', ['0' => "\x00", '128' => "\x80", '129' => "\x81", '255' => "\xff"])
        + each_value('restart', ['128' => "\x80", '255' => "\xff"])
        + each_value('orders', ['all 127' => "\x7f", 'all 255' => "\xff", 'rising' => implode('', array_map('chr', range(0, 127)))])
        + each_value('magic', ['8CHN' => '8CHN', '32CH' => '32CH', '99CH' => '99CH', 'FLT8' => 'FLT8', 'CD81' => 'CD81',
            'none' => "\0\0\0\0"])
        + each_value('sample 0 length', ['65535 words' => be16(0xffff), '1 word' => be16(1)])
        + each_value('sample 2 length', ['65535 words' => be16(0xffff)])
        + each_value('sample 0 volume', ['255' => "\xff"])
        + each_value('sample 0 finetune', ['255' => "\xff"])
        + ['every sample 65535 words' => array_map(fn(int $s): array => ["sample $s length", be16(0xffff)], range(0, 30))];
}

function mod_loops(): array
{
    return [
        'looped sample, loop start at its end' => [['sample 0 loop start', be16(128)], ['sample 0 loop length', be16(2)]],
        'looped sample, loop start past its end' => [['sample 0 loop start', be16(0x8000)], ['sample 0 loop length', be16(0x40)]],
        'looped sample, loop length 65535 words' => [['sample 0 loop length', be16(0xffff)]],
        'looped sample, loop 1 word' => [['sample 0 loop start', be16(127)], ['sample 0 loop length', be16(1)]],
        'one-shot sample, loop over its end' => [['sample 1 loop start', be16(1000)], ['sample 1 loop length', be16(100)]],
        'last sample, loop past the file' => [['sample 2 loop start', be16(256)], ['sample 2 loop length', be16(0x7fff)]],
    ];
}

function xm_counts(): array
{
    return each_value('header size', ['0' => le32(0), '4' => le32(4), '20' => le32(20), '65535' => le32(0xffff),
            'max' => le32(0xffffffff)])
        + each_value('song length', ['0' => le16(0), '257' => le16(257), '65535' => le16(0xffff)])
        + each_value('restart', ['300' => le16(300)])
        + each_value('channels', ['0' => le16(0), '1' => le16(1), '33' => le16(33), '64' => le16(64), '255' => le16(255)])
        + each_value('patterns', ['0' => le16(0), '3' => le16(3), '257' => le16(257), '65535' => le16(0xffff)])
        + each_value('instruments', ['0' => le16(0), '4' => le16(4), '129' => le16(129), '65535' => le16(0xffff)])
        + each_value('speed', ['0' => le16(0), '65535' => le16(0xffff)])
        + each_value('bpm', ['0' => le16(0), '1' => le16(1), '65535' => le16(0xffff)])
        + each_value('orders', ['all 200' => "\xc8", 'all 255' => "\xff"])
        + ['song length 255 over 4 order bytes' => [['song length', le16(255)], ['header size', le32(24)]]]
        + each_value('pattern 0 header size', ['0' => le32(0), 'max' => le32(0xffffffff)])
        + each_value('pattern 0 rows', ['0' => le16(0), '257' => le16(257), '65535' => le16(0xffff)])
        + each_value('pattern 0 data size', ['0' => le16(0), '65535' => le16(0xffff)])
        + each_value('pattern 0 data', ['noise' => noise(11, 154), 'all flags' => "\xff", 'all notes 200' => "\x81\xc8"])
        + each_value('instrument 0 size', ['0' => le32(0), '29' => le32(29), 'max' => le32(0xffffffff)])
        + each_value('instrument 0 samples', ['0' => le16(0), '17' => le16(17), '255' => le16(255), '65535' => le16(0xffff)])
        + each_value('instrument 0 sample header size', ['0' => le32(0), 'max' => le32(0xffffffff)])
        + each_value('instrument 0 note map', ['all 15' => "\x0f", 'all 255' => "\xff"])
        + each_value('instrument 0 volume point count', ['13' => "\x0d", '255' => "\xff"])
        + each_value('instrument 0 pan point count', ['13' => "\x0d", '255' => "\xff"])
        + each_value('instrument 0 volume sustain', ['12' => "\x0c", '255' => "\xff"])
        + ['instrument 0 volume loop 10-255' => [['instrument 0 volume loop start', "\x0a"],
            ['instrument 0 volume loop end', "\xff"]]]
        + ['instrument 0 pan loop 255-0' => [['instrument 0 pan loop start', "\xff"], ['instrument 0 pan loop end', "\x00"]]]
        + each_value('instrument 0 volume points', ['noise' => noise(12, 48), 'all 0xffff' => "\xff"])
        + each_value('instrument 0 vibrato', ['all 255' => "\xff"])
        + each_value('instrument 0 sample 0 length', ['max int' => le32(0x7fffffff), 'max' => le32(0xffffffff),
            'double' => le32(8192)])
        + each_value('instrument 2 sample 0 length', ['past the file' => le32(0x100000)])
        + each_value('instrument 0 sample 0 relative note', ['127' => "\x7f", '-128' => "\x80"])
        + each_value('instrument 0 sample 0 type', ['all bits' => "\xff"])
        + ['8-bit sample marked 16-bit' => [['instrument 1 sample 0 type', "\x11"]]]
        + ['16-bit sample of odd length' => [['instrument 0 sample 0 length', le32(4095)]]]
        + ['first sample data as Ogg Vorbis' => [['instrument 0 sample 0 data', 'OggS' . noise(13, 4092)]]];
}

function xm_loops(): array
{
    $loop = fn(int $i, int $s, int $start, int $len, string $type): array => [
        ["instrument $i sample $s loop start", le32($start)], ["instrument $i sample $s loop length", le32($len)],
        ["instrument $i sample $s type", $type]];
    return [
        'forward loop starting past the end' => $loop(0, 0, 8192, 64, "\x11"),
        'forward loop running past the end' => $loop(0, 0, 2048, 4096, "\x11"),
        'ping-pong loop running past the end' => $loop(0, 0, 2048, 4096, "\x12"),
        'ping-pong loop of 2 bytes at the end' => $loop(0, 0, 4094, 2, "\x12"),
        'ping-pong loop, odd start in 16-bit data' => $loop(0, 0, 1, 2047, "\x12"),
        '8-bit forward loop past the end' => $loop(1, 0, 256, 0x7fffffff, "\x01"),
        '8-bit ping-pong loop past the end' => $loop(1, 0, 500, 100, "\x02"),
        'one-shot sample given a loop past its end' => $loop(2, 0, 1400, 200, "\x01"),
    ];
}

function it_counts(string $it, array $layout): array
{
    $eof = strlen($it);
    $everyNote = fn(int $note, int $sample): string => str_repeat(chr($note) . chr($sample), 120);
    return each_value('order count', ['0' => le16(0), '256' => le16(256), '65535' => le16(0xffff)])
        + each_value('instrument count', ['0' => le16(0), '99' => le16(99), '65535' => le16(0xffff)])
        + each_value('sample count', ['0' => le16(0), '100' => le16(100), '65535' => le16(0xffff)])
        + each_value('pattern count', ['0' => le16(0), '200' => le16(200), '65535' => le16(0xffff)])
        + each_value('compatible with', ['1.00' => le16(0x0100), '2.00' => le16(0x0200), 'max' => le16(0xffff)])
        + ['made by ModPlug' => [['created with', le16(0x0888)], ['compatible with', le16(0x0888)]]]
        + each_value('flags', ['sample mode' => le16(0x0009), 'all bits' => le16(0xffff)])
        + each_value('special', ['all bits' => le16(0xffff)])
        + each_value('message length', ['65535' => le16(0xffff)])
        + each_value('message offset', ['0' => le32(0), 'past the file' => le32(0xfffffff0), 'last byte' => le32($eof - 1)])
        + each_value('speed', ['0' => "\x00", '255' => "\xff"])
        + each_value('tempo', ['0' => "\x00", '1' => "\x01"])
        + each_value('channel pan', ['all 100' => "\x64", 'all 255' => "\xff"])
        + each_value('channel volume', ['all 255' => "\xff"])
        + each_value('orders', ['all 200' => "\xc8", 'all 254' => "\xfe", 'all 255' => "\xff"])
        + each_value('instrument offsets', ['0' => le32(0), 'max' => le32(0xffffffff), 'near the end' => le32($eof - 10)])
        + each_value('sample offsets', ['0' => le32(0), 'max' => le32(0xffffffff), 'near the end' => le32($eof - 10),
            'an instrument' => le32($layout['instrument 0 id'][0])])
        + each_value('pattern offsets', ['max' => le32(0xffffffff), 'near the end' => le32($eof - 4)])
        + each_value('instrument 0 volume envelope node count', ['26' => "\x1a", '255' => "\xff"])
        + ['instrument 0 volume envelope loop 30-255' => [['instrument 0 volume envelope loop start', "\x1e"],
            ['instrument 0 volume envelope loop end', "\xff"], ['instrument 0 volume envelope flags', "\x07"]]]
        + ['instrument 0 volume sustain 255-0' => [['instrument 0 volume envelope sustain start', "\xff"],
            ['instrument 0 volume envelope sustain end', "\x00"]]]
        + ['instrument 0 pitch envelope as filter, 25 noise nodes' => [['instrument 0 pitch envelope flags', "\x81"],
            ['instrument 0 pitch envelope node count', "\x19"], ['instrument 0 pitch envelope nodes', noise(21, 75)]]]
        + ['instrument 0 pan envelope of noise' => [['instrument 0 pan envelope flags', "\xff"],
            ['instrument 0 pan envelope node count', "\xff"], ['instrument 0 pan envelope nodes', noise(22, 75)]]]
        + each_value('instrument 0 keyboard', ['every key on sample 200' => $everyNote(60, 200),
            'every key note 200' => $everyNote(200, 1), 'noise' => noise(23, 240)])
        + each_value('instrument 0 sample count', ['255' => "\xff"])
        + each_value('instrument 0 fadeout', ['max' => le16(0xffff)])
        + each_value('sample 0 length', ['max int' => le32(0x7fffffff), 'max' => le32(0xffffffff), 'double' => le32(2048)])
        + each_value('sample 2 length', ['past the file' => le32(0x100000)])
        + each_value('sample 0 data offset', ['0' => le32(0), 'past the file' => le32(0xfffffff0), 'last byte' => le32($eof - 1)])
        + each_value('sample 0 flags', ['all bits' => "\xff", 'stereo' => "\x15"])
        + each_value('sample 2 flags', ['stereo' => "\x05", '16-bit' => "\x03"])
        + each_value('sample 0 convert', ['ADPCM' => "\xff", 'all but ADPCM' => "\xfe"])
        + each_value('sample 2 convert', ['ADPCM' => "\xff"])
        + each_value('sample 0 c5 speed', ['0' => le32(0), 'max' => le32(0xffffffff)])
        + each_value('sample 0 global volume', ['255' => "\xff"])
        + each_value('sample 0 vibrato', ['all 255' => "\xff"])
        + each_value('pattern 0 rows', ['0' => le16(0), '1' => le16(1), '201' => le16(201), '65535' => le16(0xffff)])
        + each_value('pattern 0 data size', ['65535' => le16(0xffff), '0' => le16(0)])
        + each_value('pattern 0 data', ['noise' => noise(24, 102), 'channel 64 masks' => "\xc0\xff",
            'channel 127 note 200' => "\xff\x01\xc8"]);
}

function it_loops(): array
{
    $loop = fn(int $s, int $flags, int $start, int $end, bool $sustain): array => [
        ["sample $s flags", chr($flags)],
        ["sample $s " . ($sustain ? 'sustain start' : 'loop start'), le32($start)],
        ["sample $s " . ($sustain ? 'sustain end' : 'loop end'), le32($end)]];
    return [
        'loop end past the length' => $loop(0, 0x13, 0, 4096, false),
        'loop start past the length' => $loop(0, 0x13, 2000, 2100, false),
        'loop start after its end' => $loop(0, 0x13, 900, 100, false),
        'ping-pong loop end past the length' => $loop(0, 0x53, 512, 1500, false),
        'ping-pong loop of 1 sample at the end' => $loop(0, 0x53, 1023, 1024, false),
        'sustain loop past the length' => $loop(0, 0x33, 0, 4096, true),
        'ping-pong sustain loop' => $loop(0, 0xb3, 256, 1024, true),
        'ping-pong sustain loop past the length' => $loop(0, 0xb3, 256, 3000, true),
        'ping-pong sustain and ping-pong loop' => array_merge($loop(0, 0xf3, 256, 1024, true), $loop(0, 0xf3, 0, 512, false)),
        '8-bit one-shot given a ping-pong loop past its end' => $loop(2, 0x51, 1000, 9000, false),
        '8-bit sustain loop past the file' => $loop(2, 0x21, 0, 0x100000, true),
    ];
}

/**
 * keymap.it with sample data compressed and appended in the order of $order (the originals stay
 * in place, unused). $codes replaces codes in the first block of the last sample; $tail follows
 * its data.
 */
function it_compressed(string $it, array $layout, bool $it215 = false, array $codes = [], string $tail = '',
    array $order = [0, 1, 2]): string
{
    $count = count($order);
    foreach ($order as $n => $s) {
        [$at, $size] = $layout["sample $s data"];
        $flags = ord($it[$layout["sample $s flags"][0]]);
        $stream = it_compress(substr($it, $at, $size), ($flags & 0x02) !== 0, $it215, $n === $count - 1 ? $codes : []);
        $it = patch($it, $layout["sample $s flags"][0], chr($flags | 0x08));
        $it = patch($it, $layout["sample $s data offset"][0], le32(strlen($it)));
        if ($it215) {
            $it = patch($it, $layout["sample $s convert"][0], chr(ord($it[$layout["sample $s convert"][0]]) | 0x04));
        }
        $it .= $stream;
    }
    return $it . $tail;
}

function it_compressed_cases(string $it, array $layout): array
{
    $whole = it_compressed($it, $layout);
    $last = $layout['sample 2 data offset'][0];
    $lastAt = read_le32($whole, $last);
    $streamLen = strlen($whole) - $lastAt;
    $files = [
        'whole, ending the file' => $whole,
        'whole, padded' => it_compressed($it, $layout, false, [], str_repeat("\0", 16)),
        // The looped 16-bit triangle last: its final values are loud and played again and again.
        'looped sample last, ending the file' => it_compressed($it, $layout, false, [], '', [0, 2, 1]),
        'IT 2.15 deltas' => it_compressed($it, $layout, true),
    ];
    foreach ([1, 2, 3, intdiv($streamLen, 2), $streamLen - 1] as $keep) {
        $files["last stream cut to $keep bytes"] = substr($whole, 0, $lastAt + $keep);
    }
    $firstAt = read_le32($whole, $layout['sample 0 data offset'][0]);
    $files['first stream cut in half'] = substr($whole, 0, $firstAt + 600);
    foreach (['0' => 0, '1' => 1, '65535' => 0xffff] as $label => $n) {
        $files["last block size $label"] = patch($whole, $lastAt, le16($n));
    }
    $files['first block size 65535'] = patch($whole, $firstAt, le16(0xffff));
    // A width change in 8-bit data: code 256 + k at width 9 sets width k + 1 (0 after 255).
    foreach ([0, 1, 5, 6, 7, 8, 9, 10, 31, 32, 60, 254, 255] as $k) {
        $files["8-bit width change to code $k"] = it_compressed($it, $layout, false, [3 => 256 + $k, 4 => 1, 5 => 0x1ff]);
    }
    // The same in 16-bit data, which is the first sample's.
    foreach ([0, 15, 16, 17, 18, 31, 32, 255] as $k) {
        $codes = [2 => 0x10000 + $k, 3 => 0x1ffff];
        $bytes = $it;
        [$at, $size] = $layout['sample 0 data'];
        $stream = it_compress(substr($it, $at, $size), true, false, $codes);
        $bytes = patch($bytes, $layout['sample 0 flags'][0], chr(ord($it[$layout['sample 0 flags'][0]]) | 0x08));
        $bytes = patch($bytes, $layout['sample 0 data offset'][0], le32(strlen($bytes)));
        $files["16-bit width change to code $k"] = $bytes . $stream;
    }
    $files['stereo compressed sample'] = patch($whole, $layout['sample 2 flags'][0], "\x0d");
    $files['compressed sample 1000000 long'] = patch($whole, $layout['sample 2 length'][0], le32(1000000));
    $files['compressed flag on plain data'] = patch($it, $layout['sample 2 flags'][0], "\x09");
    $files['compressed stream of noise'] = patch($whole, $lastAt + 2, noise(31, $streamLen - 2));
    return $files;
}

/** The image with $n bytes at seeded places inside its first $span bytes overwritten by noise. */
function noisy(string $image, int $seed, int $n, int $span): string
{
    $places = noise($seed, 4 * $n);
    $values = noise($seed + 1, $n);
    for ($i = 0; $i < $n; $i++) {
        $at = read_le32($places, 4 * $i) % min($span, strlen($image));
        $image[$at] = $values[$i];
    }
    return $image;
}

function magic_cases(): array
{
    $files = [];
    foreach (depacker_magic() as $name => $magic) {
        foreach ([120, 300, 5000] as $i => $len) {
            $files["$name then $len bytes of garbage"] = $magic . noise(100 + 7 * $i + strlen($name), $len);
        }
        $files["$name then zeros"] = str_pad($magic, 1024, "\0");
        $files["$name then 0xff"] = str_pad($magic, 1024, "\xff");
    }
    // Headers whose sizes ask for as much as their fields can hold.
    $garbage = noise(77, 600);
    $files['powerpacker, unpacked size 16 MiB'] = 'PP20' . "\x09\x0a\x0a\x0a" . $garbage . "\xff\xff\xff\x00";
    $files['s404, sizes at the maximum'] = 'S404' . be32(0x7fffffff) . be32(0x7fffffff) . be32(0x7fffffff) . $garbage;
    $files['ice, unpacked size 4 GiB'] = 'ICE!' . be32(612) . be32(0xffffffff) . $garbage;
    $files['ice, old kind, unpacked size 4 GiB'] = $garbage . be32(0xffffffff) . 'Ice!';
    $files['xpk-sqsh, sizes at the maximum'] = 'XPKF' . be32(0x7fffffff) . 'SQSH' . be32(0x7fffffff) . $garbage;
    $files['mmcmp, sizes at the maximum'] = 'ziRCONia' . le16(14) . le16(0x1310) . le16(0xffff) . le32(0xffffffff)
        . le32(24) . le16(0) . le16(0) . le32(0xffffffff) . $garbage;
    $files['muse, sizes at the maximum'] = 'MUSE' . be32(0xdeadbeaf) . le32(0xffffffff) . le32(0xffffffff) . $garbage;
    return $files;
}

function format_cases(): array
{
    $files = [];
    foreach (loader_magic() as $name => [$at, $magic]) {
        foreach ([1600, 8192] as $i => $len) {
            $files["$name in $len bytes of garbage"] = patch(noise(500 + 3 * $i + crc32((string) $name) % 1000, $len), $at, $magic);
        }
        $files["$name in zeros"] = patch(str_repeat("\0", 1600), $at, $magic);
    }
    return $files;
}

/** An archive of $data, cut and corrupted at the given places: [label => bytes]. */
function damaged(string $archive, array $patches): array
{
    $len = strlen($archive);
    $files = ['whole' => $archive];
    foreach (array_unique([4, 10, 20, 32, intdiv($len, 2), $len - 8, $len - 1]) as $keep) {
        if ($keep > 0 && $keep < $len) {
            $files["cut to $keep bytes"] = substr($archive, 0, $keep);
        }
    }
    $flipped = $archive;
    $flipped[intdiv($len, 2)] = chr(ord($flipped[intdiv($len, 2)]) ^ 0x5a);
    $files['one byte flipped in the middle'] = $flipped;
    $files['middle overwritten by noise'] = patch($archive, intdiv($len, 3), noise($len, intdiv($len, 3)));
    foreach ($patches as $label => [$at, $bytes]) {
        $files[$label] = patch($archive, $at < 0 ? $len + $at : $at, $bytes);
    }
    return $files;
}

function archive_cases(array $fixtures): array
{
    $mod = $fixtures['basic.mod'];
    $gz = gzip_of($mod);
    $zip = zip_of('basic.mod', $mod);
    $sets = [
        'gzip' => [$gz, ['crc wrong' => [-8, le32(0)], 'size 4 GiB' => [-4, le32(0xffffffff)],
            'extra field 65535 bytes' => [3, "\x04\x00\x00\x00\x00\x00\x00" . le16(0xffff)],
            'name without end' => [3, "\x08"], 'method 7' => [2, "\x07"]]],
        'zip' => [$zip, ['sizes 4 GiB' => [18, le32(0xffffffff) . le32(0xffffffff)], 'method 99' => [8, le16(99)],
            'name length 65535' => [26, le16(0xffff)], 'crc wrong' => [14, le32(0)]]],
        'zip-stored' => [zip_of('basic.mod', $mod, false), ['size larger than the file' => [18, le32(0x100000) . le32(0x100000)]]],
        'zip-readme' => [zip_of('readme.txt', $mod), []],
        'lha' => [lha_of('basic.mod', $mod), ['sizes 4 GiB' => [7, le32(0xffffffff) . le32(0xffffffff)],
            'method lh5 over stored data' => [2, '-lh5-'], 'header size 0' => [0, "\x00"]]],
    ];
    foreach (['bzip2', 'xz'] as $tool) {
        if (($packed = piped_through($tool, $mod)) !== null) {
            $sets[$tool] = [$packed, []];
        }
    }
    $files = [];
    foreach ($sets as $kind => [$archive, $patches]) {
        foreach (damaged($archive, $patches) as $label => $bytes) {
            $files["$kind of basic.mod, $label"] = $bytes;
        }
    }
    foreach (['envelopes.xm', 'keymap.it'] as $name) {
        $files["gzip of $name"] = gzip_of($fixtures[$name]);
        $files["zip of $name"] = zip_of($name, $fixtures[$name]);
        $files["gzip of $name cut in half"] = gzip_of(substr($fixtures[$name], 0, intdiv(strlen($fixtures[$name]), 2)));
    }
    $files['gzip of basic.mod and 8 MiB of zeros'] = gzip_of($mod . str_repeat("\0", 8 << 20));
    return $files;
}

function nested_cases(array $fixtures): array
{
    $mod = $fixtures['basic.mod'];
    $magic = depacker_magic();
    $files = [
        'gzip of gzip' => gzip_of(gzip_of($mod)),
        'gzip of zip' => gzip_of(zip_of('basic.mod', $mod)),
        'zip of gzip' => zip_of('basic.mod.gz', gzip_of($mod)),
        'zip of zip' => zip_of('basic.zip', zip_of('basic.mod', $mod)),
        'lha of gzip' => lha_of('basic.gz', gzip_of($mod)),
        'gzip of lha' => gzip_of(lha_of('basic.mod', $mod)),
        'gzip of gzip cut short' => substr(gzip_of(gzip_of($mod)), 0, 300),
    ];
    foreach (['bzip2', 'xz'] as $tool) {
        if (($packed = piped_through($tool, gzip_of($mod))) !== null) {
            $files["$tool of gzip"] = $packed;
        }
    }
    foreach (['rar', 'mo3', 'powerpacker', 'mmcmp', 'muse', 'lzx'] as $name) {
        $files["gzip of $name magic and garbage"] = gzip_of($magic[$name] . noise(200 + strlen($name), 2000));
        $files["zip of $name magic and garbage"] = zip_of("inner.$name", $magic[$name] . noise(300 + strlen($name), 2000));
    }
    return $files;
}

function corpus(string $fixtures): array
{
    $images = [];
    foreach (['basic.mod', 'envelopes.xm', 'keymap.it', 'empty.xm'] as $name) {
        $images[$name] = file_get_contents("$fixtures/$name");
    }
    $layouts = ['basic.mod' => mod_layout($images['basic.mod']), 'envelopes.xm' => xm_layout($images['envelopes.xm']),
        'keymap.it' => it_layout($images['keymap.it']), 'empty.xm' => xm_layout($images['empty.xm'])];
    $groups = [];
    foreach ($layouts as $name => $layout) {
        $groups["cut $name"] = cuts($images[$name], $layout);
    }
    $groups['count basic.mod'] = overwrites($images['basic.mod'], $layouts['basic.mod'], mod_counts());
    $groups['count envelopes.xm'] = overwrites($images['envelopes.xm'], $layouts['envelopes.xm'], xm_counts());
    $groups['count keymap.it'] = overwrites($images['keymap.it'], $layouts['keymap.it'],
        it_counts($images['keymap.it'], $layouts['keymap.it']));
    $groups['loop basic.mod'] = overwrites($images['basic.mod'], $layouts['basic.mod'], mod_loops());
    $groups['loop envelopes.xm'] = overwrites($images['envelopes.xm'], $layouts['envelopes.xm'], xm_loops());
    $groups['loop keymap.it'] = overwrites($images['keymap.it'], $layouts['keymap.it'], it_loops());
    $groups['itc keymap.it'] = it_compressed_cases($images['keymap.it'], $layouts['keymap.it']);
    foreach ($images as $name => $image) {
        $files = [];
        foreach ([1, 2, 3, 4, 5] as $seed) {
            $files["seed $seed, 16 header bytes"] = noisy($image, 1000 * $seed + strlen($name), 16, 1084);
            $files["seed $seed, 200 bytes"] = noisy($image, 2000 * $seed + strlen($name), 200, strlen($image));
        }
        $groups["noise $name"] = $files;
    }
    $groups['magic'] = magic_cases();
    $groups['format'] = format_cases();
    $groups['archive'] = archive_cases($images);
    $groups['nested'] = nested_cases($images);
    $groups['fault'] = fault_cases($images + ['short_orders.xm' => file_get_contents("$fixtures/short_orders.xm")]);
    $groups['mgt'] = mgt_cases();

    $corpus = [];
    foreach ($groups as $group => $files) {
        [$prefix, $source] = explode(' ', $group) + [1 => ''];
        $ext = $source === '' ? 'bin' : pathinfo($source, PATHINFO_EXTENSION);
        $base = $source === '' ? '' : pathinfo($source, PATHINFO_FILENAME) . '-';
        foreach ($files as $label => $bytes) {
            $slug = trim(preg_replace('/[^a-z0-9]+/', '-', strtolower($label)), '-');
            $corpus["$prefix-$base$slug.$ext"] = $bytes;
        }
    }
    return $corpus;
}

if (realpath($argv[0] ?? '') === __FILE__) {
    $dir = $argv[1] ?? '';
    if ($dir === '' || !is_dir($dir)) {
        fwrite(STDERR, "usage: php generate.php OUTPUT-FOLDER\n");
        exit(1);
    }
    $corpus = corpus(dirname(__DIR__) . '/fixtures');
    foreach ($corpus as $name => $bytes) {
        if (file_put_contents("$dir/$name", $bytes) !== strlen($bytes)) {
            fwrite(STDERR, "generate.php: cannot write $dir/$name\n");
            exit(1);
        }
    }
    echo count($corpus), " files\n";
}
