<?php

declare(strict_types=1);

require_once __DIR__ . '/../lib/http.php';
require_once __DIR__ . '/../lib/layout.php';
require_once __DIR__ . '/../lib/module_outline.php';

/**
 * In place of the pattern view and the sample list, when the module's complete record does
 * not fit: what is left out and why. The module still plays, and its instruments are listed.
 */
function module_too_large(array $mod, int $sequences): void
{
    $left = ['its ' . $mod['pat'] . ' pattern' . ($mod['pat'] === 1 ? ' is' : 's are') . ' not shown'];
    if ($mod['smp'] > 0) {
        $left[] = 'its ' . $mod['smp'] . ' sample' . ($mod['smp'] === 1 ? ' is' : 's are') . ' not listed';
    }
    if ($sequences > 1) {
        $left[] = 'only the first of its ' . $sequences . ' sub-songs can be chosen';
    }
    echo '<section class="patterns" id="too-large">', "\n",
        '<h2>Patterns and samples</h2>', "\n",
        '<p class="note" role="status">', h(ucfirst(PATTERN_DATA_TOO_LARGE)), ': ',
        h(implode('; ', $left)), '. The module still plays.</p>', "\n",
        "</section>\n";
}
