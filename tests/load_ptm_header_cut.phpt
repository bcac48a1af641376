--TEST--
A Poly Tracker file that ends before its order table is refused as damaged, by path and from memory, as later releases refuse it: libxmp 4.5's loader would keep its stack's bytes as the orders
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/players_and_crafted_files.inc';

/* A Poly Tracker header of no orders, instruments, patterns or channels, which libxmp loads, cut
 * after $length bytes (608 hold the whole header: the orders and the pattern offsets). */
function ptm_header(int $length): string
{
    $head = str_pad('cut short', 28, "\0") . "\x1a\x03\x02\0" . pack('v6', 0, 0, 0, 0, 0, 0) . 'PTMF';
    return substr(str_pad($head, 608, "\0"), 0, $length);
}

$h = orvo_create_context();
foreach ([48 => -ORVO_ERROR_LOAD, 352 => -ORVO_ERROR_LOAD, 607 => -ORVO_ERROR_LOAD] as $length => $want) {
    $bytes = ptm_header($length);
    $got = [orvo_load_module($h, scratch_file('cut.ptm', $bytes)), orvo_load_module_from_memory($h, $bytes)];
    printf("%d bytes: %s\n", $length, $got === [$want, $want] ? 'refused as damaged' : 'got ' . implode(', ', $got));
}
// The whole header is not refused by orvo: what libxmp then gives is its own.
$whole = ptm_header(608);
$rc = orvo_load_module_from_memory($h, $whole);
printf("whole header: %d, %d orders\n", $rc, strlen(orvo_get_module_info($h)['mod']['xxo']));
?>
--EXPECTF--
48 bytes: refused as damaged
352 bytes: refused as damaged
607 bytes: refused as damaged
whole header: 0, 0 orders
