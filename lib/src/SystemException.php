<?php

declare(strict_types=1);

namespace Orvo;

/**
 * A file could not be read: missing, unreadable, not a regular file, outside open_basedir, or
 * memory ran out (-ORVO_ERROR_SYSTEM). $errno is the C library's errno the call left.
 */
final class SystemException extends Exception
{
    public function __construct(string $message, int $code, public readonly int $errno)
    {
        parent::__construct($message, $code);
    }

    public static function withErrno(string $subject, int $code, int $errno, ?string $warning): self
    {
        $why = match (true) {
            $warning !== null => self::reason($warning),
            $errno !== 0 && function_exists('posix_strerror') => posix_strerror($errno) . " (errno $errno)",
            $errno !== 0 => "errno $errno",
            default => 'system error',
        };
        return new self("$subject: $why", $code, $errno);
    }
}
