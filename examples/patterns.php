<?php
/*
 * Prints a module's patterns in tracker notation, read through orvo_get_module_data(): one line a
 * row, the channels side by side, each cell as note, instrument, volume and effect
 * (`C-5 01 40 A0F`; `...`, `..` and `...` where a field is empty).
 *
 *   php -d extension=modules/orvo.so examples/patterns.php [--channels FIRST-LAST] FILE [PATTERN...]
 *
 * With no pattern number it prints the pattern at the first position of the order list.
 * --channels limits the columns to channels FIRST to LAST (from 0), for modules too wide for the
 * terminal. Notes are named as libxmp names them (event note 61 is C-5); instruments and volumes
 * are hexadecimal; the effect is libxmp's effect number as one digit 0-9, A-Z (the ProTracker and
 * FastTracker letters, which libxmp's numbers follow) and its parameter in hexadecimal. A second
 * effect, where the module has one, follows in a fifth field.
 */

declare(strict_types=1);

require __DIR__ . '/require_extension.php';

const NOTE_NAMES = ['C-', 'C#', 'D-', 'D#', 'E-', 'F-', 'F#', 'G-', 'G#', 'A-', 'A#', 'B-'];

function fail(string $message): never
{
    fwrite(STDERR, "patterns: $message\n");
    exit(1);
}

function note_text(int $note): string
{
    return match (true) {
        $note === 0 => '...',
        $note === ORVO_KEY_OFF => '===',
        $note === ORVO_KEY_CUT => '^^^',
        $note === ORVO_KEY_FADE => '~~~',
        $note > 0 && $note <= 120 => NOTE_NAMES[($note - 1) % 12] . intdiv($note - 1, 12),
        default => sprintf('?%02X', $note),
    };
}

/* An effect number as one base-36 digit, its parameter as two hex digits; "..." for none. */
function effect_text(int $type, int $param): string
{
    if ($type === 0 && $param === 0) {
        return '...';
    }
    $digit = $type < 36 ? strtoupper(base_convert((string) $type, 10, 36)) : '?';
    return sprintf('%s%02X', $digit, $param);
}

function cell(array $e, bool $second): string
{
    $text = sprintf('%s %s %s %s', note_text($e['note']),
        $e['ins'] > 0 ? sprintf('%02X', $e['ins']) : '..',
        $e['vol'] > 0 ? sprintf('%02X', $e['vol'] - 1) : '..',
        effect_text($e['fxt'], $e['fxp']));
    return $second ? $text . ' ' . effect_text($e['f2t'], $e['f2p']) : $text;
}

/* The rows of pattern $p, channels $first to $last, each line "row | cell | cell ...". */
function pattern_text(array $mod, int $p, int $first, int $last): string
{
    $pattern = $mod['xxp'][$p];
    $channels = range($first, min($last, $mod['chn'] - 1));
    $tracks = array_map(fn (int $c) => $mod['xxt'][$pattern['index'][$c]]['events'] ?? [], $channels);
    // A track may be shorter than its pattern: its missing rows read as empty.
    $event = fn (array $events, int $row) => $events[$row] ?? ['note' => 0, 'ins' => 0, 'vol' => 0, 'fxt' => 0, 'fxp' => 0, 'f2t' => 0, 'f2p' => 0];
    $second = false;
    foreach ($tracks as $events) {
        foreach ($events as $e) {
            $second = $second || $e['f2t'] !== 0 || $e['f2p'] !== 0;
        }
    }
    $width = strlen(cell($event([], 0), $second));
    $lines = [sprintf('Pattern %d, %d rows', $p, $pattern['rows'])];
    $lines[] = rtrim('row | ' . implode(' | ', array_map(fn (int $c) => str_pad("channel $c", $width), $channels)));
    for ($row = 0; $row < $pattern['rows']; $row++) {
        $cells = array_map(fn (array $events) => cell($event($events, $row), $second), $tracks);
        $lines[] = sprintf('%3d | %s', $row, implode(' | ', $cells));
    }
    return implode("\n", $lines) . "\n";
}

$args = array_slice($argv, 1);
$first = 0;
$last = PHP_INT_MAX;
if (($at = array_search('--channels', $args, true)) !== false) {
    if (!preg_match('/^(\d+)-(\d+)$/', $args[$at + 1] ?? '', $m) || (int) $m[1] > (int) $m[2]) {
        fail('--channels takes FIRST-LAST, e.g. 0-7');
    }
    [$first, $last] = [(int) $m[1], (int) $m[2]];
    array_splice($args, $at, 2);
}
if ($args === []) {
    fail('usage: patterns.php [--channels FIRST-LAST] FILE [PATTERN...]');
}
$file = array_shift($args);
if (!is_file($file) || !is_readable($file)) {
    fail("cannot read $file");
}
$h = orvo_create_context();
if (orvo_load_module($h, $file) !== 0) {
    fail("$file is not a module libxmp can load");
}
// Patterns need no sample data.
$mod = orvo_get_module_data($h, false)['mod'];
orvo_free_context($h);

if ($first >= $mod['chn']) {
    fail("the module has channels 0 to " . ($mod['chn'] - 1));
}
$patterns = $args !== [] ? $args : [(string) ord($mod['xxo'][0] ?? "\0")];
foreach ($patterns as $i => $p) {
    if (!preg_match('/^\d+$/', $p) || (int) $p >= $mod['pat']) {
        fail("no pattern $p: the module has patterns 0 to " . ($mod['pat'] - 1));
    }
    echo $i > 0 ? "\n" : '', pattern_text($mod, (int) $p, $first, $last);
}
