<?php

declare(strict_types=1);

namespace Orvo\Preview;

/** Whether the libxmp the extension runs on may take strangers' files. */
final class LibxmpVersion
{
    /** The first libxmp release whose loaders the crafted files of the wild no longer fault. */
    public const SAFE_FOR_UPLOADS = '4.6.2';

    /**
     * The libxmp the extension runs on, as the extension read it from the library at start-up, or
     * null from an orvo build that does not say.
     */
    public static function library(): ?string
    {
        return defined('ORVO_LIBXMP_VERSION') ? (string) constant('ORVO_LIBXMP_VERSION') : null;
    }

    /** Why this server takes no uploads, or null when it takes them. */
    public static function uploadsOffReason(PreviewConfig $config): ?string
    {
        if ($config->allowOldLibxmp) {
            return null;
        }
        $version = self::library();
        if ($version !== null && version_compare($version, self::SAFE_FOR_UPLOADS, '>=')) {
            return null;
        }
        $running = $version === null
            ? 'this server cannot tell which libxmp its orvo extension runs on'
            : "this server's orvo extension runs on libxmp $version";
        return "Uploads are off: $running, and libxmp releases before " . self::SAFE_FOR_UPLOADS
            . ' crash on some crafted files. Install libxmp ' . self::SAFE_FOR_UPLOADS
            . ' or newer (Debian 13 has it) to take uploads; the operator can take them anyway with'
            . ' ORVO_PREVIEW_ALLOW_OLD_LIBXMP=1. The modules listed here still play.';
    }
}
