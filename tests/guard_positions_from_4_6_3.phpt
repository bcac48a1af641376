--TEST--
Positions from libxmp 4.6.3: libxmp's own walk over marker orders, called as it is
--EXTENSIONS--
orvo
--SKIPIF--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
skip_unless_release(0x040603, false);
?>
--FILE--
<?php
require __DIR__ . '/guard_release_rows.inc';
check_rows('marker positions from 4.6.3', marker_position_rows(true));
?>
--EXPECT--
marker positions from 4.6.3: all rows as expected
