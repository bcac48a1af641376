--TEST--
orvo_get_module_data(): a record of tracks so long that the allocator gives each track's event list a chunk of its own is refused with a warning where memory_limit has no room for it, never built past the limit (libxmp before 4.6.0 loads IT patterns of so many rows)
--EXTENSIONS--
orvo
--SKIPIF--
<?php
// The engine's allocator counts memory and enforces memory_limit.
if (getenv('USE_ZEND_ALLOC') === '0') {
    die('skip the engine allocator is off (as under valgrind)');
}
?>
--INI--
memory_limit=128M
--FILE--
<?php
require __DIR__ . '/release.inc';

/* keymap.it whose patterns run $rows rows, as its pattern headers say: libxmp's IT loader takes so
 * many before 4.6.0, and later releases keep the patterns' 64. */
function long_pattern_it(int $rows): string
{
    $image = file_get_contents(__DIR__ . '/fixtures/keymap.it');
    [$orders, $instruments, $samples, $patterns] = array_values(unpack('v4', substr($image, 0x20, 8)));
    $table = 0xc0 + $orders + 4 * ($instruments + $samples);
    foreach (unpack('V*', substr($image, $table, 4 * $patterns)) as $at) {
        $image = substr_replace($image, pack('v', $rows), $at + 2, 2);
    }
    return $image;
}

// Tracks of 40000 rows: each track's list of events takes a run of 257 pages, and the allocator's
// 2 MiB chunks hold one such run each. With 2 to 40 MiB more than the request holds, the record is
// refused with a warning or built whole; it never runs past memory_limit (a fatal error).
$h = orvo_create_context();
echo "load: ", orvo_load_module_from_memory($h, long_pattern_it(40000)), "\n";
$rows = libxmp_from('loader_fixes') ? 64 : 40000;
$answers = [];
set_error_handler(function (int $level, string $message) use (&$answers): bool {
    $answers[] = str_contains($message, 'memory_limit leaves') ? 'refused' : $message;
    return true;
}, E_WARNING);
for ($mib = 2; $mib <= 40; $mib += 2) {
    ini_set('memory_limit', (string) (memory_get_usage(true) + ($mib << 20)));
    $record = orvo_get_module_data($h, false);
    if ($record !== false) {
        $answers[] = $record['mod']['xxt'][0]['rows'] === $rows ? 'built' : 'built wrong';
    }
    unset($record);
    ini_set('memory_limit', '128M');
}
restore_error_handler();
$counts = array_count_values($answers);
echo $counts['refused'] ?? 0, ' refused, ', $counts['built'] ?? 0, " built\n";
foreach (array_diff_key($counts, ['refused' => 0, 'built' => 0]) as $answer => $n) {
    echo "$n $answer\n";
}
?>
--EXPECTF--
load: 0
%d refused, %d built
