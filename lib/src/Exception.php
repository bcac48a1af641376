<?php

declare(strict_types=1);

namespace Orvo;

/**
 * What the library throws when libxmp refuses a module or a call. getCode() is libxmp's negative
 * code (-ORVO_ERROR_FORMAT, ...), or 0 where the library refused before calling libxmp.
 */
abstract class Exception extends \RuntimeException
{
    /**
     * The exception for libxmp's code $code, returned by a call on $subject (a path, "the
     * module"); $warning is the warning the call raised, if any.
     */
    public static function fromCode(int $code, string $subject, ?string $warning = null): self
    {
        return match ($code) {
            -ORVO_ERROR_FORMAT => new NotAModuleException("$subject is not in a format libxmp can play", $code),
            -ORVO_ERROR_LOAD => new DamagedModuleException("$subject is damaged or truncated", $code),
            -ORVO_ERROR_DEPACK => new DamagedModuleException("$subject is packed and could not be unpacked", $code),
            -ORVO_ERROR_SYSTEM => $warning !== null && str_contains($warning, 'orvo.memory_limit')
                ? new MemoryLimitException("$subject does not fit in orvo.memory_limit: " . self::reason($warning), $code)
                : SystemException::withErrno($subject, $code, orvo_syserrno(), $warning),
            -ORVO_ERROR_INTERNAL => new PlayerException("libxmp could not set itself up for $subject (out of memory)", $code),
            -ORVO_ERROR_INVALID => new PlayerException("a value is out of range for $subject", $code),
            -ORVO_ERROR_STATE => new PlayerException("$subject is not in the state this call needs", $code),
            default => new PlayerException("libxmp failed on $subject with code $code", $code),
        };
    }

    /** A PHP warning without the function's name in front of it. */
    protected static function reason(string $warning): string
    {
        return preg_replace('/^\w+\([^)]*\): /', '', $warning) ?? $warning;
    }
}
