--TEST--
orvo_get_module_data(): no sample bytes copied when left out; a record that memory_limit has no room for is refused with a warning, and the script goes on
--EXTENSIONS--
orvo
--SKIPIF--
<?php
// Both need the engine's allocator, which counts memory and enforces memory_limit.
if (getenv('USE_ZEND_ALLOC') === '0') {
    die('skip the engine allocator is off (as under valgrind)');
}
?>
--INI--
memory_limit=128M
--FILE--
<?php
/* Bytes the engine allocates for the record of $h, kept until the record goes. */
function record_size($h, bool $sample_data): int
{
    $before = memory_get_usage();
    $record = orvo_get_module_data($h, $sample_data);
    return memory_get_usage() - $before;
}

$h = orvo_create_context();
orvo_load_module($h, __DIR__ . '/fixtures/envelopes.xm');
$sampleBytes = array_sum(array_map(fn ($s) => strlen($s['data']), orvo_get_module_data($h)['mod']['xxs']));
printf("envelopes.xm: %d sample bytes; the record without them is smaller by at least that: %s\n",
    $sampleBytes, var_export(record_size($h, true) - record_size($h, false) >= $sampleBytes, true));
orvo_free_context($h);

// A ProTracker module of 64 patterns whose 16384 events all differ (period, sample and volume
// repeat with periods 36, 31 and 64), so none is shared.
$periods = [856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453, 428, 404, 381, 360, 339, 320,
    302, 285, 269, 254, 240, 226, 214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113];
$mod = str_pad('all different', 20, "\0")
    . str_repeat(str_pad('s', 22, "\0") . pack('n', 8) . "\x00\x40" . pack('nn', 0, 1), 31)
    . chr(64) . chr(127) . str_pad(implode(array_map('chr', range(0, 63))), 128, "\0") . 'M.K.';
for ($i = 0; $i < 64 * 64 * 4; $i++) {
    [$period, $sample, $volume] = [$periods[$i % 36], 1 + $i % 31, $i % 64];
    $mod .= chr(($sample & 0xf0) | ($period >> 8)) . chr($period & 0xff) . chr((($sample & 0x0f) << 4) | 0xc) . chr($volume);
}
$mod .= str_repeat("\x10", 31 * 16);

$h = orvo_create_context();
echo "load: ", orvo_load_module_from_memory($h, $mod), "\n";
// One more 2 MiB chunk: the record takes over 6 MiB, nearly all of it its tracks.
ini_set('memory_limit', (string) (memory_get_usage(true) + (2 << 20)));
var_dump(orvo_get_module_data($h, false));
// Given room again, the same handle exports its module whole.
ini_set('memory_limit', '128M');
echo "with room: ", count(orvo_get_module_data($h, false)['mod']['xxt']), " tracks\n";
?>
--EXPECTF--
envelopes.xm: 8156 sample bytes; the record without them is smaller by at least that: true
load: 0

Warning: orvo_get_module_data(): The module's record needs %d bytes, but memory_limit leaves %d in %s on line %d
bool(false)
with room: 256 tracks
