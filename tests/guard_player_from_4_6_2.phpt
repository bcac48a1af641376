--TEST--
Player from libxmp 4.6.2: a looped sample whose data was skipped plays as libxmp plays it
--EXTENSIONS--
orvo
--SKIPIF--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
skip_unless_release(0x040602, false);
?>
--FILE--
<?php
require __DIR__ . '/guard_release_rows.inc';
check_rows('player from 4.6.2', skipped_sample_rows(true));
?>
--EXPECT--
player from 4.6.2: all rows as expected
