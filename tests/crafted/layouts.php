<?php

declare(strict_types=1);

/* Where the header fields of the project's fixture modules lie: each layout function reads one
 * fixture image and lists its fields as name => [offset, size], in file order. The generator cuts
 * and overwrites the images at these places. */

require_once __DIR__ . '/bytes.php';

/** ProTracker M.K.: title, 31 sample headers, song length, restart, orders, magic, patterns. */
function mod_layout(string $mod): array
{
    $f = ['title' => [0, 20]];
    for ($i = 0; $i < 31; $i++) {
        $at = 20 + 30 * $i;
        foreach (['name' => 22, 'length' => 2, 'finetune' => 1, 'volume' => 1, 'loop start' => 2,
            'loop length' => 2] as $field => $size) {
            $f["sample $i $field"] = [$at, $size];
            $at += $size;
        }
    }
    $f['song length'] = [950, 1];
    $f['restart'] = [951, 1];
    $f['orders'] = [952, 128];
    $f['magic'] = [1080, 4];
    $patterns = max(array_map('ord', str_split(substr($mod, 952, 128)))) + 1;
    $f['patterns'] = [1084, 1024 * $patterns];
    $f['sample data'] = [1084 + 1024 * $patterns, strlen($mod) - 1084 - 1024 * $patterns];
    return $f;
}

/** FastTracker 2 XM: module header, every pattern header, every instrument and sample header. */
function xm_layout(string $xm): array
{
    $f = [];
    $at = 0;
    foreach (['id' => 17, 'title' => 20, 'eof mark' => 1, 'tracker' => 20, 'version' => 2, 'header size' => 4,
        'song length' => 2, 'restart' => 2, 'channels' => 2, 'patterns' => 2, 'instruments' => 2,
        'flags' => 2, 'speed' => 2, 'bpm' => 2, 'orders' => 256] as $field => $size) {
        $f[$field] = [$at, $size];
        $at += $size;
    }
    $at = 60 + read_le32($xm, 60);
    for ($p = 0, $n = read_le16($xm, 70); $p < $n; $p++) {
        $f["pattern $p header size"] = [$at, 4];
        $f["pattern $p packing"] = [$at + 4, 1];
        $f["pattern $p rows"] = [$at + 5, 2];
        $f["pattern $p data size"] = [$at + 7, 2];
        $f["pattern $p data"] = [$at + 9, read_le16($xm, $at + 7)];
        $at += 9 + read_le16($xm, $at + 7);
    }
    for ($i = 0, $n = read_le16($xm, 72); $i < $n; $i++) {
        $size = read_le32($xm, $at);
        $samples = read_le16($xm, $at + 27);
        $start = $at;
        foreach (['size' => 4, 'name' => 22, 'type' => 1, 'samples' => 2, 'sample header size' => 4,
            'note map' => 96, 'volume points' => 48, 'pan points' => 48, 'volume point count' => 1,
            'pan point count' => 1, 'volume sustain' => 1, 'volume loop start' => 1, 'volume loop end' => 1,
            'pan sustain' => 1, 'pan loop start' => 1, 'pan loop end' => 1, 'volume flags' => 1,
            'pan flags' => 1, 'vibrato' => 4, 'fadeout' => 2] as $field => $fsize) {
            if ($at + $fsize > $start + $size) {
                break;
            }
            $f["instrument $i $field"] = [$at, $fsize];
            $at += $fsize;
        }
        $at = $start + $size;
        $lengths = [];
        for ($s = 0; $s < $samples; $s++) {
            foreach (['length' => 4, 'loop start' => 4, 'loop length' => 4, 'volume' => 1, 'finetune' => 1,
                'type' => 1, 'pan' => 1, 'relative note' => 1, 'reserved' => 1, 'name' => 22] as $field => $fsize) {
                $f["instrument $i sample $s $field"] = [$at, $fsize];
                $at += $fsize;
            }
            $lengths[$s] = read_le32($xm, $at - 40);
        }
        foreach ($lengths as $s => $len) {
            $f["instrument $i sample $s data"] = [$at, $len];
            $at += $len;
        }
    }
    return $f;
}

/** Impulse Tracker IT: module header, order and offset tables, instruments, sample headers,
 * patterns and sample data, each at the offset its table gives. */
function it_layout(string $it): array
{
    $f = [];
    $at = 0;
    foreach (['id' => 4, 'title' => 26, 'highlight' => 2, 'order count' => 2, 'instrument count' => 2,
        'sample count' => 2, 'pattern count' => 2, 'created with' => 2, 'compatible with' => 2, 'flags' => 2,
        'special' => 2, 'global volume' => 1, 'mix volume' => 1, 'speed' => 1, 'tempo' => 1, 'separation' => 1,
        'pitch wheel depth' => 1, 'message length' => 2, 'message offset' => 4, 'reserved' => 4,
        'channel pan' => 64, 'channel volume' => 64] as $field => $size) {
        $f[$field] = [$at, $size];
        $at += $size;
    }
    [$orders, $ins, $smp, $pat] = array_map(fn(int $o): int => read_le16($it, $o), [32, 34, 36, 38]);
    $f['orders'] = [$at, $orders];
    $at += $orders;
    $tables = [];
    foreach (['instrument' => $ins, 'sample' => $smp, 'pattern' => $pat] as $kind => $n) {
        $f["$kind offsets"] = [$at, 4 * $n];
        $tables[$kind] = $n > 0 ? array_values(unpack("V$n", $it, $at)) : [];
        $at += 4 * $n;
    }
    $f['message'] = [read_le32($it, 56), read_le16($it, 54)];
    foreach ($tables['instrument'] as $i => $o) {
        foreach (['id' => 4, 'file name' => 13, 'new note action' => 1, 'duplicate check' => 1,
            'duplicate action' => 1, 'fadeout' => 2, 'pitch-pan separation' => 1, 'pitch-pan centre' => 1,
            'global volume' => 1, 'default pan' => 1, 'random volume' => 1, 'random pan' => 1,
            'tracker version' => 2, 'sample count' => 1, 'reserved' => 1, 'name' => 26, 'filter cutoff' => 1,
            'filter resonance' => 1, 'midi' => 4, 'keyboard' => 240] as $field => $size) {
            $f["instrument $i $field"] = [$o, $size];
            $o += $size;
        }
        foreach (['volume', 'pan', 'pitch'] as $env) {
            foreach (['flags' => 1, 'node count' => 1, 'loop start' => 1, 'loop end' => 1, 'sustain start' => 1,
                'sustain end' => 1, 'nodes' => 75, 'pad' => 1] as $field => $size) {
                $f["instrument $i $env envelope $field"] = [$o, $size];
                $o += $size;
            }
        }
    }
    foreach ($tables['sample'] as $s => $o) {
        foreach (['id' => 4, 'file name' => 13, 'global volume' => 1, 'flags' => 1, 'volume' => 1, 'name' => 26,
            'convert' => 1, 'default pan' => 1, 'length' => 4, 'loop start' => 4, 'loop end' => 4, 'c5 speed' => 4,
            'sustain start' => 4, 'sustain end' => 4, 'data offset' => 4, 'vibrato' => 4] as $field => $size) {
            $f["sample $s $field"] = [$o, $size];
            $o += $size;
        }
    }
    foreach ($tables['pattern'] as $p => $o) {
        $f["pattern $p data size"] = [$o, 2];
        $f["pattern $p rows"] = [$o + 2, 2];
        $f["pattern $p data"] = [$o + 8, read_le16($it, $o)];
    }
    foreach ($tables['sample'] as $s => $o) {
        $bytes = read_le32($it, $o + 48) * ((ord($it[$o + 18]) & 0x02) ? 2 : 1);
        $f["sample $s data"] = [read_le32($it, $o + 72), $bytes];
    }
    uasort($f, fn(array $a, array $b): int => $a[0] <=> $b[0]);
    return $f;
}
