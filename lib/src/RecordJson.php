<?php

declare(strict_types=1);

namespace Orvo;

/** A module record as JSON: its binary fields ("md5", "xxo", "data") base64-encoded, all else as it is. */
final class RecordJson
{
    public const BINARY_KEYS = ['md5', 'xxo', 'data'];

    /** @param array<string, mixed> $record */
    public static function encode(array $record): string
    {
        return json_encode(self::jsonable($record), JSON_PRETTY_PRINT | JSON_INVALID_UTF8_SUBSTITUTE | JSON_THROW_ON_ERROR);
    }

    /** @param array<mixed> $a */
    private static function jsonable(array $a): array
    {
        foreach ($a as $k => $v) {
            if (is_array($v)) {
                $a[$k] = self::jsonable($v);
            } elseif (is_string($v) && in_array($k, self::BINARY_KEYS, true)) {
                $a[$k] = base64_encode($v);
            }
        }
        return $a;
    }
}
