<?php
/*
 * Prints a module's patterns as the module's own tracker shows them, with the Orvo library
 * (Module::pattern()): one line a row, the channels side by side, each cell as note,
 * instrument, volume and effect (`C-2 01 .. C40` in ProTracker, `C-5 01 v64 A06` in Impulse
 * Tracker; dots where a field is empty).
 *
 *   php -d extension=modules/orvo.so examples/patterns.php [--channels FIRST-LAST] FILE [PATTERN...]
 *
 * With no pattern number it prints the pattern at the first position of the order list.
 * --channels limits the columns to channels FIRST to LAST (from 0), for modules too wide for the
 * terminal. The notation is the Orvo tracker-notation library's (lib/): ProTracker for MOD,
 * FastTracker 2 for XM and the formats without a tracker of their own, Scream Tracker 3 for S3M,
 * Impulse Tracker for IT, each with its octaves, its effect letters and its volume column. A
 * second effect that the volume column does not show follows in a fifth field.
 */

declare(strict_types=1);

require __DIR__ . '/require_extension.php';
require __DIR__ . '/../lib/autoload.php';

use Orvo\Module;

function fail(string $message): never
{
    fwrite(STDERR, "patterns: $message\n");
    exit(1);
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
try {
    $module = Module::open(array_shift($args));
} catch (Orvo\Exception $e) {
    fail($e->getMessage());
}
$info = $module->info();
if ($first >= $info->channels) {
    fail("the module has channels 0 to " . ($info->channels - 1));
}
$patterns = $args !== [] ? $args : [(string) ord($module->record(false)['mod']['xxo'][0] ?? "\0")];
foreach ($patterns as $i => $p) {
    if (!preg_match('/^\d+$/', $p) || (int) $p >= $info->patterns) {
        fail("no pattern $p: the module has patterns 0 to " . ($info->patterns - 1));
    }
    echo $i > 0 ? "\n" : '', $module->pattern((int) $p, $first, $last);
}
