<?php

declare(strict_types=1);

/**
 * POST /upload — takes one module file, keeps it in the private upload folder when
 * libxmp recognises it and redirects to its page; anything else is deleted at once and
 * answered with a page that says why.
 */

require_once __DIR__ . '/../lib/config.php';
require_once __DIR__ . '/../lib/http.php';
require_once __DIR__ . '/../lib/layout.php';
require_once __DIR__ . '/../lib/player.php';
require_once __DIR__ . '/../lib/uploads.php';
require_once __DIR__ . '/../pages/upload_form.php';

function handle_upload(PreviewConfig $config): void
{
    $store = UploadStore::open();
    $store->sweep($config->uploadTtl);
    $limit = $config->effectiveUploadLimit();
    $tooLarge = 'the file is larger than ' . format_bytes($limit);

    // A body over post_max_size reaches PHP as an empty form.
    if ((int) ($_SERVER['CONTENT_LENGTH'] ?? 0) > ini_parse_quantity((string) ini_get('post_max_size'))) {
        upload_refused($config, 413, $tooLarge);
        return;
    }
    $file = $_FILES['module'] ?? null;
    if (!is_array($file) || !is_int($file['error'] ?? null)) {
        upload_refused($config, 400, 'choose one module file to upload');
        return;
    }
    switch ($file['error']) {
        case UPLOAD_ERR_OK:
            break;
        case UPLOAD_ERR_INI_SIZE:
        case UPLOAD_ERR_FORM_SIZE:
            upload_refused($config, 413, $tooLarge);
            return;
        case UPLOAD_ERR_NO_FILE:
            upload_refused($config, 400, 'choose one module file to upload');
            return;
        default:
            upload_refused($config, 500, 'the upload did not arrive whole; try again');
            return;
    }
    if ($file['size'] > $limit) {
        upload_refused($config, 413, $tooLarge);
        return;
    }

    $token = $store->keep($file['tmp_name']);
    $result = orvo_test_module((string) $store->pathOf($token));
    if (is_int($result)) {
        $store->remove($token);
        upload_refused($config, 415, 'this file is not a module orvo can play (' . xmp_error_text($result) . ')');
        return;
    }
    header('Location: /module?' . http_build_query(['upload' => $token]), true, 303);
}

function upload_refused(PreviewConfig $config, int $status, string $reason): void
{
    http_response_code($status);
    page_start('Upload refused');
    echo '<h1>Upload refused</h1>', "\n",
        '<p class="error" role="alert">', h($reason), '.</p>', "\n";
    upload_form($config);
    echo '<p><a href="/">Back to the list</a></p>', "\n";
    page_end();
}
