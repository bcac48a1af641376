<?php

declare(strict_types=1);

namespace Orvo;

/**
 * The trackers whose notation a module is shown in, chosen from the module record's "type" or from
 * the "type" of a test (orvo_test_module()), which is the name of libxmp's loader.
 */
enum Tracker: string
{
    case ProTracker = 'ProTracker';
    case FastTracker2 = 'FastTracker 2';
    case ScreamTracker3 = 'Scream Tracker 3';
    case ImpulseTracker = 'Impulse Tracker';

    /** The names of libxmp's loaders of the four formats, as a test gives them. */
    private const LOADERS = [
        'Amiga Protracker/Compatible' => self::ProTracker,
        'Protracker' => self::ProTracker,
        'Soundtracker' => self::ProTracker,
        'Fast Tracker II' => self::FastTracker2,
        'Scream Tracker 3' => self::ScreamTracker3,
        'Impulse Tracker' => self::ImpulseTracker,
    ];

    /** MOD signatures that libxmp's MOD loaders put at the end of "type". */
    private const MOD_MAGIC = '/ (M\.K\.|M!K!|M&K!|N\.T\.|\d{1,2}CHN|\d\dC[HN]|CD[68]1|TDZ\d|FA0\d|\.M\.K|LARD|NSMS|FLT[48]|EXO[48])$/';

    /** MOD formats of 15 instruments and the Startrekker and ProTracker family without a signature. */
    private const MOD_TRACKERS = '/^(Protracker|Noisetracker|Ultimate Soundtracker|Soundtracker|D\.O\.C Soundtracker|unknown tracker 15 instrument|Startrekker|AudioSculpture)\b/';

    /**
     * The tracker of a module of $type: libxmp's loaders end an XM's type in "XM x.yy", an
     * S3M's in "S3M", an IT's in "IT x.yy", and a MOD's in its signature (`Protracker M.K.`).
     * A test's type is the loader's name ("Amiga Protracker/Compatible"). Formats without a
     * tracker convention of their own take the FastTracker 2 form.
     */
    public static function fromType(string $type): self
    {
        return match (true) {
            isset(self::LOADERS[$type]) => self::LOADERS[$type],
            preg_match('/ XM \d+\.\d+$/', $type) === 1 => self::FastTracker2,
            preg_match('/(^| )S3M$|^Scream Tracker 3$/', $type) === 1 => self::ScreamTracker3,
            preg_match('/ IT \d+\.[0-9a-f]+$|^Impulse Tracker$/', $type) === 1 => self::ImpulseTracker,
            preg_match(self::MOD_MAGIC, $type) === 1, preg_match(self::MOD_TRACKERS, $type) === 1 => self::ProTracker,
            default => self::FastTracker2,
        };
    }

    /** The notation of this tracker, which the formats without one of their own also take. */
    public function notation(): Notation
    {
        return match ($this) {
            self::ProTracker => new ProTrackerNotation(),
            self::FastTracker2 => new FastTracker2Notation(),
            self::ScreamTracker3 => new ScreamTracker3Notation(),
            self::ImpulseTracker => new ImpulseTrackerNotation(),
        };
    }
}
