--TEST--
Second mixer from libxmp 4.7.1: starts replace the mixer, loads replace a filled slot, no load or release while playing; sample numbers checked by every player
--EXTENSIONS--
orvo
--SKIPIF--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
skip_unless_release(0x040701, false);
?>
--FILE--
<?php
require __DIR__ . '/guard_release_rows.inc';
check_rows('smix slots and sample numbers from 4.7.1', array_merge(smix_slot_rows(true), stray_sample_rows(true)));
?>
--EXPECT--
smix slots and sample numbers from 4.7.1: all rows as expected
