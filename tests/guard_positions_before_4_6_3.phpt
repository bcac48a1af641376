--TEST--
Positions before libxmp 4.6.3: no endless walk back over 0xfe marker orders
--EXTENSIONS--
orvo
--SKIPIF--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
skip_unless_release(0x040603, true);
?>
--FILE--
<?php
require __DIR__ . '/guard_release_rows.inc';
check_rows('marker positions before 4.6.3', marker_position_rows(false));
?>
--EXPECT--
marker positions before 4.6.3: all rows as expected
