<?php

declare(strict_types=1);

namespace Orvo\Preview;

/** The query-string parameters of what to play: the sub-song, the start point, the muted channels. */
final class PlayQuery
{
    /** Parses ?sequence= (a sub-song number, from 0); must be one of the module's. */
    public static function sequence(?string $value, int $sequences): int
    {
        if ($value === null || $value === '') {
            return 0;
        }
        if (!preg_match('/^[0-9]{1,3}$/D', $value) || (int) $value >= $sequences) {
            throw HttpError::badRequest('sequence must be one of the module\'s ' . $sequences . ' sub-songs, from 0');
        }
        return (int) $value;
    }

    /** Parses ?start= (milliseconds into the song); must lie inside the song. */
    public static function start(?string $value, int $durationMs): int
    {
        if ($value === null || $value === '') {
            return 0;
        }
        if (!preg_match('/^[0-9]{1,9}$/D', $value)) {
            throw HttpError::badRequest('start must be a whole number of milliseconds');
        }
        $start = (int) $value;
        if ($start > 0 && $start >= $durationMs) {
            throw HttpError::badRequest('start lies beyond the end of the song');
        }
        return $start;
    }

    /** Parses ?mute= (comma-separated channel numbers, each below $channels). */
    public static function mute(?string $value, int $channels): array
    {
        if ($value === null || $value === '') {
            return [];
        }
        if (!preg_match('/^[0-9]{1,3}(,[0-9]{1,3})*$/D', $value)) {
            throw HttpError::badRequest('mute must be channel numbers separated by commas');
        }
        $muted = array_values(array_unique(array_map('intval', explode(',', $value))));
        foreach ($muted as $channel) {
            if ($channel >= $channels) {
                throw HttpError::badRequest("the module has no channel $channel");
            }
        }
        return $muted;
    }
}
