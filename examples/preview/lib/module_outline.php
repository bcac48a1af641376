<?php

declare(strict_types=1);

/** What the pages say of a module whose complete record does not fit. */
const PATTERN_DATA_TOO_LARGE = 'the pattern data is too large to show in the memory this server gives a page';

/**
 * The module's record for the pages: the complete one without sample bytes, or, when that
 * does not fit in memory_limit (orvo_get_module_data answers false and warns), the outline of
 * orvo_get_module_info in the same shape: every instrument with its first sub-instrument, the
 * first sub-song, and neither the sample list nor any pattern data.
 *
 * @param resource $context a context with a module loaded
 * @return array{0: array, 1: bool}|null the record and whether it is complete; null when not
 *     even the outline fits
 */
function module_record($context): ?array
{
    $data = orvo_get_module_data($context, false);
    if ($data !== false) {
        return [$data, true];
    }
    $info = orvo_get_module_info($context);
    if ($info === false) {
        return null;
    }
    $info['seq_data'] = [$info['seq_data']];
    foreach ($info['mod']['xxi'] as &$instrument) {
        $instrument['sub'] = $instrument['nsm'] > 0 ? [$instrument['sub']] : [];
    }
    unset($instrument);
    $info['mod']['xxs'] = [];
    $info['mod']['xxp'] = [];
    $info['mod']['xxt'] = [];
    return [$info, false];
}
