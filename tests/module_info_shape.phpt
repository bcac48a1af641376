--TEST--
orvo_get_module_info(): shapes, unsigned and signed widening, whole orders, envelopes and samples
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/stub.inc';

function info(string $fixture): array
{
    $h = orvo_create_context();
    if (orvo_load_module($h, __DIR__ . "/fixtures/$fixture") !== 0) {
        throw new RuntimeException("$fixture did not load");
    }
    return orvo_get_module_info($h);
}

$it = info('keymap.it');
$mod = $it['mod'];
$first = 'orvo_get_module_info';
echo "keys as the stub gives them, in order: record ", var_export(keys_as_stub($it, $first), true),
    ", mod ", var_export(keys_as_stub($mod, $first, 'mod'), true), "\n";
echo "instruments: ", implode(',', array_keys($mod['xxi'])), "; names: ",
    implode(' | ', array_column($mod['xxi'], 'name')), "\n";
foreach ($mod['xxi'] as $i => $ins) {
    echo "instrument $i: map entries ", count($ins['map']), ", list ", var_export(array_is_list($ins['map']), true),
        ", envelope data ", strlen($ins['aei']['data']), '/', strlen($ins['pei']['data']), '/', strlen($ins['fei']['data']), "\n";
}
$map = $mod['xxi'][1]['map'];
$shifted = array_filter($map, fn ($e) => $e === ['ins' => 0, 'xpo' => -12]);
$unmapped = array_filter($map, fn ($e) => $e === ['ins' => 255, 'xpo' => 0]);
echo "transposed keys ", min(array_keys($shifted)), '..', max(array_keys($shifted)), " (", count($shifted), ")",
    ", unmapped keys ", count($unmapped), ", key 120 ", json_encode($map[120]), "\n";
// 25 points of 4 bytes: points 16 to 24 lie in the second half of the 128-byte array.
$aei = $mod['xxi'][0]['aei'];
$points = array_chunk(unpack('s*', $aei['data']), 2);
echo "envelope: npt {$aei['npt']}, point 24 = (", implode(',', $points[24]), "), point 25 = (", implode(',', $points[25]), ")\n";
echo "orders: ", bin2hex($mod['xxo']), " (len {$mod['len']})\n";
echo "comment lines: ", substr_count($it['comment'], "\n"), "\n";
echo "md5: ", strlen($it['md5']), " bytes, matches the file: ",
    var_export(bin2hex($it['md5']) === md5_file(__DIR__ . '/fixtures/keymap.it'), true), "\n";
echo "first sample: len {$mod['xxs']['len']}, 16-bit ", $mod['xxs']['flg'] & 1, ", data ", strlen($mod['xxs']['data']), " bytes\n";
echo "sequence: keys as the stub's: ", var_export(keys_as_stub($it['seq_data'], $first, 'seq_data'), true), "\n";

$basic = info('basic.mod');
$mod = $basic['mod'];
echo "mod: chn {$mod['chn']}, xxc ", count($mod['xxc']), ", xxc keys as the stub's ",
    var_export(keys_as_stub($mod['xxc'][63], $first, 'mod', 'xxc'), true),
    ", orders ", bin2hex($mod['xxo']), ", comment ", json_encode($basic['comment']), "\n";
echo "keys as the stub's: pattern ", var_export(keys_as_stub($mod['xxp'][0], $first, 'mod', 'xxp'), true),
    ", track (its first event under 0) ", var_export(keys_as_stub($mod['xxt'][0], $first, 'mod', 'xxt'), true),
    ", event ", var_export(keys_as_stub($mod['xxt'][0][0], $first, 'mod', 'xxt', '0'), true), "\n";
echo "8-bit sample: len {$mod['xxs']['len']}, data ", strlen($mod['xxs']['data']), " bytes\n";

$empty = info('empty.xm');
echo "no samples: smp {$empty['mod']['smp']}, xxs ", json_encode($empty['mod']['xxs']),
    ", subs ", json_encode(array_column($empty['mod']['xxi'], 'sub')), "\n";

$h = orvo_create_context();
echo "nothing loaded: ", var_export(orvo_get_module_info($h), true), "\n";
orvo_load_module($h, __DIR__ . '/fixtures/basic.mod');
orvo_release_module($h);
echo "released: ", var_export(orvo_get_module_info($h), true), "\n";
orvo_load_module($h, __FILE__);
echo "failed load: ", var_export(orvo_get_module_info($h), true), "\n";
?>
--EXPECT--
keys as the stub gives them, in order: record true, mod true
instruments: 0,1,2; names: lead, 25-point envelope | bass, keys C-4..B-5 -12 | noise
instrument 0: map entries 121, list true, envelope data 128/128/128
instrument 1: map entries 121, list true, envelope data 128/128/128
instrument 2: map entries 121, list true, envelope data 128/128/128
transposed keys 48..71 (24), unmapped keys 96, key 120 {"ins":0,"xpo":0}
envelope: npt 25, point 24 = (72,0), point 25 = (0,0)
orders: 000102ff (len 4)
comment lines: 3
md5: 16 bytes, matches the file: true
first sample: len 1024, 16-bit 1, data 2048 bytes
sequence: keys as the stub's: true
mod: chn 4, xxc 64, xxc keys as the stub's true, orders 000100, comment ""
keys as the stub's: pattern true, track (its first event under 0) true, event true
8-bit sample: len 256, data 256 bytes
no samples: smp 0, xxs [], subs [[],[]]
nothing loaded: false
released: false
failed load: false
