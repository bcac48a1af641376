<?php

declare(strict_types=1);

/*
 * The fuzzer's mutations. A mutant is a function of three things only: the seed file's bytes, the
 * run's seed and the mutant's index, so any mutant of any run can be written again:
 *
 *   php scripts/fuzz/mutate.php SEED-FILE RUN-SEED INDEX > mutant.bin
 *
 * prints the mutations it made on stderr. Each mutant takes 1 to 8 mutations (rarely up to 32),
 * of these kinds:
 *   flip      one bit flipped anywhere
 *   header    a random byte in the first 1100 bytes, where the formats keep their headers
 *   boundary  a boundary value (0, 1, the sign edges, all ones, the old value +-1) written as an
 *             8-, 16- or 32-bit field, little- or big-endian, at any offset
 *   truncate  the file cut short
 *   duplicate a chunk of the file repeated, right after itself or elsewhere
 */

const ORVO_FUZZ_KINDS = ['flip', 'header', 'boundary', 'truncate', 'duplicate'];
/* A mutant never grows past this many bytes through duplicated chunks. */
const ORVO_FUZZ_MAX_SIZE = 4 << 20;

/** [mutant bytes, list of the mutations made, as "kind@offset..." strings]. */
function orvo_fuzz_mutant(string $seed, int $runSeed, int $index): array
{
    mt_srand(crc32("orvo fuzz $runSeed $index"));
    $bytes = $seed;
    $done = [];
    $count = mt_rand(1, 100) <= 90 ? mt_rand(1, 8) : mt_rand(9, 32);
    for ($n = 0; $n < $count; $n++) {
        // Truncation and duplication rarely, so that most mutants keep most of a module.
        $r = mt_rand(1, 100);
        $kind = match (true) {
            $r <= 30 => 'flip',
            $r <= 55 => 'header',
            $r <= 88 => 'boundary',
            $r <= 94 => 'truncate',
            default => 'duplicate',
        };
        $len = strlen($bytes);
        if ($len === 0) {
            break;
        }
        switch ($kind) {
            case 'flip':
                $at = mt_rand(0, $len - 1);
                $bytes[$at] = chr(ord($bytes[$at]) ^ (1 << mt_rand(0, 7)));
                $done[] = "flip@$at";
                break;
            case 'header':
                $at = mt_rand(0, min($len, 1100) - 1);
                $bytes[$at] = chr(mt_rand(0, 255));
                $done[] = "header@$at";
                break;
            case 'boundary':
                $width = [1, 2, 4][mt_rand(0, 2)];
                if ($len < $width) {
                    break;
                }
                $at = mt_rand(0, $len - $width);
                $big = mt_rand(0, 1) === 1;
                $old = orvo_fuzz_field($bytes, $at, $width, $big);
                $max = (1 << (8 * $width)) - 1;
                $sign = 1 << (8 * $width - 1);
                $values = [0, 1, 2, $sign - 1, $sign, $max, $max - 1, ($old + 1) & $max, ($old - 1) & $max, 0x40, 0x7f,
                    0x80, 0xff, 0x100];
                $value = $values[mt_rand(0, count($values) - 1)] & $max;
                $bytes = substr_replace($bytes, orvo_fuzz_pack($value, $width, $big), $at, $width);
                $done[] = "boundary$width" . ($big ? 'be' : 'le') . "@$at=$value";
                break;
            case 'truncate':
                // Mostly near the end, where a cut leaves the headers whole.
                $to = mt_rand(0, 1) === 1 ? mt_rand(0, $len - 1) : mt_rand(intdiv($len * 3, 4), $len - 1);
                $bytes = substr($bytes, 0, $to);
                $done[] = "truncate@$to";
                break;
            case 'duplicate':
                $size = min($len, [4, 16, 64, 256, 1024, 4096][mt_rand(0, 5)]);
                $from = mt_rand(0, $len - $size);
                $to = mt_rand(0, 1) === 1 ? $from + $size : mt_rand(0, $len);
                if ($len + $size <= ORVO_FUZZ_MAX_SIZE) {
                    $bytes = substr_replace($bytes, substr($bytes, $from, $size), $to, 0);
                    $done[] = "duplicate@$from+$size>$to";
                }
                break;
        }
    }
    return [$bytes, $done];
}

function orvo_fuzz_field(string $bytes, int $at, int $width, bool $big): int
{
    $field = substr($bytes, $at, $width);
    return match ($width) {
        1 => ord($field),
        2 => unpack($big ? 'n' : 'v', $field)[1],
        4 => unpack($big ? 'N' : 'V', $field)[1],
    };
}

function orvo_fuzz_pack(int $value, int $width, bool $big): string
{
    return match ($width) {
        1 => chr($value),
        2 => pack($big ? 'n' : 'v', $value),
        4 => pack($big ? 'N' : 'V', $value),
    };
}

if (realpath($_SERVER['SCRIPT_FILENAME'] ?? '') === __FILE__) {
    if ($argc !== 4) {
        fwrite(STDERR, "usage: php mutate.php SEED-FILE RUN-SEED INDEX > mutant\n");
        exit(2);
    }
    [$bytes, $done] = orvo_fuzz_mutant(file_get_contents($argv[1]), (int) $argv[2], (int) $argv[3]);
    fwrite(STDERR, implode(' ', $done) . "\n");
    echo $bytes;
}
