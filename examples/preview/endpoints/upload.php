<?php

declare(strict_types=1);

/**
 * POST /upload — takes one module file, read with the size cap, tested from memory and
 * checked by loading it from memory in a scratch context; keeps it in the private upload folder within the
 * folder's quota and redirects to its page. Anything else is answered with a page that
 * says why, and nothing of it is kept.
 */

require_once __DIR__ . '/../lib/config.php';
require_once __DIR__ . '/../lib/form_token.php';
require_once __DIR__ . '/../lib/http.php';
require_once __DIR__ . '/../lib/layout.php';
require_once __DIR__ . '/../lib/libxmp_memory.php';
require_once __DIR__ . '/../lib/libxmp_version.php';
require_once __DIR__ . '/../lib/player.php';
require_once __DIR__ . '/../lib/upload_client.php';
require_once __DIR__ . '/../lib/uploads.php';
require_once __DIR__ . '/../pages/upload_form.php';

function handle_upload(PreviewConfig $config): void
{
    try {
        $token = accept_upload($config);
    } catch (HttpError $refusal) {
        upload_refused($config, $refusal);
        return;
    }
    header('Location: /module?' . http_build_query(['upload' => $token]), true, 303);
}

/** @throws HttpError with the reason the upload is refused */
function accept_upload(PreviewConfig $config): string
{
    $offReason = uploads_off_reason($config);
    if ($offReason !== null) {
        throw new HttpError(503, $offReason);
    }
    $limit = $config->effectiveUploadLimit();
    $tooLarge = new HttpError(413, 'the file is larger than ' . format_bytes($limit));
    // A body over post_max_size, whether its Content-Length said so or it came chunked,
    // reaches PHP as an empty form; the form itself always sends its token.
    if ($_POST === [] && $_FILES === []) {
        throw str_starts_with((string) ($_SERVER['CONTENT_TYPE'] ?? ''), 'multipart/form-data')
            ? $tooLarge
            : HttpError::badRequest('send the upload form');
    }
    $store = UploadStore::open();
    if (!FormToken::isValid($store, $_POST['token'] ?? null)) {
        throw new HttpError(403, 'the form has expired or was sent from another site; reload the page and try again');
    }
    $noFile = HttpError::badRequest('choose one module file to upload');
    $file = $_FILES['module'] ?? null;
    if (!is_array($file) || !is_int($file['error'] ?? null) || !is_string($file['tmp_name'] ?? null)) {
        throw $noFile;
    }
    switch ($file['error']) {
        case UPLOAD_ERR_OK:
            break;
        case UPLOAD_ERR_INI_SIZE:
        case UPLOAD_ERR_FORM_SIZE:
            throw $tooLarge;
        case UPLOAD_ERR_NO_FILE:
            throw $noFile;
        default:
            throw new HttpError(500, 'the upload did not arrive whole; try again');
    }
    $bytes = is_uploaded_file($file['tmp_name']) ? read_capped($file['tmp_name'], $limit) : null;
    if ($bytes === null) {
        throw $tooLarge;
    }
    // Tested from memory, then loaded and exported once in a scratch context, within the render
    // budget and the memory libxmp may hold for it: a module libxmp recognises may still fail to
    // load, take too long or hold too much.
    test_upload($bytes);
    bound_upload_memory($config);
    ModulePlayer::fromBytes($bytes, $config->renderBudget, 415);
    return $store->keep($bytes, UploadQuota::of($config), upload_client($_SERVER['REMOTE_ADDR'] ?? null));
}

function upload_refused(PreviewConfig $config, HttpError $refusal): void
{
    send_error_status($refusal);
    $form = UploadForm::prepare($config);
    page_start('Upload refused');
    echo '<h1>Upload refused</h1>', "\n",
        '<p class="error" role="alert">', h(rtrim($refusal->getMessage(), '.')), '.</p>', "\n";
    $form->render();
    echo '<p><a href="/">Back to the list</a></p>', "\n";
    page_end();
}
