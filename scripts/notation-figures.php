<?php
/*
 * Per format, the share of non-empty cells of real modules whose note and effect (and whole cell)
 * the Orvo notation shows as the file holds them.
 *
 *   php -d extension=modules/orvo.so scripts/notation-figures.php [-v] [FILE|FOLDER...]
 *
 * Without arguments it reads the files of ORVO_REAL_MODULES and the MOD, XM, S3M and IT files
 * in the folders of ORVO_REAL_MODULE_DIRS (both colon-separated). -v lists the first differences of each file.
 */

declare(strict_types=1);

require dirname(__DIR__) . '/tests/notation_files.inc';

if (realpath($_SERVER['SCRIPT_FILENAME'] ?? '') === __FILE__) {
    $args = array_slice($argv, 1);
    $verbose = in_array('-v', $args, true);
    $files = notation_real_files(array_values(array_diff($args, ['-v'])));
    foreach (notation_figures($files, $verbose) as $format => $f) {
        printf("%-3s %2d files, %6d non-empty cells: note and effect %6.2f%%, whole cell %6.2f%%\n", $format, $f['files'],
            $f['cells'], 100 * $f['note_effect'] / max($f['cells'], 1), 100 * $f['whole'] / max($f['cells'], 1));
    }
}
