--TEST--
examples/info.php lists every instrument, sample (a MOD's by its instrument's name) and sub-song, and its --json output is the complete record
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/examples.inc';

echo orvo_run_example('info.php', [dirname(__DIR__) . '/tests/fixtures/envelopes.xm']);
// A MOD names its samples in the instrument records, which libxmp leaves the samples' names empty for.
$mod = orvo_run_example('info.php', [dirname(__DIR__) . '/tests/fixtures/basic.mod']);
echo "\n", implode("\n", array_slice(explode("\n", substr($mod, strpos($mod, 'Samples:'))), 0, 5)), "\n";
$json = json_decode(orvo_run_example('info.php', ['--json', dirname(__DIR__) . '/tests/fixtures/keymap.it']), true, 512, JSON_THROW_ON_ERROR);
$h = orvo_create_context();
orvo_load_module($h, dirname(__DIR__) . '/tests/fixtures/keymap.it');
$data = orvo_get_module_data($h);
echo "\n--json: events of track 0 equal the complete record's: ",
    var_export($json['mod']['xxt'][0]['events'] === $data['mod']['xxt'][0]['events'], true),
    "; samples ", count($json['mod']['xxs']), ", their data base64: ",
    var_export(array_map('base64_decode', array_column($json['mod']['xxs'], 'data')) === array_column($data['mod']['xxs'], 'data'), true),
    "; sequences ", json_encode($json['seq_data']), "\n";
?>
--EXPECT--
Title:       orvo envelopes
Format:      FastTracker v2.00 XM 1.04
MD5:         b6aaed5b24ba35e38f5448a6f95b3501
Channels:    4
Patterns:    3 (9 tracks)
Orders:      2: 0 1
Speed/tempo: 4/125, global volume 64
Sub-songs:   1
    0  starts at order 0, lasts about 0:05.120 (libxmp's estimate)
Instruments: 3
    1  pad                              sample 1, volume envelope (6 points), pan envelope (4 points)
    2  split keys                       samples 2, 3, volume envelope (5 points), pan envelope (3 points)
    3  hit                              sample 4
Samples:     4
    1  pad (16-bit)                        2048 frames, 16-bit, loop 0-2048
    2  low square (8-bit)                   512 frames, 8-bit, loop 0-512
    3  high saw (16-bit)                   1024 frames, 16-bit, loop 0-1024
    4  hit (8-bit)                         1500 frames, 8-bit

Samples:     31
    1  square (looped)                      256 frames, 8-bit, loop 0-256
    2  saw (one-shot)                      2048 frames, 8-bit
    3  noise (one-shot)                    1024 frames, 8-bit
    4                                         0 frames, 8-bit

--json: events of track 0 equal the complete record's: true; samples 3, their data base64: true; sequences [{"entry_point":0,"duration":7680}]
