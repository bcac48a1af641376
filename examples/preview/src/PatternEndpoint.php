<?php

declare(strict_types=1);

namespace Orvo\Preview;

/**
 * GET /pattern?name=|upload=&pattern=n — pattern n as the module's own tracker shows it, as JSON:
 * {"pattern": n, "rows": r, "channels": c, "tracker": "ProTracker", "cells": [[cell per channel] per row]}.
 * The cells come from the Orvo notation library; the page shows them as they are.
 */
final class PatternEndpoint
{
    public static function handle(PreviewConfig $config): void
    {
        $module = ModuleRef::fromRequest($config);
        $player = ModulePlayer::open($module, $config);
        if (!$player->complete()) {
            throw new HttpError(507, ModuleOutline::PATTERN_DATA_TOO_LARGE);
        }
        $mod = $player->info()['mod'];
        $value = Http::queryString('pattern');
        if ($value === null || !preg_match('/^[0-9]{1,3}$/D', $value) || (int) $value >= $mod['pat']) {
            throw HttpError::badRequest("pattern must be one of the module's {$mod['pat']} patterns, from 0");
        }
        $pattern = (int) $value;
        header('Content-Type: application/json');
        header('Cache-Control: no-store');
        echo json_encode([
            'pattern' => $pattern,
            'rows' => $mod['xxp'][$pattern]['rows'],
            'channels' => $mod['chn'],
            'tracker' => \Orvo\Tracker::fromType($mod['type'])->value,
            'cells' => \Orvo\Pattern::cells($mod, $pattern),
        ], JSON_THROW_ON_ERROR);
    }
}
