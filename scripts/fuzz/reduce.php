<?php

declare(strict_types=1);

/* The fuzzer's reducer: a crashing mutant cut down to the bytes that keep the fault. */

/** The offsets, within the shorter of the two, where $a and $b differ. */
function differing(string $a, string $b): array
{
    $n = min(strlen($a), strlen($b));
    return $n === 0 ? [] : array_values(array_filter(range(0, $n - 1), fn ($i) => $a[$i] !== $b[$i]));
}

/**
 * Reduces $bytes to what keeps $keeps true: the file cut shorter and shorter, then the bytes that
 * differ from the seed put back as the seed has them, in halves, quarters and so on (delta
 * debugging), then cut again. Stops at $until (a time).
 */
function reduce(string $seed, string $bytes, callable $keeps, float $until): string
{
    $cut = function (string $bytes) use ($keeps, $until): string {
        for ($chunk = intdiv(strlen($bytes), 2); $chunk >= 1 && microtime(true) < $until;) {
            $shorter = substr($bytes, 0, strlen($bytes) - $chunk);
            if ($keeps($shorter)) {
                $bytes = $shorter;
                $chunk = min($chunk, intdiv(strlen($bytes), 2));
            } else {
                $chunk = intdiv($chunk, 2);
            }
        }
        return $bytes;
    };
    $bytes = $cut($bytes);
    $diff = differing($seed, $bytes);
    $parts = 2;
    while ($diff !== [] && microtime(true) < $until) {
        $size = (int) ceil(count($diff) / $parts);
        $reverted = false;
        foreach (array_chunk($diff, max(1, $size)) as $chunk) {
            $candidate = $bytes;
            foreach ($chunk as $i) {
                $candidate[$i] = $seed[$i];
            }
            if ($keeps($candidate)) {
                $bytes = $candidate;
                $diff = array_values(array_diff($diff, $chunk));
                $parts = max($parts - 1, 2);
                $reverted = true;
                break;
            }
        }
        if (!$reverted) {
            if ($size <= 1) {
                break;
            }
            $parts = min($parts * 2, count($diff));
        }
    }
    return $cut($bytes);
}
