--TEST--
Positions and seeking: next/prev/set_position and seek_time move the player as libxmp does
--EXTENSIONS--
orvo
--FILE--
<?php
declare(strict_types=1);
require __DIR__ . '/render_pass.inc';

// demo.mod: orders 0 1 2 1 3 start at 0, 7680, 15360, 23040 and 30720 ms; a frame lasts 20 ms.
$steps = [
    ['next_position', fn ($h) => orvo_next_position($h)],
    ['next_position', fn ($h) => orvo_next_position($h)],
    ['prev_position', fn ($h) => orvo_prev_position($h)],
    ['set_position 3', fn ($h) => orvo_set_position($h, 3)],
    ['set_position 5', fn ($h) => orvo_set_position($h, 5)],
    ['set_position 4', fn ($h) => orvo_set_position($h, 4)],
    ['next_position', fn ($h) => orvo_next_position($h)],
    ['seek_time 17280', fn ($h) => orvo_seek_time($h, 17280)],
    ['seek_time -5', fn ($h) => orvo_seek_time($h, -5)],
    ['prev_position', fn ($h) => orvo_prev_position($h)],
    ['seek_time 30719', fn ($h) => orvo_seek_time($h, 30719)],
    ['seek_time 2147483647', fn ($h) => orvo_seek_time($h, 2147483647)],
];
$path = orvo_fixture('demo.mod');
$script = "load $path\nstart_player 44100 0\nplay 10\nframe_info\n";
foreach ($steps as [$command]) {
    $script .= "$command\nplay 1\nframe_info\n";
}
$lines = orvo_ref_run($script)['lines'];

$h = render_open('demo.mod');
render_frames($h, 10);
$fi = orvo_get_frame_info($h);
$same = orvo_hexify($fi) === orvo_ref_json($lines[3], 'frame_info') ? 'same' : 'DIFFERENT';
echo "after 10 frames: pos {$fi['pos']} row {$fi['row']} time {$fi['time']}, record $same\n";
foreach ($steps as $i => [$command, $call]) {
    $result = $call($h);
    [$ref_call, $ref_play, $ref_frame] = array_slice($lines, 4 + 3 * $i, 3);
    $ref_result = (int) substr(strrchr($ref_call, ' '), 1);
    [, $played] = render_frames($h, 1);
    $fi = orvo_get_frame_info($h);
    $same = $played === 1 && $ref_play === 'play 1 0' && orvo_hexify($fi) === orvo_ref_json($ref_frame, 'frame_info');
    printf("%-20s = %2d (libxmp %2d), then pos %d row %d time %5d, record %s\n", $command, $result, $ref_result,
        $fi['pos'], $fi['row'], $fi['time'], $same ? 'same' : 'DIFFERENT');
}
?>
--EXPECT--
after 10 frames: pos 0 row 1 time 200, record same
next_position        =  1 (libxmp  1), then pos 1 row 0 time  7700, record same
next_position        =  2 (libxmp  2), then pos 2 row 0 time 15380, record same
prev_position        =  1 (libxmp  1), then pos 1 row 0 time  7700, record same
set_position 3       =  3 (libxmp  3), then pos 3 row 0 time 23060, record same
set_position 5       = -7 (libxmp -7), then pos 3 row 0 time 23080, record same
set_position 4       =  4 (libxmp  4), then pos 4 row 0 time 30740, record same
next_position        =  4 (libxmp  4), then pos 4 row 0 time 30760, record same
seek_time 17280      =  2 (libxmp  2), then pos 2 row 0 time 15380, record same
seek_time -5         =  0 (libxmp  0), then pos 0 row 0 time    20, record same
prev_position        =  0 (libxmp  0), then pos 0 row 0 time    20, record same
seek_time 30719      =  3 (libxmp  3), then pos 3 row 0 time 23060, record same
seek_time 2147483647 =  4 (libxmp  4), then pos 4 row 0 time 30740, record same
