--TEST--
Reference program: builds on the extension's libxmp, reports libxmp's codes, dumps the frame record in export order and the complete module record, writes the PCM
--FILE--
<?php
declare(strict_types=1);
require __DIR__ . '/ref.inc';

echo "binary: ", var_export(is_executable(orvo_ref_binary()), true), "\n";
$versions = orvo_ref_versions(orvo_ref_binary());
echo "runs the extension's libxmp: ", var_export($versions === orvo_libxmp_versions()
    && preg_match('/^\d+\.\d+\.\d+$/', $versions['library']) === 1, true), "\n";

$not_a_module = orvo_fixture('README.md');
$basic = orvo_fixture('basic.mod');
$run = orvo_ref_run(<<<SCRIPT
    # before anything is loaded
    module_info
    load $not_a_module
    load $basic
    pcm @PCM@
    start_player 44100 0
    play 2
    frame_info
    end_player
    frame_info
    SCRIPT);
[$no_module, $bad_load, $load, $pcm, $start, $play, $frame, $end, $stopped] = $run['lines'];

echo "$bad_load; negative: ", var_export((int) substr($bad_load, 5) < 0, true), "\n";
echo "module_info before a load: ", var_export(orvo_ref_json($no_module, 'module_info'), true), "\n";
echo "$load | $pcm | $start | $play | $end\n";

// The record's keys, the channels' and the events' are the extension's, in its order.
$h = orvo_create_context();
orvo_load_module($h, $basic);
orvo_start_player($h, 44100, 0);
orvo_play_frame($h);
$ours = orvo_get_frame_info($h);
$fi = orvo_ref_json($frame, 'frame_info');
echo "keys as the extension's: ", var_export(array_keys($fi) === array_keys($ours)
    && array_keys($fi['channel_info'][0]) === array_keys($ours['channel_info'][0])
    && array_keys($fi['channel_info'][0]['event']) === array_keys($ours['channel_info'][0]['event']), true), "\n";
// 44100 Hz at 150 BPM: 735 stereo 16-bit samples a frame.
echo "buffer: ", strlen($fi['buffer']) / 2, " bytes, buffer_size {$fi['buffer_size']}, speed {$fi['speed']}, bpm {$fi['bpm']}\n";
echo "channels: ", count($fi['channel_info']), "\n";
echo "PCM file: ", strlen($run['pcm']), " bytes, ends with the last frame: ",
    var_export(bin2hex(substr($run['pcm'], -2940)) === $fi['buffer'], true), "\n";

$after = orvo_ref_json($stopped, 'frame_info');
echo "after end_player: buffer '{$after['buffer']}', buffer_size {$after['buffer_size']}\n";

// The complete record: every event of a track, every sample, with or without its bytes.
$run = orvo_ref_run("load $basic\nmodule_data 1\nmodule_data 0\n");
$data = orvo_ref_json($run['lines'][1], 'module_data');
$bare = orvo_ref_json($run['lines'][2], 'module_data');
echo "module_data: track 0 ", count($data['mod']['xxt'][0]['events']), " events of {$data['mod']['xxt'][0]['rows']} rows, pattern 1 tracks ",
    implode(',', $data['mod']['xxp'][1]['index']), ", samples ", count($data['mod']['xxs']), ", first sample ",
    strlen($data['mod']['xxs'][0]['data']) / 2, " bytes, without sample data ", strlen($bare['mod']['xxs'][0]['data']) / 2, "\n";
[$status, , $errors] = orvo_ref_exec([orvo_ref_binary()], "module_data 2\n");
echo "module_data 2: exit $status, ", trim($errors), "\n";

echo "hexify: ", json_encode(orvo_hexify(['a' => "\x00\xff", 'n' => 5, ['x' => ['y' => 'AB']]])), "\n";
?>
--EXPECT--
binary: true
runs the extension's libxmp: true
load -3; negative: true
module_info before a load: false
load 0 | pcm | start_player 0 | play 2 0 | end_player
keys as the extension's: true
buffer: 2940 bytes, buffer_size 2940, speed 3, bpm 150
channels: 64
PCM file: 5880 bytes, ends with the last frame: true
after end_player: buffer '', buffer_size 0
module_data: track 0 64 events of 64 rows, pattern 1 tracks 4,5,6,7, samples 31, first sample 256 bytes, without sample data 0
module_data 2: exit 2, orvo_ref: line 1: bad integer argument: 2
hexify: {"a":"00ff","n":5,"0":{"x":{"y":"4142"}}}
