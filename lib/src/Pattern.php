<?php

declare(strict_types=1);

namespace Orvo;

/** The patterns of a module record (orvo_get_module_data()) as the module's own tracker shows them. */
final class Pattern
{
    private const NO_EVENT = ['note' => 0, 'ins' => 0, 'vol' => 0, 'fxt' => 0, 'fxp' => 0, 'f2t' => 0, 'f2p' => 0];

    /**
     * The cells of pattern $pattern, channels $first to $last: one list of cells a row. A track
     * shorter than its pattern reads as empty past its end. Where any cell shows a second effect,
     * every cell gets the fifth field, `...` where it has none.
     * @return list<list<string>>
     */
    public static function cells(array $mod, int $pattern, int $first = 0, int $last = PHP_INT_MAX): array
    {
        $notation = Notation::forType($mod['type']);
        $channels = $first < $mod['chn'] ? range($first, min($last, $mod['chn'] - 1)) : [];
        $tracks = array_map(fn (int $c): array => $mod['xxt'][$mod['xxp'][$pattern]['index'][$c]]['events'] ?? [], $channels);
        $rows = [];
        $second = false;
        for ($row = 0; $row < $mod['xxp'][$pattern]['rows']; $row++) {
            $cells = [];
            foreach ($tracks as $events) {
                $event = $events[$row] ?? self::NO_EVENT;
                $cells[] = $notation->cell($event);
                $second = $second || $notation->secondEffect($event) !== null;
            }
            $rows[] = $cells;
        }
        if (!$second) {
            return $rows;
        }
        $fill = fn (string $cell): string => substr_count($cell, ' ') === 3 ? $cell . ' ...' : $cell;
        return array_map(fn (array $cells): array => array_map($fill, $cells), $rows);
    }

    /**
     * Pattern $pattern as text: a heading, a line naming the channels, then one line a row,
     * `row | cell | cell ...`, the cells padded to one width.
     */
    public static function text(array $mod, int $pattern, int $first = 0, int $last = PHP_INT_MAX): string
    {
        $rows = self::cells($mod, $pattern, $first, $last);
        $width = max(array_map('strlen', array_merge([Notation::forType($mod['type'])->cell(self::NO_EVENT)], ...$rows)));
        $channels = $first < $mod['chn'] ? range($first, min($last, $mod['chn'] - 1)) : [];
        $pad = fn (string $s): string => str_pad($s, $width);
        $lines = [sprintf('Pattern %d, %d rows', $pattern, $mod['xxp'][$pattern]['rows'])];
        $lines[] = rtrim('row | ' . implode(' | ', array_map(fn (int $c): string => $pad("channel $c"), $channels)));
        foreach ($rows as $row => $cells) {
            $lines[] = rtrim(sprintf('%3d | %s', $row, implode(' | ', array_map($pad, $cells))));
        }
        return implode("\n", $lines) . "\n";
    }
}
