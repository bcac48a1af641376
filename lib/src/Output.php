<?php

declare(strict_types=1);

namespace Orvo;

/**
 * Where rendered audio goes: a path the library opens, or a stream the caller gave.
 * @internal
 */
final class Output
{
    /**
     * @param string|resource $to
     * @return array{0: resource, 1: bool} the stream, and whether the library opened it
     * @throws SystemException when the path cannot be opened for writing
     */
    public static function open(mixed $to): array
    {
        if (is_resource($to)) {
            return [$to, false];
        }
        if (!is_string($to)) {
            throw new \TypeError('the output is a path or a stream resource');
        }
        [$stream, $warning] = Warnings::capture(static fn () => fopen($to, 'wb'));
        if ($stream === false) {
            throw SystemException::withErrno($to, 0, 0, $warning ?? 'cannot be opened for writing');
        }
        return [$stream, true];
    }

    /**
     * Writes all of $bytes to $stream.
     * @param resource $stream
     * @throws SystemException when the stream takes less (a full disk, a closed pipe)
     */
    public static function write($stream, string $bytes): void
    {
        $length = strlen($bytes);
        for ($done = 0; $done < $length; $done += $n) {
            $n = fwrite($stream, $done === 0 ? $bytes : substr($bytes, $done));
            if ($n === false || $n === 0) {
                throw new SystemException("the output took $done of $length bytes", 0, 0);
            }
        }
    }
}
