--TEST--
Second mixer before libxmp 4.7.1: one start at a time, no load into a filled slot, no release while playing; non-IT modes refused for missing samples
--EXTENSIONS--
orvo
--SKIPIF--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
skip_unless_release(0x040701, true);
?>
--FILE--
<?php
require __DIR__ . '/guard_release_rows.inc';
check_rows('smix slots and sample numbers before 4.7.1', array_merge(smix_slot_rows(false), stray_sample_rows(false)));
?>
--EXPECT--
smix slots and sample numbers before 4.7.1: all rows as expected
