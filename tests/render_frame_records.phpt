--TEST--
Frame records match libxmp's frame by frame: every field, 64 channels, events, signed pitchbend
--EXTENSIONS--
orvo
--FILE--
<?php
declare(strict_types=1);
require __DIR__ . '/render_pass.inc';

/** The path of the first difference between two decoded records, or null. */
function first_difference(mixed $a, mixed $b, string $path = ''): ?string
{
    if (is_array($a) && is_array($b) && array_keys($a) === array_keys($b)) {
        foreach ($a as $k => $v) {
            if (($d = first_difference($v, $b[$k], "$path/$k")) !== null) {
                return $d;
            }
        }
        return null;
    }
    return $a === $b ? null : ($path === '' ? '/' : $path) . ': ' . json_encode($a) . ' vs ' . json_encode($b);
}

// Every frame of a pass, its length from the fixtures' README. The nonzero pitchbends show the check is not
// vacuous: basic.mod's tone portamento slides channel 0 up to E-2 (400 cents; 32 after its first tick, period
// 428 -> 420), envelopes.xm's vibrato on channel 0 bends down and its portamento up (120) on channel 1 climbs 200
// cents a tick for three ticks; keymap.it's samples, at 16744 Hz for C-5, sit a cent above libxmp's 16726, and
// its vibrato (H44) on channel 0 raises that.
foreach (['basic.mod' => 288, 'envelopes.xm' => 256, 'keymap.it' => 384] as $file => $frames) {
    $path = orvo_fixture($file);
    $ref = orvo_ref_run("load $path\nstart_player 44100 0\n" . str_repeat("play 1\nframe_info\n", $frames));
    $h = render_open($file);
    $differences = [];
    $bends = [];
    for ($i = 0; $i < $frames; $i++) {
        $rc = orvo_play_frame($h);
        $ours = orvo_hexify(orvo_get_frame_info($h));
        $theirs = orvo_ref_json($ref['lines'][3 + 2 * $i], 'frame_info');
        if ($rc !== 0 || $ref['lines'][2 + 2 * $i] !== 'play 1 0') {
            $differences[] = "frame $i: play_frame gave $rc, reference {$ref['lines'][2 + 2 * $i]}";
        } elseif (($d = first_difference($ours, $theirs)) !== null) {
            $differences[] = "frame $i: $d";
        }
        foreach ($ours['channel_info'] as $c => $ch) {
            if ($ch['pitchbend'] !== 0) {
                $bends[$c][] = $ch['pitchbend'];
            }
        }
    }
    $all = $bends ? array_merge(...array_values($bends)) : [0];
    printf("%-12s %d frames, %s; nonzero pitchbend on channels %s, from %d to %d\n", $file, $frames,
        $differences ? count($differences) . ' differ, first ' . $differences[0] : 'all identical',
        implode(',', array_keys($bends)), min($all), max($all));
}
?>
--EXPECT--
basic.mod    288 frames, all identical; nonzero pitchbend on channels 0, from 32 to 400
envelopes.xm 256 frames, all identical; nonzero pitchbend on channels 0,1, from -25 to 600
keymap.it    384 frames, all identical; nonzero pitchbend on channels 0,1,2,3, from 1 to 20
