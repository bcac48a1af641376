<?php

declare(strict_types=1);

/** The first libxmp release whose loaders the crafted files of the wild no longer fault. */
const LIBXMP_SAFE_FOR_UPLOADS = '4.6.2';

/**
 * The libxmp the extension runs on, as the extension read it from the library at start-up, or
 * null from an orvo build that does not say.
 */
function libxmp_library_version(): ?string
{
    return defined('ORVO_LIBXMP_VERSION') ? (string) constant('ORVO_LIBXMP_VERSION') : null;
}

/** Why this server takes no uploads, or null when it takes them. */
function uploads_off_reason(PreviewConfig $config): ?string
{
    if ($config->allowOldLibxmp) {
        return null;
    }
    $version = libxmp_library_version();
    if ($version !== null && version_compare($version, LIBXMP_SAFE_FOR_UPLOADS, '>=')) {
        return null;
    }
    $running = $version === null
        ? 'this server cannot tell which libxmp its orvo extension runs on'
        : "this server's orvo extension runs on libxmp $version";
    return "Uploads are off: $running, and libxmp releases before " . LIBXMP_SAFE_FOR_UPLOADS
        . ' crash on some crafted files. Install libxmp ' . LIBXMP_SAFE_FOR_UPLOADS
        . ' or newer (Debian 13 has it) to take uploads; the operator can take them anyway with'
        . ' ORVO_PREVIEW_ALLOW_OLD_LIBXMP=1. The modules listed here still play.';
}
