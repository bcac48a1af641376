--TEST--
orvo_start_player(): rate then format reach libxmp in that order; frame sizes follow, audio matches libxmp's
--EXTENSIONS--
orvo
--FILE--
<?php
declare(strict_types=1);
require __DIR__ . '/render_pass.inc';

const FORMAT_8BIT = 1, FORMAT_UNSIGNED = 2, FORMAT_MONO = 4;

// basic.mod runs at 150 BPM: 44100 * 2.5 / 150 = 735 samples a frame, 367 (367.5 cut) at 22050 Hz.
$cases = [
    'stereo 16-bit 44100' => [44100, 0],
    'mono 16-bit 44100' => [44100, FORMAT_MONO],
    'stereo 8-bit 44100' => [44100, FORMAT_8BIT],
    'mono 8-bit 44100' => [44100, FORMAT_MONO | FORMAT_8BIT],
    'unsigned 8-bit 44100' => [44100, FORMAT_UNSIGNED | FORMAT_8BIT],
    'stereo 16-bit 22050' => [22050, 0],
    'mono 8-bit 8000' => [8000, FORMAT_MONO | FORMAT_8BIT],
];
$path = orvo_fixture('basic.mod');
foreach ($cases as $label => [$rate, $format]) {
    $h = render_open('basic.mod', $rate, $format);
    orvo_play_frame($h);
    $first = orvo_get_frame_info($h);
    [$rest, $frames] = render_pass($h);
    $ref = orvo_ref_run("load $path\npcm @PCM@\nstart_player $rate $format\nplay_all\n");
    printf("%-21s first frame %4d bytes (%4d in its buffer), pass of %d frames %s\n", $label, $first['buffer_size'],
        strlen($first['buffer']), $frames + 1, render_compare($first['buffer'] . $rest, $ref['pcm']));
}
?>
--EXPECT--
stereo 16-bit 44100   first frame 2940 bytes (2940 in its buffer), pass of 288 frames identical (846720 bytes)
mono 16-bit 44100     first frame 1470 bytes (1470 in its buffer), pass of 288 frames identical (423360 bytes)
stereo 8-bit 44100    first frame 1470 bytes (1470 in its buffer), pass of 288 frames identical (423360 bytes)
mono 8-bit 44100      first frame  735 bytes ( 735 in its buffer), pass of 288 frames identical (211680 bytes)
unsigned 8-bit 44100  first frame 1470 bytes (1470 in its buffer), pass of 288 frames identical (423360 bytes)
stereo 16-bit 22050   first frame 1468 bytes (1468 in its buffer), pass of 288 frames identical (422784 bytes)
mono 8-bit 8000       first frame  133 bytes ( 133 in its buffer), pass of 288 frames identical (38304 bytes)
