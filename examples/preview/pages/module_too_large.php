<?php

declare(strict_types=1);

require_once __DIR__ . '/../lib/http.php';
require_once __DIR__ . '/../lib/layout.php';
require_once __DIR__ . '/../lib/module_outline.php';

/**
 * In place of the pattern view and the sample list, when the module's complete record does
 * not fit: what is left out and why. The module still plays, and its instruments are listed.
 */
function module_too_large(array $mod): void
{
    echo '<section class="patterns" id="too-large">', "\n",
        '<h2>Patterns and samples</h2>', "\n",
        '<p class="note" role="status">', h(ucfirst(PATTERN_DATA_TOO_LARGE)), ': its ', $mod['pat'],
        ' patterns and ', $mod['smp'], ' samples are not listed, and only the first sub-song is known. ',
        'The module still plays.</p>', "\n",
        "</section>\n";
}
