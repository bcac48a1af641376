--TEST--
Loads before libxmp 4.6.0: ping-pong sustain loops dropped, FIXLOOP kept from ping-pong loops, short IT images refused, XM orders past the header cleared, Lxx on a channel without an instrument dropped
--EXTENSIONS--
orvo
--SKIPIF--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
skip_unless_release(0x040600, true);
?>
--FILE--
<?php
require __DIR__ . '/guard_release_rows.inc';
check_rows('loads before 4.6.0', array_merge(load_repair_rows(false), nna_rows(false)));
?>
--EXPECT--
loads before 4.6.0: 13 rows, 13 as expected
