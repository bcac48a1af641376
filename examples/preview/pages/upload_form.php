<?php

declare(strict_types=1);

function upload_form(PreviewConfig $config): void
{
    $limit = $config->effectiveUploadLimit();
    echo '<form class="upload" method="post" action="/upload" enctype="multipart/form-data">', "\n",
        '<input type="hidden" name="MAX_FILE_SIZE" value="', $limit, '">', "\n",
        '<label>Open a module of your own (up to ', h(format_bytes($limit)), '): ',
        '<input type="file" name="module" required></label>', "\n",
        '<button type="submit">Upload</button>', "\n",
        "</form>\n";
}
