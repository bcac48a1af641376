<?php

declare(strict_types=1);

namespace Orvo;

/**
 * The names of a module's samples. libxmp keeps a name on the sample in the formats whose files
 * name samples apart from instruments (XM, IT in instrument mode); MOD, S3M, STM and IT in sample
 * mode name the instrument that plays each sample, and libxmp leaves the sample's name empty.
 */
final class SampleNames
{
    /**
     * Each sample's name of a module record, in sample order: the sample's own, or, where that is
     * empty, the name of the first instrument that plays the sample ("" when none does).
     * @return list<string>
     */
    public static function of(array $mod): array
    {
        $fromInstruments = [];
        foreach ($mod['xxi'] as $ins) {
            foreach ($ins['name'] !== '' ? $ins['sub'] : [] as $sub) {
                $fromInstruments[$sub['sid']] ??= $ins['name'];
            }
        }
        $names = [];
        foreach ($mod['xxs'] as $i => $sample) {
            $names[] = $sample['name'] !== '' ? $sample['name'] : ($fromInstruments[$i] ?? '');
        }
        return $names;
    }
}
