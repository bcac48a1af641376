--TEST--
orvo_inject_event(): each field becomes its low byte; missing, miscased and extra keys; audio as libxmp's with those bytes
--EXTENSIONS--
orvo
--FILE--
<?php
declare(strict_types=1);
require __DIR__ . '/render_pass.inc';

$noteAsString = ['note' => '60', 'ins' => 1];
$held = '62';
$byReference = ['note' => &$held, 'ins' => 2];

// Frame => [channel, event array, the eight bytes libxmp must receive: note ins vol fxt fxp f2t f2p _flag].
$events = [
    10 => [1, ['note' => 300, 'ins' => 2], [44, 2, 0, 0, 0, 0, 0, 0]],
    20 => [2, ['note' => 55, 'ins' => 1, 'fxt' => 0x0c, 'fxp' => -1], [55, 1, 0, 12, 255, 0, 0, 0]],
    30 => [0, $noteAsString, [60, 1, 0, 0, 0, 0, 0, 0]],
    40 => [3, [], [0, 0, 0, 0, 0, 0, 0, 0]],
    50 => [0, ['Note' => 61, 'ins' => 3, 'VOL' => 10], [0, 3, 0, 0, 0, 0, 0, 0]],
    60 => [1, ['note' => 49, 'ins' => 2, 'extra' => 5, 7 => 9, 'vol' => 0x141, 0 => 61], [49, 2, 65, 0, 0, 0, 0, 0]],
    70 => [2, $byReference, [62, 2, 0, 0, 0, 0, 0, 0]],
    80 => [3, ['f2t' => 0x0c, 'f2p' => 0x10, 'note' => 0x1ff, 'ins' => -253], [255, 3, 0, 0, 0, 12, 16, 0]],
];

$path = orvo_fixture('basic.mod');
$script = "load $path\npcm @PCM@\nstart_player 44100 0\n";
$h = render_open('basic.mod');
$pcm = '';
$done = 0;
$results = [];
foreach ($events as $frame => [$chn, $event, $bytes]) {
    $pcm .= render_frames($h, $frame - $done)[0];
    $script .= 'play ' . ($frame - $done) . "\ninject_event $chn " . implode(' ', $bytes) . "\n";
    $done = $frame;
    $results[] = orvo_inject_event($h, $chn, $event);
}
$pcm .= render_pass($h)[0];
$ref = orvo_ref_run($script . "play_all\n");
$plain = orvo_ref_run("load $path\npcm @PCM@\nstart_player 44100 0\nplay_all\n")['pcm'];

echo "results: ", json_encode($results), "\n";
echo "audio with the events: ", render_compare($pcm, $ref['pcm']), ", differs from the plain pass: ",
    var_export($pcm !== $plain, true), "\n";
$untouched = [$noteAsString['note'], $byReference['note']];
$held = 'changed';
echo "the script's values are untouched: ", json_encode($untouched), ", the reference still bound: ",
    json_encode($byReference['note']), "\n";

foreach (['a string' => 'note', 'null' => null, 'an object' => new ArrayObject(['note' => 61])] as $label => $bad) {
    try {
        orvo_inject_event($h, 0, $bad);
        echo "$label: no exception\n";
    } catch (TypeError $e) {
        echo "$label: ", $e->getMessage(), "\n";
    }
}
?>
--EXPECT--
results: [null,null,null,null,null,null,null,null]
audio with the events: identical (846720 bytes), differs from the plain pass: true
the script's values are untouched: ["60","62"], the reference still bound: "changed"
a string: orvo_inject_event(): Argument #3 ($event) must be of type array, string given
null: orvo_inject_event(): Argument #3 ($event) must be of type array, null given
an object: orvo_inject_event(): Argument #3 ($event) must be of type array, ArrayObject given
