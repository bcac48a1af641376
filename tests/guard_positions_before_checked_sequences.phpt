--TEST--
Positions before libxmp's checked_sequences: an order of no pattern that may lie in no sequence refused, markers up to a sequence's first pattern set
--EXTENSIONS--
orvo
--SKIPIF--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
skip_unless_release('checked_sequences', true);
?>
--FILE--
<?php
require __DIR__ . '/guard_release_rows.inc';
check_rows('positions before checked_sequences', unscanned_order_rows(false));
?>
--EXPECT--
positions before checked_sequences: all rows as expected
