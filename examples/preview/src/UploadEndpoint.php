<?php

declare(strict_types=1);

namespace Orvo\Preview;

use Orvo\Exception;
use Orvo\Module;

/**
 * POST /upload — takes one module file, read with the size cap, tested from memory and
 * checked by loading it from memory in a scratch context; keeps it in the private upload folder within the
 * folder's quota and redirects to its page. Anything else is answered with a page that
 * says why, and nothing of it is kept.
 */
final class UploadEndpoint
{
    public static function handle(PreviewConfig $config): void
    {
        try {
            $token = self::accept($config);
        } catch (HttpError $refusal) {
            self::refused($config, $refusal);
            return;
        }
        header('Location: /module?' . http_build_query(['upload' => $token]), true, 303);
    }

    /** @throws HttpError with the reason the upload is refused */
    private static function accept(PreviewConfig $config): string
    {
        $offReason = LibxmpVersion::uploadsOffReason($config);
        if ($offReason !== null) {
            throw new HttpError(503, $offReason);
        }
        $limit = $config->effectiveUploadLimit();
        $tooLarge = new HttpError(413, 'the file is larger than ' . Layout::formatBytes($limit));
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
        try {
            // A file over the cap is refused as too large, never cut and then found damaged.
            $bytes = is_uploaded_file($file['tmp_name']) ? Module::readCapped($file['tmp_name'], $limit) : null;
        } catch (Exception) {
            $bytes = null;
        }
        if ($bytes === null) {
            throw $tooLarge;
        }
        // Tested from memory, then loaded and exported once in a scratch context, within the render
        // budget and the memory libxmp may hold for it: a module libxmp recognises may still fail to
        // load, take too long or hold too much.
        self::testUpload($bytes);
        LibxmpMemory::boundUpload($config);
        ModulePlayer::fromBytes($bytes, $config->renderBudget, 415);
        return $store->keep($bytes, UploadQuota::of($config), UploadClient::of($_SERVER['REMOTE_ADDR'] ?? null));
    }

    private static function refused(PreviewConfig $config, HttpError $refusal): void
    {
        Http::sendErrorStatus($refusal);
        $form = UploadForm::prepare($config);
        Layout::pageStart('Upload refused');
        echo '<h1>Upload refused</h1>', "\n",
            '<p class="error" role="alert">', Http::h(rtrim($refusal->getMessage(), '.')), '.</p>', "\n";
        $form->render();
        echo '<p><a href="/">Back to the list</a></p>', "\n";
        Layout::pageEnd();
    }

    /**
     * Tests an upload's bytes from memory for a module format libxmp reads, before anything loads
     * it: no depacker runs and nothing is written. Gives libxmp's test result (title and format).
     * @return array{name: string, type: string}
     * @throws HttpError 415 when libxmp recognises no module in the bytes
     */
    private static function testUpload(string $bytes): array
    {
        $test = orvo_test_module_from_memory($bytes);
        if (is_int($test)) {
            throw new HttpError(415, 'not a module orvo can play (' . Refusal::text($test) . ')');
        }
        return $test;
    }
}
