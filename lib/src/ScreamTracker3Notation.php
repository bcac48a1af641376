<?php

declare(strict_types=1);

namespace Orvo;

/**
 * Scream Tracker 3: octaves one below libxmp's numbering (note 61 is C-4), note cut as `^^^`,
 * decimal instruments and volumes, and the commands A-Z, read back from the effects libxmp's S3M
 * loader translates them to. The loader turns Xxx and S8x into one pan effect (X00-X80 as twice
 * the parameter, S8x as x * 16): both are shown as Xxx. It drops M, N, P, W, Y, Z, S5x-S7x, S9x,
 * SAx, SC0 and T00-T1F, which then show nothing.
 */
final class ScreamTracker3Notation extends Notation
{
    protected const OCTAVE_SHIFT = 1;
    protected const MARKS = [self::KEY_OFF => '^^^', self::KEY_CUT => '^^^', self::KEY_FADE => '~~~'];

    /** libxmp's effect number => the S3M command letter it comes from. */
    private const LETTERS = [
        0xa3 => 'A', 0x0b => 'B', 0x0d => 'C', 0x0a => 'D', 0x02 => 'E', 0x01 => 'F', 0x03 => 'G',
        0x04 => 'H', 0x1d => 'I', 0xb4 => 'J', 0x06 => 'K', 0x05 => 'L', 0x09 => 'O', 0x1b => 'Q',
        0x07 => 'R', 0xab => 'T', 0xac => 'U', 0x10 => 'V',
    ];

    /** High nibble of libxmp's extended effect => the S3M Sxy command's x it comes from. */
    private const EXTENDED = [0x0 => 0x0, 0x3 => 0x1, 0x5 => 0x2, 0x4 => 0x3, 0x7 => 0x4, 0x6 => 0xb,
        0xc => 0xc, 0xd => 0xd, 0xe => 0xe, 0xf => 0xf];

    public function tracker(): Tracker
    {
        return Tracker::ScreamTracker3;
    }

    public function instrument(int $ins): string
    {
        return $this->decimal($ins);
    }

    public function volume(array $event): string
    {
        return $this->decimalVolume($event['vol'], '', '..');
    }

    public function effect(int $fxt, int $fxp): string
    {
        if ($fxt === 0 && $fxp === 0) {
            return '...';
        }
        if (isset(self::LETTERS[$fxt])) {
            return $this->command(self::LETTERS[$fxt], $fxp);
        }
        $high = $fxp >> 4;
        $low = $fxp & 0x0f;
        return match (true) {
            $fxt === Effect::FX_EXTENDED && $high === Effect::EX_FINETUNE => $this->command('S', 0x20 | (($low + 8) & 0x0f)),
            $fxt === Effect::FX_EXTENDED && isset(self::EXTENDED[$high]) => $this->command('S', (self::EXTENDED[$high] << 4) | $low),
            $fxt === Effect::FX_SETPAN => $this->command('X', ($fxp + 1) >> 1),
            $fxt === Effect::FX_SURROUND && $fxp === 1 => $this->command('X', 0xa4),
            default => $this->internal($fxt, $fxp),
        };
    }
}
