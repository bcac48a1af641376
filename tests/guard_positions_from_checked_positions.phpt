--TEST--
Positions from libxmp's checked_positions: libxmp's own walk over marker orders, called as it is
--EXTENSIONS--
orvo
--SKIPIF--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
skip_unless_release('checked_positions', false);
?>
--FILE--
<?php
require __DIR__ . '/guard_release_rows.inc';
check_rows('marker positions from checked_positions', marker_position_rows(true));
?>
--EXPECT--
marker positions from checked_positions: all rows as expected
