<?php

declare(strict_types=1);

namespace Orvo;

/**
 * ProTracker: octaves 1 to 3 (libxmp's note 61, period 428, is C-2), hexadecimal instruments,
 * no volume column, and the sixteen commands 0-F, which libxmp's MOD loader keeps as they are.
 * The loader drops 8xx, 100, 200 and A00, EA0 and EB0, and reads 500 as 300 and 600 as 400;
 * those cells show what libxmp kept.
 */
final class ProTrackerNotation extends Notation
{
    protected const OCTAVE_SHIFT = 3;

    public function tracker(): Tracker
    {
        return Tracker::ProTracker;
    }

    public function instrument(int $ins): string
    {
        return $this->hex($ins);
    }

    public function volume(array $event): string
    {
        return $this->hexVolume($event['vol']);
    }

    public function effect(int $fxt, int $fxp): string
    {
        return match (true) {
            $fxt === 0 && $fxp === 0 => '...',
            $fxt < 16 => $this->command(sprintf('%X', $fxt), $fxp),
            default => $this->internal($fxt, $fxp),
        };
    }
}
