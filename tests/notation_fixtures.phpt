--TEST--
Tracker notation of every command of MOD, XM, S3M and IT: each fixture's bytes hold the command, and the cell shows it as the format's tracker does, or what libxmp kept where its loader lost it
--EXTENSIONS--
orvo
--FILE--
<?php
declare(strict_types=1);

require __DIR__ . '/notation_files.inc';
require __DIR__ . '/players_and_crafted_files.inc';

// Before 4.6.0 orvo drops an Lxx whose row sets no instrument (libxmp would read before its instrument table).
$envelopePosition = libxmp_from('loader_fixes');
// libxmp 4.6.0 reads IT's SFx, Zxx and \xx as MIDI macros; 4.5 drops SFx and \xx and reads Zxx as a filter.
$macros = ORVO_LIBXMP_VERCODE >= 0x040600;

// Per fixture, channel 0 row by row: the cell as the file holds it, then as shown when it differs.
$table = [
    'notation.mod' => [
        ['C-1 01 .. 037'], ['B-3 1F .. 110'], ['C#2 .. .. 220'], ['... .. .. 310'], ['... .. .. 444'], ['... .. .. 501'],
        ['... .. .. 601'], ['... .. .. 744'],
        ['... .. .. 880', '... .. .. ...'],                  // dropped by the loader
        ['... .. .. 910'], ['... .. .. A0F'], ['... .. .. B00'], ['... .. .. C40'], ['... .. .. D00'],
        ['... .. .. E01'], ['... .. .. E52'], ['... .. .. E93'], ['... .. .. EC2'], ['... .. .. F06'],
        ['... .. .. F7D'],
        ['... .. .. 500', '... .. .. 300'],                  // 5 and 6 without a parameter become 3 and 4
        ['... .. .. A00', '... .. .. ...'], ['... .. .. 100', '... .. .. ...'],
    ],
    'notation.xm' => [
        ['C-4 01 40 F06'], ['=== .. .. ...'], ['B-7 7F -5 110'], ['... .. +A E52'],
        ['... .. D3 E43', '... .. D3 E42'],                  // E43 and E73 become E42 and E72
        ['... .. UF G40'], ['... .. S5 H21'], ['... .. V3 K00'],
        $envelopePosition ? ['... .. P8 L10'] : ['... .. P8 L10', '... .. P8 ...'],
         ['... .. L2 P0F'],
        ['... .. R3 R31'], ['... .. M4 T21'], ['... .. .. X12'], ['... .. .. X91'], ['... .. .. X9F'],
        ['... .. V0 ...'],
        ['... .. +0 ...', '... .. -0 ...'],                  // one effect for both slides of 0
        ['... .. .. E58'], ['... .. .. 880'], ['... .. .. 037'],
        ['... .. .. I10', '... .. .. 010'],                  // no FastTracker 2 command: libxmp keeps the parameter
        ['C-0 02 00 ...'], ['=== 01 .. ...'],
    ],
    'notation.s3m' => [
        ['C-4 01 64 A06'], ['^^^ .. .. T7D'], ['... .. 00 B00'], ['... .. .. C10'], ['... .. .. D0F'],
        ['... .. .. E20'], ['... .. .. FF1'], ['... .. .. G10'], ['... .. .. H44'], ['... .. .. I21'],
        ['... .. .. J37'], ['... .. .. K01'], ['... .. .. L01'], ['... .. .. O10'], ['... .. .. Q13'],
        ['... .. .. R44'], ['... .. .. S11'], ['... .. .. S25'], ['... .. .. S31'], ['... .. .. S42'],
        ['... .. .. SB2'], ['... .. .. SC3'], ['... .. .. SD2'], ['... .. .. SE4'], ['... .. .. U44'],
        ['... .. .. V40'], ['... .. .. X40'], ['... .. .. XA4'], ['... .. .. X80'],
        ['... .. .. S88', '... .. .. X40'],                  // one pan effect for S8x and Xxx
        ['... .. .. M10', '... .. .. ...'], ['... .. .. S51', '... .. .. ...'],
        ['... .. .. T10', '... .. .. ...'], ['... .. .. SC0', '... .. .. ...'],
        ['C-0 12 .. ...'], ['B-7 99 .. ...'],
    ],
    'notation.it' => [
        ['C-5 01 v64 A06'], ['=== .. ... T60'], ['^^^ .. a00 B00'], ['... .. b09 C10'], ['... .. c05 D0F'],
        ['... .. d09 E10'], ['... .. e05 F10'], ['... .. f09 G10'], ['... .. p00 H81'], ['... .. p32 I21'],
        ['... .. p64 J37'], ['... .. g03 K01'], ['... .. h09 L01'], ['... .. ... M10'], ['... .. ... N01'],
        ['... .. ... O10'], ['... .. ... P01'], ['... .. ... Q13'], ['... .. ... R44'], ['... .. ... S11'],
        ['... .. ... S31'], ['... .. ... S42'], ['... .. ... S52'], ['... .. ... S71'], ['... .. ... S91'],
        ['... .. ... S9F'], ['... .. ... SA1'], ['... .. ... SB2'], ['... .. ... SD2'], ['... .. ... SE3'],
        ['... .. ... U44'], ['... .. ... V40'], ['... .. ... W01'], ['... .. ... X80'], ['... .. ... Y44'],
        ['... .. ... Z40'], ['... .. ... Z85'],
        $macros ? ['... .. ... SF1'] : ['... .. ... SF1', '... .. ... ...'],
        $macros ? ['... .. ... \10'] : ['... .. ... \10', '... .. ... ...'],
        ['... .. ... S88', '... .. ... X80'],                // one pan effect for S8x and Xxx
        ['... .. ... SC0', '... .. ... SC1'],
        ['... .. ... S00', '... .. ... SC1'],                // S00 repeats the channel's last Sxy
        ['... .. ... S21', '... .. ... ...'],
        ['C-0 02 ... ...'], ['B-9 99 ... ...'],
    ],
];

foreach ($table as $name => $rows) {
    $path = __DIR__ . "/fixtures/$name";
    $file = notation_file_cells(file_get_contents($path))[0];
    $h = orvo_create_context();
    orvo_load_module($h, $path);
    $mod = orvo_get_module_data($h, false)['mod'];
    orvo_free_context($h);
    $shown = Orvo\Pattern::cells($mod, 0);
    $faults = [];
    foreach ($rows as $row => $cell) {
        $inFile = implode(' ', $file[$row][0] ?? NOTATION_EMPTY);
        if ($inFile !== $cell[0]) {
            $faults[] = "row $row: the file holds $inFile, not {$cell[0]}";
        }
        if ($shown[$row][0] !== ($cell[1] ?? $cell[0])) {
            $faults[] = "row $row: {$cell[0]} shows as {$shown[$row][0]}, not " . ($cell[1] ?? $cell[0]);
        }
    }
    // Every other cell is empty, in the file and as shown.
    $empty = Orvo\Notation::forType($mod['type'])->cell(['note' => 0, 'ins' => 0, 'vol' => 0, 'fxt' => 0, 'fxp' => 0]);
    foreach ($shown as $row => $cells) {
        foreach ($cells as $c => $text) {
            $inFile = $file[$row][$c] ?? NOTATION_EMPTY;
            if (($c > 0 || $row >= count($rows)) && ($text !== $empty || $inFile['note'] !== '...' || $inFile['fx'] !== '...')) {
                $faults[] = "row $row channel $c is not empty: $text";
            }
        }
    }
    printf("%s (%s, %s): %d commands, %s\n", $name, $mod['type'], Orvo\Tracker::fromType($mod['type'])->value, count($rows),
        $faults === [] ? 'all as the table says' : implode('; ', $faults));
}
?>
--EXPECT--
notation.mod (Protracker M.K., ProTracker): 23 commands, all as the table says
notation.xm (FastTracker v2.00 XM 1.04, FastTracker 2): 23 commands, all as the table says
notation.s3m (Scream Tracker 3.20 S3M, Scream Tracker 3): 36 commands, all as the table says
notation.it (Impulse Tracker 2.14 IT 2.14, Impulse Tracker): 45 commands, all as the table says
