<?php

declare(strict_types=1);

namespace Orvo;

/**
 * Runs an extension call and keeps its warning (open_basedir, orvo.memory_limit) for the exception
 * it leads to.
 * @internal
 */
final class Warnings
{
    /**
     * @template T
     * @param callable(): T $call
     * @return array{0: T, 1: ?string} the call's result and the last warning it raised
     */
    public static function capture(callable $call): array
    {
        $warning = null;
        set_error_handler(static function (int $no, string $message) use (&$warning): bool {
            $warning = $message;
            return true;
        }, E_WARNING);
        try {
            return [$call(), $warning];
        } finally {
            restore_error_handler();
        }
    }
}
