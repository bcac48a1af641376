--TEST--
Positions from libxmp's checked_sequences: orders of no pattern outside every sequence's scan set as libxmp gives them the sequence before them
--EXTENSIONS--
orvo
--SKIPIF--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
skip_unless_release('checked_sequences', false);
?>
--FILE--
<?php
require __DIR__ . '/guard_release_rows.inc';
check_rows('positions from checked_sequences', unscanned_order_rows(true));
?>
--EXPECT--
positions from checked_sequences: all rows as expected
