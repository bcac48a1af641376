--TEST--
Second mixer from libxmp's smix_slots: starts replace the mixer, loads replace a filled slot, no load or release while playing
--EXTENSIONS--
orvo
--SKIPIF--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
skip_unless_release('smix_slots', false);
?>
--FILE--
<?php
require __DIR__ . '/guard_release_rows.inc';
check_rows('smix slots from smix_slots', smix_slot_rows(true));
?>
--EXPECT--
smix slots from smix_slots: all rows as expected
