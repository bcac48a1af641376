<?php

declare(strict_types=1);

namespace Orvo;

/**
 * Turns the events of a module record (orvo_get_module_data()) into the cells of one tracker's
 * pattern editor: `NOTE INS VOL EFFECT`, each field one token, dots where a field is empty, and a
 * fifth token where the event holds a second effect that the volume column does not show.
 *
 * libxmp's loaders translate each format's commands into libxmp's own effect numbers; each
 * subclass undoes the translation of its format's loader. An effect that has no command of the
 * tracker, or whose command the translation lost, reads as `fxTT:PP`: libxmp's effect number
 * TT and its parameter PP, both hexadecimal.
 */
abstract class Notation
{
    /** libxmp's KEY_OFF, KEY_CUT and KEY_FADE event notes, whatever the extension defines. */
    protected const KEY_OFF = 0x81;
    protected const KEY_CUT = 0x82;
    protected const KEY_FADE = 0x83;

    private const NOTE_NAMES = ['C-', 'C#', 'D-', 'D#', 'E-', 'F-', 'F#', 'G-', 'G#', 'A-', 'A#', 'B-'];

    /** How many octaves the tracker numbers below libxmp (whose note 61 is C-5). */
    protected const OCTAVE_SHIFT = 0;

    /** The tracker's marks of libxmp's key-off, note-cut and fade notes. */
    protected const MARKS = [self::KEY_OFF => '===', self::KEY_CUT => '^^^', self::KEY_FADE => '~~~'];

    /** The notation of the tracker that made a module of $type (the module record's "type"). */
    public static function forType(string $type): self
    {
        return Tracker::fromType($type)->notation();
    }

    /** The tracker whose notation this is. */
    abstract public function tracker(): Tracker;

    /** The note field: a note name with the tracker's octave, its key-off, cut or fade mark, or `...`. */
    public function note(int $note): string
    {
        if ($note === 0) {
            return '...';
        }
        return static::MARKS[$note] ?? $this->noteName($note, static::OCTAVE_SHIFT) ?? sprintf('?%02X', $note);
    }

    /** The instrument field: the number as the tracker shows it, or `..`. */
    abstract public function instrument(int $ins): string;

    /** The volume field, read from the event's "vol" and, in XM and IT, its volume-column effect. */
    abstract public function volume(array $event): string;

    /** The effect field of libxmp's effect $fxt with parameter $fxp, or `...` for none. */
    abstract public function effect(int $fxt, int $fxp): string;

    /** One cell: note, instrument, volume and effect, then the second effect where one is shown. */
    public function cell(array $event): string
    {
        $cell = $this->note($event['note']) . ' ' . $this->instrument($event['ins']) . ' '
            . $this->volume($event) . ' ' . $this->effect($event['fxt'], $event['fxp']);
        $second = $this->secondEffect($event);
        return $second === null ? $cell : $cell . ' ' . $second;
    }

    /**
     * The second effect as its own token, or null when the event has none or the volume field
     * shows it. An effect of the volume column only, beside a volume, is written as in that column.
     */
    public function secondEffect(array $event): ?string
    {
        $f2t = $event['f2t'] ?? 0;
        $f2p = $event['f2p'] ?? 0;
        if (($f2t === 0 && $f2p === 0) || $this->volumeShowsSecondEffect($event)) {
            return null;
        }
        $effect = $this->effect($f2t, $f2p);
        return str_starts_with($effect, 'fx') ? $this->volumeCommand($f2t, $f2p) ?? $effect : $effect;
    }

    /** Whether volume() shows the event's second effect: a volume-column command and no volume. */
    protected function volumeShowsSecondEffect(array $event): bool
    {
        return $event['vol'] === 0 && $this->volumeCommand($event['f2t'] ?? 0, $event['f2p'] ?? 0) !== null;
    }

    /** The volume-column command that the loader turned into the second effect $f2t, $f2p; null where there is none. */
    protected function volumeCommand(int $f2t, int $f2p): ?string
    {
        return null;
    }

    /** A note name of libxmp's note $note, $shift octaves below libxmp's own numbering; null outside octaves 0-9. */
    private function noteName(int $note, int $shift): ?string
    {
        $octave = intdiv($note - 1, 12) - $shift;
        if ($note < 1 || $note > 120 || $octave < 0 || $octave > 9) {
            return null;
        }
        return self::NOTE_NAMES[($note - 1) % 12] . $octave;
    }

    /** A command of the tracker: its character and the parameter in hexadecimal. */
    protected function command(string $char, int $param): string
    {
        return sprintf('%s%02X', $char, $param);
    }

    /** An effect of libxmp that the tracker has no command for. */
    protected function internal(int $fxt, int $fxp): string
    {
        return sprintf('fx%02X:%02X', $fxt, $fxp);
    }

    /** The event's "vol" (the volume plus one, 0 for none) as the volume in hexadecimal, or `..`. */
    protected function hexVolume(int $vol): string
    {
        return $vol === 0 ? '..' : sprintf('%02X', $vol - 1);
    }

    /** The event's "vol" as the volume in decimal after $prefix, or $none. */
    protected function decimalVolume(int $vol, string $prefix, string $none): string
    {
        return $vol === 0 ? $none : sprintf('%s%02d', $prefix, $vol - 1);
    }

    /** A number shown in two decimal digits, or `..` for none (0). */
    protected function decimal(int $value): string
    {
        return $value === 0 ? '..' : sprintf('%02d', $value);
    }

    /** A number shown in two hexadecimal digits, or `..` for none (0). */
    protected function hex(int $value): string
    {
        return $value === 0 ? '..' : sprintf('%02X', $value);
    }
}
