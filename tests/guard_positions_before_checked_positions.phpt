--TEST--
Positions before libxmp's checked_positions: no endless walk back over 0xfe marker orders
--EXTENSIONS--
orvo
--SKIPIF--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
skip_unless_release('checked_positions', true);
?>
--FILE--
<?php
require __DIR__ . '/guard_release_rows.inc';
check_rows('marker positions before checked_positions', marker_position_rows(false));
?>
--EXPECT--
marker positions before checked_positions: all rows as expected
