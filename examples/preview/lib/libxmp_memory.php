<?php

declare(strict_types=1);

require_once __DIR__ . '/config.php';
require_once __DIR__ . '/http.php';
require_once __DIR__ . '/layout.php';

/**
 * What libxmp may hold for a module. orvo.memory_limit counts libxmp's memory, which PHP's
 * memory_limit does not; before a stranger's file loads it is lowered to the preview's bound
 * for one upload, so that a small file that unpacks or expands to hundreds of megabytes is
 * refused instead of growing the worker.
 */
function bound_upload_memory(PreviewConfig $config): void
{
    $current = libxmp_memory_limit();
    // An extension without the setting has nothing to lower; a lower setting stays.
    if ($current === false || ($current !== null && $current <= $config->uploadMemory)) {
        return;
    }
    ini_set('orvo.memory_limit', (string) $config->uploadMemory);
}

/** orvo.memory_limit in bytes: null when it is -1 (no limit), false when the extension has none. */
function libxmp_memory_limit(): int|null|false
{
    $value = ini_get('orvo.memory_limit');
    if ($value === false) {
        return false;
    }
    $bytes = ini_parse_quantity($value);
    return $bytes < 0 ? null : $bytes;
}

/**
 * Why a load failed, for the visitor. A load past orvo.memory_limit fails as a system error;
 * the other codes say the file is not a module libxmp plays.
 */
function load_refusal(int $code, int $unplayableStatus): HttpError
{
    $limit = libxmp_memory_limit();
    if ($code === -ORVO_ERROR_SYSTEM && is_int($limit)) {
        return new HttpError(413, 'the module needs more than the ' . format_bytes($limit)
            . ' of memory this server gives one module');
    }
    return new HttpError($unplayableStatus, 'not a module orvo can play (' . xmp_error_text($code) . ')');
}
