--TEST--
Export bombs: a record that memory_limit has no room for, in the allocator's chunks, is refused with one warning naming the bytes, and the script goes on
--EXTENSIONS--
orvo
--SKIPIF--
<?php
if (getenv('USE_ZEND_ALLOC') === '0') {
    die('skip the engine allocator is off (as under valgrind): memory_limit is not enforced');
}
?>
--INI--
memory_limit=128M
orvo.memory_limit=-1
--FILE--
<?php
require __DIR__ . '/bombs/generate.php';

/* 1.3 million distinct events, and 16384 distinct tracks of shared events: each record takes
 * several times memory_limit. The module record of the first parts alone fits, until memory_limit
 * is brought down to what is in use. */
$bombs = bombs(__DIR__ . '/fixtures');
foreach (['export-events.xm', 'export-tracks.xm'] as $name) {
    $h = orvo_create_context();
    echo "$name: load ", orvo_load_module_from_memory($h, $bombs[$name]()), "\n";
    $warnings = [];
    set_error_handler(function (int $no, string $msg) use (&$warnings) {
        $warnings[] = $msg;
        return true;
    });
    $data = orvo_get_module_data($h, false);
    restore_error_handler();
    preg_match('/needs (?:at least )?(\d+) bytes, but memory_limit leaves (\d+)$/', $warnings[0] ?? '', $m);
    printf("  orvo_get_module_data: %s, %d warning, needed > left: %s, left under 128M: %s\n",
        var_export($data, true), count($warnings), var_export(($m[1] ?? 0) > ($m[2] ?? 0), true),
        var_export(($m[2] ?? PHP_INT_MAX) < 128 << 20, true));
    echo "  orvo_get_module_info: ", gettype(orvo_get_module_info($h)), "\n";
    ini_set('memory_limit', (string) memory_get_usage(true));
    echo "  orvo_get_module_info at the limit: ", var_export(@orvo_get_module_info($h), true), ", ",
        error_get_last()['message'] ?? 'no warning', "\n";
    ini_set('memory_limit', '128M');
    orvo_free_context($h);
}

/* 640 tracks, 128 of them of 33000 rows, which libxmp 4.5 keeps (later releases skip such
 * patterns): the record's event lists take a 2 MiB chunk each, twice their bytes, more than 192M
 * leaves. Either the record is refused or it is built; no export ends the script. */
ini_set('memory_limit', '192M');
$h = orvo_create_context();
echo "export-rows.it: load ", orvo_load_module_from_memory($h, $bombs['export-rows.it']()), "\n";
$long = orvo_get_module_info($h)['mod']['xxp'][0]['rows'] > 1024;
$warnings = [];
set_error_handler(function (int $no, string $msg) use (&$warnings) {
    $warnings[] = $msg;
    return true;
});
$data = orvo_get_module_data($h, false);
restore_error_handler();
echo "  orvo_get_module_data: refused with 1 warning where the long patterns are kept, else built: ",
    var_export($long ? $data === false && count($warnings) === 1 : is_array($data) && $warnings === [], true), "\n";
unset($data);
orvo_free_context($h);
echo "the script goes on\n";
?>
--EXPECTF--
export-events.xm: load 0
  orvo_get_module_data: false, 1 warning, needed > left: true, left under 128M: true
  orvo_get_module_info: array
  orvo_get_module_info at the limit: false, orvo_get_module_info(): The module's record needs %s bytes, but memory_limit leaves 0
export-tracks.xm: load 0
  orvo_get_module_data: false, 1 warning, needed > left: true, left under 128M: true
  orvo_get_module_info: array
  orvo_get_module_info at the limit: false, orvo_get_module_info(): The module's record needs %s bytes, but memory_limit leaves 0
export-rows.it: load 0
  orvo_get_module_data: refused with 1 warning where the long patterns are kept, else built: true
the script goes on
