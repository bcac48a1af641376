<?php

declare(strict_types=1);

namespace Orvo\Preview;

/** The module's record for the pages, complete or, when that does not fit, in outline. */
final class ModuleOutline
{
    /** What the pages say of a module whose complete record does not fit. */
    public const PATTERN_DATA_TOO_LARGE = 'the pattern data is too large to show in the memory this server gives a page';

    /**
     * The complete record without sample bytes, or, when that does not fit in memory_limit
     * (orvo_get_module_data answers false and warns), the outline of orvo_get_module_info in the
     * same shape: every instrument with its first sub-instrument, the first sub-song, and neither
     * the sample list nor any pattern data.
     *
     * @param resource $context a context with a module loaded
     * @return array{0: array, 1: bool}|null the record and whether it is complete; null when not
     *     even the outline fits
     */
    public static function record($context): ?array
    {
        $data = orvo_get_module_data($context, false);
        if ($data !== false) {
            return [$data, true];
        }
        $info = orvo_get_module_info($context);
        if ($info === false) {
            return null;
        }
        // The first sequence alone, in the shape of the complete record's list.
        $info['seq_data'] = array_map(
            fn (\Orvo\Subsong $s): array => ['entry_point' => $s->entryPoint, 'duration' => $s->durationMs],
            \Orvo\Subsong::listOf($info),
        );
        foreach ($info['mod']['xxi'] as &$instrument) {
            $instrument['sub'] = $instrument['nsm'] > 0 ? [$instrument['sub']] : [];
        }
        unset($instrument);
        $info['mod']['xxs'] = [];
        $info['mod']['xxp'] = [];
        $info['mod']['xxt'] = [];
        return [$info, false];
    }
}
