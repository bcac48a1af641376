--TEST--
Real modules (ORVO_REAL_MODULES, and every MOD, XM, S3M and IT file in the folders of ORVO_REAL_MODULE_DIRS): at least 99% of non-empty cells of each format show the note and the effect as the file's pattern bytes hold them
--EXTENSIONS--
orvo
--SKIPIF--
<?php
if ((string) getenv('ORVO_REAL_MODULES') === '' && (string) getenv('ORVO_REAL_MODULE_DIRS') === '') {
    die('skip neither ORVO_REAL_MODULES nor ORVO_REAL_MODULE_DIRS is set: point them at real modules, e.g. from Debian\'s tecnoballz-data');
}
?>
--FILE--
<?php
declare(strict_types=1);

require __DIR__ . '/notation_files.inc';

$files = notation_real_files([]);
$figures = notation_figures($files, false);
$short = [];
foreach ($figures as $format => $f) {
    if ($f['cells'] === 0 || $f['note_effect'] < 0.99 * $f['cells']) {
        $short[] = sprintf('%s: %d of %d cells', $format, $f['note_effect'], $f['cells']);
    }
}
echo count($files) > 0 ? 'modules read' : 'no modules found', "; formats below 99%: ", $short === [] ? 'none' : implode(', ', $short), "\n";
?>
--EXPECT--
modules read; formats below 99%: none
