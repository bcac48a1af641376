<?php
/* Included first by each example: without the orvo extension loaded, says how to load it and
 * stops, rather than failing at the first orvo_ call with "Call to undefined function". */

declare(strict_types=1);

if (!extension_loaded('orvo')) {
    $built = dirname(__DIR__) . '/modules/orvo.so';
    $script = $_SERVER['argv'][0] ?? 'script.php';
    fwrite(STDERR, "The orvo extension is not loaded. Load it for one run with\n"
        . '  php -d extension=' . (is_file($built) ? $built : '/path/to/orvo.so') . " $script ...\n"
        . (is_file($built) ? '' : "after building it (bash scripts/demo.sh builds modules/orvo.so),\n")
        . "or install it (make install) and add the line extension=orvo to php.ini.\n");
    exit(1);
}
