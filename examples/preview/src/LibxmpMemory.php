<?php

declare(strict_types=1);

namespace Orvo\Preview;

/**
 * What libxmp may hold for a module. orvo.memory_limit counts libxmp's memory, which PHP's
 * memory_limit does not; before a stranger's file loads it is lowered to the preview's bound
 * for one upload, so that a small file that unpacks or expands to hundreds of megabytes is
 * refused instead of growing the worker.
 */
final class LibxmpMemory
{
    /** Sets orvo.memory_limit for the request to the preview's own setting, when there is one. */
    public static function apply(PreviewConfig $config): void
    {
        if ($config->libxmpMemory !== null && self::limit() !== false) {
            ini_set('orvo.memory_limit', (string) $config->libxmpMemory);
        }
    }

    public static function boundUpload(PreviewConfig $config): void
    {
        $current = self::limit();
        // An extension without the setting has nothing to lower; a lower setting stays.
        if ($current === false || ($current !== null && $current <= $config->uploadMemory)) {
            return;
        }
        ini_set('orvo.memory_limit', (string) $config->uploadMemory);
    }

    /** orvo.memory_limit in bytes: null when it is -1 (no limit), false when the extension has none. */
    public static function limit(): int|null|false
    {
        $value = ini_get('orvo.memory_limit');
        if ($value === false) {
            return false;
        }
        $bytes = ini_parse_quantity($value);
        return $bytes < 0 ? null : $bytes;
    }
}
