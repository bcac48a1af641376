<?php

declare(strict_types=1);

/* Containers that libxmp's depackers open: real archives of a module (gzip, zip, LHA, and bzip2
 * and xz through their command-line tools), and the magic bytes that send a file to each depacker
 * or outside program, to be followed by garbage. */

require_once __DIR__ . '/bytes.php';

function gzip_of(string $data): string
{
    return gzencode($data, 9);
}

/** A zip archive of one file, stored or deflated. */
function zip_of(string $name, string $data, bool $deflate = true): string
{
    $packed = $deflate ? gzdeflate($data, 9) : $data;
    $crc = crc32($data);
    $common = le16(20) . le16(0) . le16($deflate ? 8 : 0) . le16(0) . le16(0x21)   // version, flags, method, time, date
        . le32($crc) . le32(strlen($packed)) . le32(strlen($data)) . le16(strlen($name));
    $local = 'PK' . "\x03\x04" . $common . le16(0) . $name . $packed;
    $central = 'PK' . "\x01\x02" . le16(20) . $common . le16(0) . le16(0) . le16(0) . le16(0) . le32(0)
        . le32(0) . $name;
    return $local . $central . 'PK' . "\x05\x06" . le16(0) . le16(0) . le16(1) . le16(1)
        . le32(strlen($central)) . le32(strlen($local)) . le16(0);
}

/** CRC-16 as LHA computes it (polynomial 0xA001, reflected, from 0). */
function crc16_lha(string $data): int
{
    $crc = 0;
    foreach (unpack('C*', $data) as $byte) {
        $crc ^= $byte;
        for ($i = 0; $i < 8; $i++) {
            $crc = ($crc & 1) ? ($crc >> 1) ^ 0xa001 : $crc >> 1;
        }
    }
    return $crc;
}

/** An LHA archive (level-0 header) holding one file stored with method -lh0-. */
function lha_of(string $name, string $data): string
{
    $body = '-lh0-' . le32(strlen($data)) . le32(strlen($data)) . le32(0x5a210000) . "\x20\x00"
        . chr(strlen($name)) . $name . le16(crc16_lha($data));
    $sum = array_sum(unpack('C*', $body)) & 0xff;
    return chr(strlen($body)) . chr($sum) . $body . $data . "\0";
}

/** $data through a compressor on PATH ("bzip2", "xz"), or null when it is not installed. xz streams
 * carry a CRC32 and a 1 MiB dictionary, which every libxmp release's xz decoder accepts. */
function piped_through(string $tool, string $data): ?string
{
    $args = $tool === 'xz' ? ['xz', '-c', '--lzma2=preset=6,dict=1MiB', '--check=crc32'] : [$tool, '-c', '-9'];
    $proc = proc_open($args, [['pipe', 'r'], ['pipe', 'w'], ['file', '/dev/null', 'w']], $pipes);
    if (!is_resource($proc)) {
        return null;
    }
    fwrite($pipes[0], $data);
    fclose($pipes[0]);
    $out = stream_get_contents($pipes[1]);
    fclose($pipes[1]);
    return proc_close($proc) === 0 && $out !== '' ? $out : null;
}

/**
 * The first bytes that select each of libxmp's depackers (4.5.0 to 4.7.x; ice only from 4.7),
 * outside programs (RAR: unrar, MO3: unmo3), and one ProWizard format (ProRunner 2, whose loader
 * converts through a temporary file even from memory). Garbage follows them in the corpus.
 */
function depacker_magic(): array
{
    return [
        'zip' => 'PK' . "\x03\x04",
        'zip-spanned' => 'PK00PK' . "\x03\x04",
        'lha' => "\x40\x00-lh5-",
        'gzip' => "\x1f\x8b\x08\x00",
        'compress' => "\x1f\x9d\x90",
        'bzip2' => 'BZh91AY&SY',
        'xz' => "\xfd7zXZ\x00\x00\x04",
        'powerpacker' => 'PP20' . "\x09\x0a\x0a\x0a",
        'xpk-sqsh' => 'XPKF' . be32(0x400) . 'SQSH',
        'arc' => "\x1a\x08module.mod\x00",
        'arcfs' => "Archive\x00",
        'mmcmp' => 'ziRCONia' . le16(14),
        'ice' => 'ICE!' . be32(0x200) . be32(0x2000),
        'lzx' => 'LZX' . "\x00",
        's404' => 'S404' . be32(0x2000) . be32(0x200),
        'muse' => 'MUSE' . be32(0xdeadbeaf),
        'rar' => "Rar!\x1a\x07\x00",
        'mo3' => "MO3\x05",
        'prorunner2' => 'SNT!',
    ];
}

/**
 * Where the loaders of other formats look for their signature: [format => [offset, bytes]]. A
 * file of garbage carrying one of them reaches that format's loader.
 */
function loader_magic(): array
{
    return [
        's3m' => [28, "\x1a\x10\x00\x00" . str_repeat("\0", 12) . 'SCRM'],
        'stm' => [20, "!Scream!\x1a\x02"],
        'stx' => [20, '!Scream!'],
        'mtm' => [0, "MTM\x10"],
        '669' => [0, 'if'],
        'okt' => [0, 'OKTASONGCMOD'],
        'mmd0' => [0, 'MMD0'],
        'mmd1' => [0, 'MMD1'],
        'mmd3' => [0, 'MMD3'],
        'med2' => [0, "MED\x02"],
        'med4' => [0, "MED\x04"],
        'dbm' => [0, 'DBM0'],
        'far' => [0, "FAR\xfe"],
        'ptm' => [44, 'PTMF'],
        'psm' => [0, 'PSM '],
        'masi' => [0, "PSM\xfe"],
        'ult' => [0, 'MAS_UTrack_V004'],
        'amf' => [0, "AMF\x0e"],
        'asylum' => [0, "ASYLUM Music Format V1.0\x00"],
        'imf' => [60, 'IM10'],
        'mdl' => [0, "DMDL\x11"],
        'gdm' => [0, "GDM\xfe"],
        'rtm' => [0, 'RTMM '],
        'dt' => [0, 'D.T.'],
        'emod' => [0, "FORM\x00\x00\x10\x00EMODEMIC"],
        'dsmi-riff' => [0, "RIFF\x00\x00\x10\x00DSMF"],
        'galaxy' => [0, "RIFF\x00\x00\x10\x00AM  "],
        'umx' => [0, "\xc1\x83\x2a\x9e"],
        'abk' => [0, 'AmBk'],
        'liquid' => [0, 'Liquid Module:'],
        'fnk' => [0, 'Funk'],
        'sym' => [0, "SymM\x00\x00\x00\x01"],
        'arch' => [0, "MUSX\x00\x00\x10\x00"],
        'xm' => [0, 'Extended Module: '],
        'it' => [0, 'IMPM'],
        'mod-flt8' => [1080, 'FLT8'],
        'mod-6chn' => [1080, '6CHN'],
        'hmn' => [1080, 'FEST'],
        'ice' => [1464, 'MTN' . "\x00"],
    ];
}
