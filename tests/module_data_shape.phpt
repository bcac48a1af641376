--TEST--
orvo_get_module_data(): every track index, event, sub-instrument, sample and sequence; sample data left out on request
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/stub.inc';

function load(string $fixture)
{
    $h = orvo_create_context();
    if (orvo_load_module($h, __DIR__ . "/fixtures/$fixture") !== 0) {
        throw new RuntimeException("$fixture did not load");
    }
    return $h;
}

/* The event that channel $chn of pattern $pat plays on $row, found through the pattern's track list. */
function event(array $mod, int $pat, int $chn, int $row): array
{
    return $mod['xxt'][$mod['xxp'][$pat]['index'][$chn]]['events'][$row];
}

$h = load('basic.mod');
$data = orvo_get_module_data($h);
$mod = $data['mod'];
$complete = 'orvo_get_module_data';
echo "keys as the stub gives them, in order: record ", var_export(keys_as_stub($data, $complete), true),
    ", mod ", var_export(keys_as_stub($mod, $complete, 'mod'), true),
    ", pattern ", var_export(keys_as_stub($mod['xxp'][1], $complete, 'mod', 'xxp'), true),
    ", track ", var_export(keys_as_stub($mod['xxt'][0], $complete, 'mod', 'xxt'), true), "\n";
echo "pattern 1: index ", json_encode($mod['xxp'][1]['index']), "\n";
echo "track 0: events ", count($mod['xxt'][0]['events']),
    " of ", $mod['xxt'][0]['rows'], " rows, a list: ", var_export(array_is_list($mod['xxt'][0]['events']), true), "\n";
// The generator wrote C-2, C-1, G-2, C-3 on row 0 of pattern 0, and G-2 01 F03, C-3 03 F96 on channels 2 and 3.
echo "pattern 0 row 0 notes: ", implode(',', array_map(fn ($c) => event($mod, 0, $c, 0)['note'], range(0, 3))),
    "; instruments: ", implode(',', array_map(fn ($c) => event($mod, 0, $c, 0)['ins'], range(0, 3))), "\n";
echo "channel 3 row 0: ", json_encode(event($mod, 0, 3, 0)), "\n";
echo "channel 3 row 31: fxt ", event($mod, 0, 3, 31)['fxt'], ", an empty row: ", json_encode(event($mod, 0, 0, 1)), "\n";
// Pattern 1 row 8: E-2 with tone portamento 308 on channel 0.
$slide = event($mod, 1, 0, 8);
echo "pattern 1 row 8: note {$slide['note']}, fxt {$slide['fxt']}, fxp {$slide['fxp']}\n";
echo "samples: ", count($mod['xxs']), " of smp {$mod['smp']}, data of the first four ", implode(',', array_map(fn ($s) => strlen($s['data']), array_slice($mod['xxs'], 0, 4))), "\n";
echo "subs: ", implode(',', array_map(fn ($i) => count($i['sub']), array_slice($mod['xxi'], 0, 4))),
    "; first of instrument 2: sid ", $mod['xxi'][2]['sub'][0]['sid'], ", keys as the stub's: ",
    var_export(keys_as_stub($mod['xxi'][2]['sub'][0], $complete, 'mod', 'xxi', 'sub'), true), "\n";
echo "sequences: ", json_encode($data['seq_data']), " (num_sequences {$data['num_sequences']})\n";

// The parts both records have in common are equal.
$info = orvo_get_module_info($h);
$common = fn (array $r) => [$r['md5'], $r['vol_base'], $r['comment'], $r['num_sequences'],
    array_diff_key($r['mod'], ['xxp' => 0, 'xxt' => 0, 'xxi' => 0, 'xxs' => 0]),
    array_map(fn ($i) => array_diff_key($i, ['sub' => 0]), $r['mod']['xxi'])];
echo "common parts equal the first-only record: ", var_export($common($data) === $common($info), true),
    "; its first sample, sub-instrument, sequence: ", var_export($data['mod']['xxs'][0] === $info['mod']['xxs']
    && $data['mod']['xxi'][0]['sub'][0] === $info['mod']['xxi'][0]['sub'] && $data['seq_data'][0] === $info['seq_data'], true), "\n";

// Without sample data: every "data" is "", the rest of the sample as before, and no sample bytes are copied.
$bare = orvo_get_module_data($h, false);
echo "without sample data: data ", json_encode(array_unique(array_column($bare['mod']['xxs'], 'data'))),
    ", other keys equal: ", var_export(array_map(fn ($s) => array_diff_key($s, ['data' => 0]), $bare['mod']['xxs'])
    === array_map(fn ($s) => array_diff_key($s, ['data' => 0]), $mod['xxs']), true),
    ", envelopes kept: ", strlen($bare['mod']['xxi'][0]['aei']['data']), " bytes\n";
// A multi-sample XM instrument: both sub-instruments, each naming its own sample; 16-bit data is two bytes a frame.
$data = orvo_get_module_data(load('envelopes.xm'));
$mod = $data['mod'];
echo "envelopes.xm subs: ", implode(',', array_map(fn ($i) => count($i['sub']), $mod['xxi'])),
    "; split keys sids ", implode(',', array_column($mod['xxi'][1]['sub'], 'sid')), "\n";
echo "envelopes.xm samples: ", implode(' | ', array_map(fn ($s) => sprintf('%s %d frames %d-bit %d bytes', $s['name'],
    $s['len'], $s['flg'] & 1 ? 16 : 8, strlen($s['data'])), $mod['xxs'])), "\n";
echo "tracks per pattern: ", implode(',', array_map(fn ($p) => count($p['index']), $mod['xxp'])), " (chn {$mod['chn']})\n";

// No samples and no sub-instruments: empty lists.
$data = orvo_get_module_data(load('empty.xm'));
echo "empty.xm: xxs ", json_encode($data['mod']['xxs']), ", subs ", json_encode(array_column($data['mod']['xxi'], 'sub')), "\n";

$h = orvo_create_context();
echo "nothing loaded: ", var_export(orvo_get_module_data($h), true), "\n";
orvo_load_module($h, __DIR__ . '/fixtures/basic.mod');
orvo_release_module($h);
echo "released: ", var_export(orvo_get_module_data($h, false), true), "\n";
?>
--EXPECT--
keys as the stub gives them, in order: record true, mod true, pattern true, track true
pattern 1: index [4,5,6,7]
track 0: events 64 of 64 rows, a list: true
pattern 0 row 0 notes: 61,49,68,73; instruments: 1,2,1,3
channel 3 row 0: {"note":73,"ins":3,"vol":0,"fxt":15,"fxp":150,"f2t":0,"f2p":0,"_flag":0}
channel 3 row 31: fxt 13, an empty row: {"note":0,"ins":0,"vol":0,"fxt":0,"fxp":0,"f2t":0,"f2p":0,"_flag":0}
pattern 1 row 8: note 65, fxt 3, fxp 8
samples: 31 of smp 31, data of the first four 256,2048,1024,0
subs: 1,1,1,0; first of instrument 2: sid 2, keys as the stub's: true
sequences: [{"entry_point":0,"duration":4800}] (num_sequences 1)
common parts equal the first-only record: true; its first sample, sub-instrument, sequence: true
without sample data: data [""], other keys equal: true, envelopes kept: 128 bytes
envelopes.xm subs: 1,2,1; split keys sids 1,2
envelopes.xm samples: pad (16-bit) 2048 frames 16-bit 4096 bytes | low square (8-bit) 512 frames 8-bit 512 bytes | high saw (16-bit) 1024 frames 16-bit 2048 bytes | hit (8-bit) 1500 frames 8-bit 1500 bytes
tracks per pattern: 4,4,4 (chn 4)
empty.xm: xxs [], subs [[],[]]
nothing loaded: false
released: false
