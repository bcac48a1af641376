--TEST--
Tracker notation: the tracker each libxmp type string names, and the cells of events that no fixture's loader makes (a second effect beside a volume, libxmp's own effects, formats without a tracker of their own)
--FILE--
<?php
declare(strict_types=1);

require dirname(__DIR__) . '/lib/autoload.php';

$types = [
    'Protracker M.K.' => 'ProTracker', 'Protracker clone M.K.' => 'ProTracker', 'Fast Tracker 6CHN' => 'ProTracker',
    'Unknown tracker 32CH' => 'ProTracker', 'Startrekker FLT4' => 'ProTracker', 'Ultimate Soundtracker' => 'ProTracker',
    'FastTracker v2.00 XM 1.04' => 'FastTracker 2', "rst's SoundTracker XM 1.04" => 'FastTracker 2',
    'Scream Tracker 3.20 S3M' => 'Scream Tracker 3', 'Impulse Tracker 2.15 S3M' => 'Scream Tracker 3',
    'Impulse Tracker 2.14v5 IT 2.14' => 'Impulse Tracker', 'ModPlug Tracker 1.16 IT 1.00' => 'Impulse Tracker',
    'MultiTracker 1.0 MTM' => 'FastTracker 2', 'Composer 669' => 'FastTracker 2', '' => 'FastTracker 2',
];
$wrong = array_filter(array_keys($types), fn (string $t): bool => Orvo\Tracker::fromType($t)->value !== $types[$t]);
echo 'type strings: ', count($types), ', wrong: ', $wrong === [] ? 'none' : implode(', ', $wrong), "\n";

$e = fn (array $fields): array => $fields + ['note' => 0, 'ins' => 0, 'vol' => 0, 'fxt' => 0, 'fxp' => 0, 'f2t' => 0, 'f2p' => 0];
foreach ([
    // A volume and a volume-column effect at once: the effect moves to a fifth field.
    ['FastTracker v2.00 XM 1.04', $e(['note' => 61, 'vol' => 65, 'f2t' => 0x08, 'f2p' => 0xc0]), 'C-4 .. 40 ... 8C0'],
    ['FastTracker v2.00 XM 1.04', $e(['f2t' => 0x08, 'f2p' => 0xc0]), '... .. PC ...'],
    ['Impulse Tracker 2.14 IT 2.14', $e(['vol' => 33, 'f2t' => 0xc2, 'f2p' => 3]), '... .. v32 ... a03'],
    // libxmp's own effects have no letter: their number and parameter.
    ['Impulse Tracker 2.14 IT 2.14', $e(['fxt' => 0x9c, 'fxp' => 0x01]), '... .. ... fx9C:01'],
    ['Protracker M.K.', $e(['fxt' => 0x10, 'fxp' => 0x40]), '... .. .. fx10:40'],
    // A format without a tracker of its own, in the FastTracker 2 form, its second effect shown.
    ['Composer 669', $e(['note' => 49, 'ins' => 10, 'fxt' => 0x0f, 'fxp' => 0x05, 'f2t' => 0x62, 'f2p' => 2]), 'C-3 0A .. F05 fx62:02'],
    // Notes outside a tracker's octaves keep libxmp's number.
    ['Protracker M.K.', $e(['note' => 12]), '?0C .. .. ...'],
] as [$type, $event, $want]) {
    $cell = Orvo\Notation::forType($type)->cell($event);
    echo $cell === $want ? "ok $want" : "$type: $cell, not $want", "\n";
}

// A pattern where one cell shows a second effect gives every cell the fifth field.
$mod = ['type' => 'Impulse Tracker 2.14 IT 2.14', 'chn' => 2, 'xxp' => [['rows' => 2, 'index' => [0, 1]]],
    'xxt' => [['rows' => 2, 'events' => [$e(['vol' => 1, 'f2t' => 0x08, 'f2p' => 0x40])]], ['rows' => 1, 'events' => [$e([])]]]];
echo json_encode(Orvo\Pattern::cells($mod, 0)), "\n";
?>
--EXPECT--
type strings: 15, wrong: none
ok C-4 .. 40 ... 8C0
ok ... .. PC ...
ok ... .. v32 ... a03
ok ... .. ... fx9C:01
ok ... .. .. fx10:40
ok C-3 0A .. F05 fx62:02
ok ?0C .. .. ...
[["... .. v00 ... X40","... .. ... ... ..."],["... .. ... ... ...","... .. ... ... ..."]]
