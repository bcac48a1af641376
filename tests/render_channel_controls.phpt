--TEST--
Channel mute and volume change the rendering exactly as they do in libxmp, from the start or mid-pass
--EXTENSIONS--
orvo
--FILE--
<?php
declare(strict_types=1);
require __DIR__ . '/render_pass.inc';

// Frame => commands run before it; basic.mod has 288 frames, channel 0 a square, channel 1 a saw.
$cases = [
    'nothing changed' => [],
    'channel 0 muted' => [0 => ['channel_mute 0 1']],
    'channel 1 at volume 50' => [0 => ['channel_vol 1 50']],
    'channel 1 at volume 0' => [0 => ['channel_vol 1 0']],
    'all four muted' => [0 => ['channel_mute 0 1', 'channel_mute 1 1', 'channel_mute 2 1', 'channel_mute 3 1']],
    'channel 0 toggled at 100' => [100 => ['channel_mute 0 2'], 200 => ['channel_mute 0 2']],
    'channel 2 volume at 150' => [150 => ['channel_vol 2 25', 'channel_vol 2 -1']],
    'channel 9 muted' => [0 => ['channel_mute 9 1']],
];
$plain = null;
foreach ($cases as $label => $commands) {
    [$ours, $reference, $results, $ref_results] = render_both('basic.mod', $commands);
    $plain ??= $ours;
    printf("%-24s results %s (libxmp %s), %s, %s, %s\n", $label, json_encode($results), json_encode($ref_results),
        $ours === $plain ? 'as without changes' : 'changed', trim($ours, "\0") === '' ? 'silent' : 'sound',
        render_compare($ours, $reference));
}
?>
--EXPECT--
nothing changed          results [] (libxmp []), as without changes, sound, identical (846720 bytes)
channel 0 muted          results [0] (libxmp [0]), changed, sound, identical (846720 bytes)
channel 1 at volume 50   results [100] (libxmp [100]), changed, sound, identical (846720 bytes)
channel 1 at volume 0    results [100] (libxmp [100]), changed, sound, identical (846720 bytes)
all four muted           results [0,0,0,0] (libxmp [0,0,0,0]), changed, silent, identical (846720 bytes)
channel 0 toggled at 100 results [0,1] (libxmp [0,1]), changed, sound, identical (846720 bytes)
channel 2 volume at 150  results [100,25] (libxmp [100,25]), changed, sound, identical (846720 bytes)
channel 9 muted          results [0] (libxmp [0]), as without changes, sound, identical (846720 bytes)
