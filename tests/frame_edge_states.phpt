--TEST--
orvo_get_frame_info(): the full shape in every player state; no audio unless a frame was just rendered
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/stub.inc';

define('TOP', stub_keys('orvo_get_frame_info'));
define('CHANNEL', stub_keys('orvo_get_frame_info', 'channel_info'));
define('EVENT', stub_keys('orvo_get_frame_info', 'channel_info', 'event'));

function describe(string $state, $h): void
{
    $fi = orvo_get_frame_info($h);
    $shape = array_keys($fi) === TOP && array_is_list($fi['channel_info']);
    $ints = true;
    foreach ($fi as $key => $value) {
        $ints = $ints && ($key === 'buffer' ? is_string($value) : ($key === 'channel_info' || is_int($value)));
    }
    $busy = [];
    foreach ($fi['channel_info'] as $i => $ch) {
        $shape = $shape && array_keys($ch) === CHANNEL && array_keys($ch['event']) === EVENT;
        $values = array_merge(array_values(array_diff_key($ch, ['event' => 0])), array_values($ch['event']));
        $ints = $ints && count(array_filter($values, 'is_int')) === count(CHANNEL) - 1 + count(EVENT);
        if (array_filter($values)) {
            $busy[] = $i;
        }
    }
    printf("%-22s shape %s, types %s, buffer %d bytes, buffer_size %d, channels %d, with state: %s\n", $state,
        $shape ? 'ok' : 'WRONG', $ints ? 'ok' : 'WRONG', strlen($fi['buffer']), $fi['buffer_size'],
        count($fi['channel_info']), $busy ? implode(',', $busy) : 'none');
}

$h = orvo_create_context();
describe('fresh', $h);
orvo_load_module($h, __DIR__ . '/fixtures/basic.mod');
describe('loaded', $h);
orvo_start_player($h, 44100, 0);
orvo_play_frame($h);
// 44100 Hz at 150 BPM: 735 stereo 16-bit samples, 4 bytes each.
describe('one frame played', $h);
describe('asked again', $h);
orvo_end_player($h);
describe('player ended', $h);
orvo_start_player($h, 44100, 0);
orvo_play_frame($h);
orvo_release_module($h);
describe('module released', $h);
?>
--EXPECT--
fresh                  shape ok, types ok, buffer 0 bytes, buffer_size 0, channels 64, with state: none
loaded                 shape ok, types ok, buffer 0 bytes, buffer_size 0, channels 64, with state: none
one frame played       shape ok, types ok, buffer 2940 bytes, buffer_size 2940, channels 64, with state: 0,1,2,3
asked again            shape ok, types ok, buffer 2940 bytes, buffer_size 2940, channels 64, with state: 0,1,2,3
player ended           shape ok, types ok, buffer 0 bytes, buffer_size 0, channels 64, with state: none
module released        shape ok, types ok, buffer 0 bytes, buffer_size 0, channels 64, with state: none
