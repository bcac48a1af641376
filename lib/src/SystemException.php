<?php

declare(strict_types=1);

namespace Orvo;

/**
 * A file could not be read: missing, unreadable, not a regular file, outside open_basedir, or
 * memory ran out (-ORVO_ERROR_SYSTEM). $errno is the C library's errno the call left.
 */
final class SystemException extends Exception
{
    /** The C library's texts of the errno values a load meets, where the posix extension is absent. */
    private const REASONS = [
        1 => 'Operation not permitted', 2 => 'No such file or directory', 12 => 'Cannot allocate memory',
        13 => 'Permission denied', 20 => 'Not a directory', 21 => 'Is a directory',
        24 => 'Too many open files', 28 => 'No space left on device',
    ];

    public function __construct(string $message, int $code, public readonly int $errno)
    {
        parent::__construct($message, $code);
    }

    public static function withErrno(string $subject, int $code, int $errno, ?string $warning): self
    {
        $why = match (true) {
            $warning !== null => self::reason($warning),
            $errno !== 0 && function_exists('posix_strerror') => posix_strerror($errno) . " (errno $errno)",
            isset(self::REASONS[$errno]) => self::REASONS[$errno] . " (errno $errno)",
            $errno !== 0 => "errno $errno",
            default => 'system error',
        };
        return new self("$subject: $why", $code, $errno);
    }
}
