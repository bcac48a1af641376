--TEST--
A real module (path in ORVO_REAL_MODULE): loads, renders byte-identical to libxmp, same frame records
--EXTENSIONS--
orvo
--SKIPIF--
<?php
if ((string) getenv('ORVO_REAL_MODULE') === '') {
    die('skip ORVO_REAL_MODULE is not set: point it at a real module file, e.g. a MOD from Debian\'s tecnoballz-data');
}
?>
--FILE--
<?php
declare(strict_types=1);
require __DIR__ . '/render_pass.inc';

$path = orvo_ref_path((string) getenv('ORVO_REAL_MODULE'));
$test = orvo_test_module($path);
echo "recognised: ", var_export(is_array($test) && in_array($test['type'], orvo_get_format_list(), true), true), "\n";

$h = orvo_create_context();
echo "load: ", orvo_load_module($h, $path), ", start: ", orvo_start_player($h, 44100, 0), "\n";
$ref = orvo_ref_run("load $path\nstart_player 44100 0\n" . str_repeat("play 1\nframe_info\n", 30));
$same = 0;
for ($i = 0; $i < 30; $i++) {
    orvo_play_frame($h);
    $same += (int) (orvo_hexify(orvo_get_frame_info($h)) === orvo_ref_json($ref['lines'][3 + 2 * $i], 'frame_info'));
}
echo "first 30 frame records as libxmp's: $same\n";

orvo_restart_module($h);
[$pcm, $frames] = render_pass($h);
$ref = orvo_ref_run("load $path\npcm @PCM@\nstart_player 44100 0\nplay 30\nrestart_module\nplay_all\n");
echo "pass rendered: ", var_export($frames > 30 && trim($pcm, "\0") !== '', true), ", frames as libxmp's: ",
    var_export(end($ref['lines']) === "play_all $frames", true), ", audio identical: ",
    var_export($pcm === substr($ref['pcm'], strlen($ref['pcm']) - strlen($pcm)) && $pcm !== '', true), "\n";
?>
--EXPECT--
recognised: true
load: 0, start: 0
first 30 frame records as libxmp's: 30
pass rendered: true, frames as libxmp's: true, audio identical: true
