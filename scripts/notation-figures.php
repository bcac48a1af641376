<?php
/*
 * Per format, the share of non-empty cells of real modules whose note and effect (and whole cell)
 * the Orvo notation shows as the file holds them.
 *
 *   php -d extension=modules/orvo.so scripts/notation-figures.php [-v] [FILE|FOLDER...]
 *
 * Without arguments it reads the files of ORVO_REAL_MODULES (colon-separated) and the MOD, XM,
 * S3M and IT files under ORVO_REAL_MODULE_DIR. -v lists the first differences of each file.
 */

declare(strict_types=1);

require dirname(__DIR__) . '/tests/notation_files.inc';

/** The module files named by $args, or by the environment when there are none. */
function notation_real_files(array $args): array
{
    if ($args === []) {
        $args = array_filter(explode(':', (string) getenv('ORVO_REAL_MODULES')));
        if ((string) getenv('ORVO_REAL_MODULE_DIR') !== '') {
            $args[] = (string) getenv('ORVO_REAL_MODULE_DIR');
        }
    }
    $files = [];
    foreach ($args as $arg) {
        if (!is_dir($arg)) {
            $files[] = $arg;
            continue;
        }
        foreach (new RecursiveIteratorIterator(new RecursiveDirectoryIterator($arg, FilesystemIterator::SKIP_DOTS)) as $f) {
            if (preg_match('/\.(mod|xm|s3m|it)$/i', $f->getFilename())) {
                $files[] = $f->getPathname();
            }
        }
    }
    $files = array_unique(array_map('realpath', array_filter($files, 'is_file')));
    sort($files);
    return array_values(array_filter($files, fn (string $f): bool => notation_format((string) file_get_contents($f, false, null, 0, 1084)) !== null));
}

/** @return array<string, array{files: int, cells: int, note_effect: int, whole: int}> */
function notation_figures(array $files, bool $verbose): array
{
    $figures = [];
    foreach ($files as $file) {
        $r = notation_compare($file);
        $f = &$figures[$r['format']];
        $f ??= ['files' => 0, 'cells' => 0, 'note_effect' => 0, 'whole' => 0];
        $f['files']++;
        foreach (['cells', 'note_effect', 'whole'] as $k) {
            $f[$k] += $r[$k];
        }
        unset($f);
        if ($verbose) {
            foreach ($r['misses'] as $miss) {
                echo "  $miss\n";
            }
        }
    }
    ksort($figures);
    return $figures;
}

if (realpath($_SERVER['SCRIPT_FILENAME'] ?? '') === __FILE__) {
    $args = array_slice($argv, 1);
    $verbose = in_array('-v', $args, true);
    $files = notation_real_files(array_values(array_diff($args, ['-v'])));
    foreach (notation_figures($files, $verbose) as $format => $f) {
        printf("%-3s %2d files, %6d non-empty cells: note and effect %6.2f%%, whole cell %6.2f%%\n", $format, $f['files'],
            $f['cells'], 100 * $f['note_effect'] / max($f['cells'], 1), 100 * $f['whole'] / max($f['cells'], 1));
    }
}
