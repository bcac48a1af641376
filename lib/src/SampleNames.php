<?php

declare(strict_types=1);

namespace Orvo;

/**
 * The names of a module's samples as its file holds them. libxmp keeps a name on the sample in
 * the formats whose files name samples apart from instruments (XM, IT in instrument mode); in
 * MOD, S3M, STM, IT in sample mode and the other formats that name only what plays, it creates
 * one instrument a sample, puts the file's sample name on it and leaves the sample's empty.
 * Empty samples keep their names: MOD and S3M authors write their messages there.
 */
final class SampleNames
{
    /**
     * Each sample's name of a module record (orvo_get_module_data()'s "mod"), in sample order.
     * With $instrumentNames, a sample the file leaves unnamed takes the name of the first
     * instrument that plays it (a name the file gives the instrument, not the sample).
     * @param array{type: string, ins: int, smp: int, xxi: list<array{name: string, sub: list<array{sid: int}>}>, xxs: list<array{name: string}>} $mod
     * @return list<string>
     */
    public static function of(array $mod, bool $instrumentNames = false): array
    {
        $own = array_values(array_column($mod['xxs'], 'name'));
        if (self::namedOnInstruments($mod)) {
            return array_map(fn (int $i): string => $mod['xxi'][$i]['name'], array_keys($own));
        }
        if (!$instrumentNames) {
            return $own;
        }
        $fromInstruments = [];
        foreach ($mod['xxi'] as $ins) {
            foreach ($ins['name'] !== '' ? $ins['sub'] : [] as $sub) {
                $fromInstruments[$sub['sid']] ??= $ins['name'];
            }
        }
        foreach ($own as $i => $name) {
            $own[$i] = $name !== '' ? $name : ($fromInstruments[$i] ?? '');
        }
        return $own;
    }

    /**
     * Whether libxmp's loader put the samples' names on their instruments: one instrument a
     * sample, instrument i playing sample i alone (or nothing, for an empty sample), and no
     * sample named. Never for XM, whose loader names every sample from its file.
     */
    private static function namedOnInstruments(array $mod): bool
    {
        if ($mod['ins'] !== $mod['smp'] || preg_match('/ XM \d+\.\d+$/', $mod['type']) === 1) {
            return false;
        }
        foreach ($mod['xxs'] as $sample) {
            if ($sample['name'] !== '') {
                return false;
            }
        }
        foreach (array_values($mod['xxi']) as $i => $ins) {
            foreach ($ins['sub'] as $sub) {
                if ($sub['sid'] !== $i) {
                    return false;
                }
            }
        }
        return true;
    }
}
