--TEST--
orvo_get_player()/orvo_set_player(): parameters and values reach libxmp in order, round-trip, and change the audio as in libxmp
--EXTENSIONS--
orvo
--FILE--
<?php
declare(strict_types=1);
require __DIR__ . '/render_pass.inc';

// Parameter => [name, values to set], each shown with libxmp's default once playing. libxmp answers 0 for an accepted value and
// -7 (XMP_ERROR_INVALID) for one out of its range, which leaves the setting as it was.
$params = [
    0 => ['AMP', [0, 3, 4, -1]],
    1 => ['MIX', [-100, 0, 101, -101]],
    2 => ['INTERP', [0, 2, 3]],
    7 => ['VOLUME', [0, 200, 201, -1]],
    9 => ['SMIX_VOLUME', [50, 201]],
];
// DEFPAN (10) reads at any time but may be set only before loading: -8 (XMP_ERROR_STATE) now.
$params[10] = ['DEFPAN', [50]];
$commands = [];
foreach ($params as $param => [, $values]) {
    $commands[] = "get_player $param";
    foreach ($values as $value) {
        array_push($commands, "set_player $param $value", "get_player $param");
    }
}
[$ours, $reference, $results, $ref_results] = render_both('basic.mod', [0 => $commands]);
echo "results as libxmp's: ", var_export($results === $ref_results, true), ", audio ", render_compare($ours, $reference), "\n";
foreach ($params as $param => [$name, $values]) {
    $line = "$name: default " . array_shift($results);
    foreach ($values as $value) {
        $line .= "; set $value = " . array_shift($results) . ", now " . array_shift($results);
    }
    echo $line, "\n";
}

// Each setting changes the audio, and exactly as it does in libxmp.
$plain = render_both('basic.mod', [])[0];
foreach (['AMP 0' => 'set_player 0 0', 'MIX 0' => 'set_player 1 0', 'INTERP nearest' => 'set_player 2 0',
    'VOLUME 50' => 'set_player 7 50'] as $label => $command) {
    [$ours, $reference, $results] = render_both('basic.mod', [0 => [$command]]);
    printf("%-15s = %d, %s, %s\n", $label, $results[0], $ours === $plain ? 'audio unchanged' : 'audio changed',
        render_compare($ours, $reference));
}
?>
--EXPECT--
results as libxmp's: true, audio identical (846720 bytes)
AMP: default 1; set 0 = 0, now 0; set 3 = 0, now 3; set 4 = -7, now 3; set -1 = -7, now 3
MIX: default 100; set -100 = 0, now -100; set 0 = 0, now 0; set 101 = -7, now 0; set -101 = -7, now 0
INTERP: default 1; set 0 = 0, now 0; set 2 = 0, now 2; set 3 = -7, now 2
VOLUME: default 100; set 0 = 0, now 0; set 200 = 0, now 200; set 201 = -7, now 200; set -1 = -7, now 200
SMIX_VOLUME: default 100; set 50 = 0, now 50; set 201 = -7, now 50
DEFPAN: default 100; set 50 = -8, now 100
AMP 0           = 0, audio changed, identical (846720 bytes)
MIX 0           = 0, audio changed, identical (846720 bytes)
INTERP nearest  = 0, audio changed, identical (846720 bytes)
VOLUME 50       = 0, audio changed, identical (846720 bytes)
