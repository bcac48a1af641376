<?php

declare(strict_types=1);

/**
 * An event as trackers write it: note, instrument, volume, effect (`C-5 01 40 A0F`), with
 * dots where a field is empty. Notes are named as libxmp names them (note 61 is C-5);
 * instrument and volume are hexadecimal; the effect is libxmp's effect number as one digit
 * 0-9, A-Z (the ProTracker letters, which libxmp's numbers follow) and its parameter.
 */
function tracker_cell(array $event): string
{
    $note = $event['note'];
    $noteText = match (true) {
        $note === 0 => '...',
        $note === ORVO_KEY_OFF => '===',
        $note === ORVO_KEY_CUT => '^^^',
        $note === ORVO_KEY_FADE => '~~~',
        $note <= 120 => ['C-', 'C#', 'D-', 'D#', 'E-', 'F-', 'F#', 'G-', 'G#', 'A-', 'A#', 'B-'][($note - 1) % 12]
            . intdiv($note - 1, 12),
        default => sprintf('?%02X', $note),
    };
    $effect = $event['fxt'] === 0 && $event['fxp'] === 0
        ? '...'
        : ($event['fxt'] < 36 ? strtoupper(base_convert((string) $event['fxt'], 10, 36)) : '?') . sprintf('%02X', $event['fxp']);
    return $noteText
        . ' ' . ($event['ins'] > 0 ? sprintf('%02X', $event['ins']) : '..')
        . ' ' . ($event['vol'] > 0 ? sprintf('%02X', $event['vol'] - 1) : '..')
        . ' ' . $effect;
}

/**
 * The rows of pattern $pattern of a module record, each the list of its channels' cells.
 * A track shorter than its pattern reads as empty past its end.
 * @return list<list<string>>
 */
function pattern_cells(array $mod, int $pattern): array
{
    $empty = tracker_cell(['note' => 0, 'ins' => 0, 'vol' => 0, 'fxt' => 0, 'fxp' => 0]);
    $rows = $mod['xxp'][$pattern]['rows'];
    $tracks = array_map(fn(int $track): array => $mod['xxt'][$track]['events'], $mod['xxp'][$pattern]['index']);
    $cells = [];
    for ($row = 0; $row < $rows; $row++) {
        $cells[] = array_map(fn(array $events): string => isset($events[$row]) ? tracker_cell($events[$row]) : $empty, $tracks);
    }
    return $cells;
}
