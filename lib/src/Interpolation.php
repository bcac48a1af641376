<?php

declare(strict_types=1);

namespace Orvo;

/** libxmp's sample interpolation (ORVO_PLAYER_INTERP's values). */
enum Interpolation: string
{
    case Nearest = 'nearest';
    case Linear = 'linear';
    case Spline = 'spline';

    /** The ORVO_INTERP_ value ORVO_PLAYER_INTERP takes (the case's own value is its name). */
    public function playerValue(): int
    {
        return match ($this) {
            self::Nearest => ORVO_INTERP_NEAREST,
            self::Linear => ORVO_INTERP_LINEAR,
            self::Spline => ORVO_INTERP_SPLINE,
        };
    }
}
