<?php

declare(strict_types=1);

namespace Orvo\Preview;

use Orvo\Exception;
use Orvo\MemoryLimitException;

/** What the visitor is told when libxmp refuses a module or a call. */
final class Refusal
{
    /** Why a load failed: past orvo.memory_limit, or not a module libxmp plays. */
    public static function ofLoad(Exception $failure, int $unplayableStatus): HttpError
    {
        $limit = LibxmpMemory::limit();
        if ($failure instanceof MemoryLimitException && is_int($limit)) {
            return new HttpError(413, 'the module needs more than the ' . Layout::formatBytes($limit)
                . ' of memory this server gives one module');
        }
        return new HttpError($unplayableStatus, 'not a module orvo can play (' . self::text($failure->getCode()) . ')');
    }

    /** What libxmp's negative return codes mean, for messages to visitors. */
    public static function text(int $code): string
    {
        return match (-$code) {
            ORVO_ERROR_INTERNAL => 'internal error',
            ORVO_ERROR_FORMAT => 'unsupported module format',
            ORVO_ERROR_LOAD => 'error loading the file',
            ORVO_ERROR_DEPACK => 'error unpacking the file',
            ORVO_ERROR_SYSTEM => 'system error reading the file',
            ORVO_ERROR_INVALID => 'invalid parameter',
            ORVO_ERROR_STATE => 'invalid player state',
            default => "error $code",
        };
    }
}
