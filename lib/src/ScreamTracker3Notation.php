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
        Effect::FX_S3M_SPEED => 'A',
        Effect::FX_JUMP => 'B',
        Effect::FX_BREAK => 'C',
        Effect::FX_VOLSLIDE => 'D',
        Effect::FX_PORTA_DN => 'E',
        Effect::FX_PORTA_UP => 'F',
        Effect::FX_TONEPORTA => 'G',
        Effect::FX_VIBRATO => 'H',
        Effect::FX_TREMOR => 'I',
        Effect::FX_S3M_ARPEGGIO => 'J',
        Effect::FX_VIBRA_VSLIDE => 'K',
        Effect::FX_TONE_VSLIDE => 'L',
        Effect::FX_OFFSET => 'O',
        Effect::FX_MULTI_RETRIG => 'Q',
        Effect::FX_TREMOLO => 'R',
        Effect::FX_S3M_BPM => 'T',
        Effect::FX_FINE_VIBRATO => 'U',
        Effect::FX_GLOBALVOL => 'V',
    ];

    /** High nibble of libxmp's extended effect => the S3M Sxy command's x it comes from. */
    private const EXTENDED = [
        Effect::EX_FILTER => 0x0,
        Effect::EX_GLISS => 0x1,
        Effect::EX_FINETUNE => 0x2,
        Effect::EX_VIBRATO_WF => 0x3,
        Effect::EX_TREMOLO_WF => 0x4,
        Effect::EX_PATTERN_LOOP => 0xb,
        Effect::EX_CUT => 0xc,
        Effect::EX_DELAY => 0xd,
        Effect::EX_PATT_DELAY => 0xe,
        Effect::EX_INVLOOP => 0xf,
    ];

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
