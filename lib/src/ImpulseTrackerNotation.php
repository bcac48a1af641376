<?php

declare(strict_types=1);

namespace Orvo;

/**
 * Impulse Tracker: libxmp's own octave numbering (note 61 is C-5), note off `===`, cut `^^^`
 * and fade `~~~`, decimal instruments, and the commands A-Z and `\`, read back from the effects
 * libxmp's IT loader translates them to. The volume column shows `v00`-`v64` for a volume,
 * `p00`-`p64` for a pan, and `a00`-`h09` for its commands A0-H9 (fine volume slide up and down, volume
 * slide up and down, portamento down and up, tone portamento, vibrato), which the loader moves to
 * the second effect. The loader turns Xxx and S8x into one pan effect (S8x as X with x * 16),
 * shown as Xxx; it reads S00 as the channel's last Sxy and SC0 and SD0 as SC1 and SD1, which the
 * cells show, and drops S2x, S5x with x above 3 and, before libxmp 4.7, SFx.
 */
final class ImpulseTrackerNotation extends Notation
{
    /** libxmp's effect number => the IT command letter it comes from. */
    private const LETTERS = [
        Effect::FX_S3M_SPEED => 'A',
        Effect::FX_JUMP => 'B',
        Effect::FX_IT_BREAK => 'C',
        Effect::FX_VOLSLIDE => 'D',
        Effect::FX_PORTA_DN => 'E',
        Effect::FX_PORTA_UP => 'F',
        Effect::FX_TONEPORTA => 'G',
        Effect::FX_VIBRATO => 'H',
        Effect::FX_TREMOR => 'I',
        Effect::FX_S3M_ARPEGGIO => 'J',
        Effect::FX_VIBRA_VSLIDE => 'K',
        Effect::FX_TONE_VSLIDE => 'L',
        Effect::FX_TRK_VOL => 'M',
        Effect::FX_TRK_VSLIDE => 'N',
        Effect::FX_OFFSET => 'O',
        Effect::FX_IT_PANSLIDE => 'P',
        Effect::FX_MULTI_RETRIG => 'Q',
        Effect::FX_TREMOLO => 'R',
        Effect::FX_IT_BPM => 'T',
        Effect::FX_FINE_VIBRATO => 'U',
        Effect::FX_GLOBALVOL => 'V',
        Effect::FX_GVOL_SLIDE => 'W',
        Effect::FX_SETPAN => 'X',
        Effect::FX_PANBRELLO => 'Y',
        Effect::FX_MACRO => 'Z',
        Effect::FX_MACROSMOOTH => '\\',
    ];

    /** High nibble of libxmp's extended effect => the IT Sxy command's x it comes from. */
    private const EXTENDED = [
        Effect::EX_GLISS => 0x1,
        Effect::EX_VIBRATO_WF => 0x3,
        Effect::EX_TREMOLO_WF => 0x4,
        Effect::EX_PATT_DELAY => 0x6,
        Effect::EX_RETRIG => 0x9,
        Effect::EX_PATTERN_LOOP => 0xb,
        Effect::EX_CUT => 0xc,
        Effect::EX_DELAY => 0xd,
    ];

    /** libxmp's effects that stand for one IT Sxy command each => that command's x. */
    private const S_COMMANDS = [
        Effect::FX_PANBRELLO_WF => 0x5,
        Effect::FX_IT_INSTFUNC => 0x7,
        Effect::FX_HIOFFSET => 0xa,
        Effect::FX_IT_ROWDELAY => 0xe,
        Effect::FX_MACRO_SET => 0xf,
    ];

    /** The tone portamento speeds of the volume column's G0-G9, in order. */
    private const PORTA_SPEEDS = [0x00, 0x01, 0x04, 0x08, 0x10, 0x20, 0x40, 0x60, 0x80, 0xff];

    public function tracker(): Tracker
    {
        return Tracker::ImpulseTracker;
    }

    public function instrument(int $ins): string
    {
        return $this->decimal($ins);
    }

    public function volume(array $event): string
    {
        if ($event['vol'] !== 0 || !$this->volumeShowsSecondEffect($event)) {
            return $this->decimalVolume($event['vol'], 'v', '...');
        }
        return $this->volumeCommand($event['f2t'], $event['f2p']);
    }

    public function effect(int $fxt, int $fxp): string
    {
        if ($fxt === 0 && $fxp === 0) {
            return '...';
        }
        if (isset(self::LETTERS[$fxt])) {
            return $this->command(self::LETTERS[$fxt], $fxp);
        }
        if (isset(self::S_COMMANDS[$fxt]) && $fxp <= 0x0f) {
            return $this->command('S', (self::S_COMMANDS[$fxt] << 4) | $fxp);
        }
        $high = $fxp >> 4;
        return match (true) {
            $fxt === Effect::FX_EXTENDED && isset(self::EXTENDED[$high]) => $this->command('S', (self::EXTENDED[$high] << 4) | ($fxp & 0x0f)),
            $fxt === Effect::FX_SURROUND && $fxp <= 0x0f => $this->command('S', 0x90 | $fxp),
            $fxt === Effect::FX_REVERSE && $fxp <= 1 => $this->command('S', 0x9e + $fxp),
            // libxmp before 4.7 reads Zxx as a filter effect: cutoff 2xx, or resonance (xx - 80) * 16.
            $fxt === Effect::FX_FLT_CUTOFF && $fxp % 2 === 0 => $this->command('Z', $fxp >> 1),
            $fxt === Effect::FX_FLT_RESN && $fxp % 16 === 0 && $fxp < 0x100 => $this->command('Z', 0x80 + ($fxp >> 4)),
            default => $this->internal($fxt, $fxp),
        };
    }

    /** The volume-column command that the IT loader turned into the second effect $f2t, $f2p. */
    protected function volumeCommand(int $f2t, int $f2p): ?string
    {
        $speed = array_search($f2p, self::PORTA_SPEEDS, true);
        return match (true) {
            $f2t === Effect::FX_F_VSLIDE_UP_2 && $f2p <= 9 => sprintf('a%02d', $f2p),
            $f2t === Effect::FX_F_VSLIDE_DN_2 && $f2p <= 9 => sprintf('b%02d', $f2p),
            $f2t === Effect::FX_VSLIDE_UP_2 && $f2p <= 9 => sprintf('c%02d', $f2p),
            $f2t === Effect::FX_VSLIDE_DN_2 && $f2p <= 9 => sprintf('d%02d', $f2p),
            $f2t === Effect::FX_PORTA_DN && $f2p % 4 === 0 && $f2p <= 36 => sprintf('e%02d', $f2p >> 2),
            $f2t === Effect::FX_PORTA_UP && $f2p % 4 === 0 && $f2p <= 36 => sprintf('f%02d', $f2p >> 2),
            $f2t === Effect::FX_SETPAN && ($f2p === 0xff || ($f2p % 4 === 0 && $f2p < 0x100)) => sprintf('p%02d', $f2p === 0xff ? 64 : $f2p >> 2),
            $f2t === Effect::FX_TONEPORTA && $speed !== false => sprintf('g%02d', $speed),
            $f2t === Effect::FX_VIBRATO && $f2p <= 9 => sprintf('h%02d', $f2p),
            default => null,
        };
    }
}
