--TEST--
Second mixer before libxmp's smix_slots: one start at a time, no load into a filled slot, no release while playing
--EXTENSIONS--
orvo
--SKIPIF--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
skip_unless_release('smix_slots', true);
?>
--FILE--
<?php
require __DIR__ . '/guard_release_rows.inc';
check_rows('smix slots before smix_slots', smix_slot_rows(false));
?>
--EXPECT--
smix slots before smix_slots: all rows as expected
