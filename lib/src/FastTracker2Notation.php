<?php

declare(strict_types=1);

namespace Orvo;

/**
 * FastTracker 2: octaves one below libxmp's numbering (note 61 is C-4), key-off as `===`,
 * hexadecimal instruments and volumes, and the commands 0-9, A-Z, which libxmp keeps as its effect
 * numbers 0-35. The XM loader writes E5x's finetune as x - 8 and MPT's X9x (surround, play
 * backwards) as effects of libxmp's own; both are shown as the file holds them. The volume
 * column's commands, which the loader moves to the second effect, are shown in the volume field:
 * `-x` `+x` slide down and up, `Dx` `Ux` fine slide down and up, `Sx` vibrato speed, `Vx`
 * vibrato, `Px` pan, `Lx` `Rx` pan slide left and right, `Mx` tone portamento. The volume column
 * commands 60 and 70 both read as `-0`, A0 as `V0` and D0 as `R0`: libxmp keeps the
 * same effect for them. Other formats without a notation of their own are shown in this form too.
 */
final class FastTracker2Notation extends Notation
{
    protected const OCTAVE_SHIFT = 1;
    protected const MARKS = [self::KEY_OFF => '===', self::KEY_CUT => '^^^', self::KEY_FADE => '==='];

    public function tracker(): Tracker
    {
        return Tracker::FastTracker2;
    }

    public function instrument(int $ins): string
    {
        return $this->hex($ins);
    }

    public function volume(array $event): string
    {
        if ($event['vol'] !== 0 || !$this->volumeShowsSecondEffect($event)) {
            return $this->hexVolume($event['vol']);
        }
        return $this->volumeCommand($event['f2t'], $event['f2p']);
    }

    public function effect(int $fxt, int $fxp): string
    {
        if ($fxt === 0 && $fxp === 0) {
            return '...';
        }
        return match (true) {
            $fxt === Effect::FX_EXTENDED && $fxp >> 4 === Effect::EX_FINETUNE
                => $this->command('E', (Effect::EX_FINETUNE << 4) | (($fxp + 8) & 0x0f)),
            $fxt === Effect::FX_SURROUND && $fxp <= 1 => $this->command('X', 0x90 | $fxp),
            $fxt === Effect::FX_REVERSE && $fxp <= 1 => $this->command('X', 0x9e + $fxp),
            $fxt < 36 => $this->command(strtoupper(base_convert((string) $fxt, 10, 36)), $fxp),
            default => $this->internal($fxt, $fxp),
        };
    }

    /** The volume-column command that the XM loader turned into the second effect $f2t, $f2p. */
    protected function volumeCommand(int $f2t, int $f2p): ?string
    {
        $high = $f2p >> 4;
        $low = $f2p & 0x0f;
        return match (true) {
            $f2t === Effect::FX_VOLSLIDE_2 && $low === 0 && $high > 0 => '+' . sprintf('%X', $high),
            $f2t === Effect::FX_VOLSLIDE_2 && $high === 0 => '-' . sprintf('%X', $low),
            $f2t === Effect::FX_EXTENDED && $high === Effect::EX_F_VSLIDE_DN => 'D' . sprintf('%X', $low),
            $f2t === Effect::FX_EXTENDED && $high === Effect::EX_F_VSLIDE_UP => 'U' . sprintf('%X', $low),
            $f2t === Effect::FX_VIBRATO && $low === 0 && $high > 0 => 'S' . sprintf('%X', $high),
            $f2t === Effect::FX_VIBRATO && $high === 0 => 'V' . sprintf('%X', $low),
            $f2t === Effect::FX_SETPAN && $low === 0 => 'P' . sprintf('%X', $high),
            $f2t === Effect::FX_PANSL_NOMEM && $low === 0 && $high > 0 => 'L' . sprintf('%X', $high),
            $f2t === Effect::FX_PANSL_NOMEM && $high === 0 => 'R' . sprintf('%X', $low),
            $f2t === Effect::FX_TONEPORTA && $low === 0 => 'M' . sprintf('%X', $high),
            default => null,
        };
    }
}
