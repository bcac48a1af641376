--TEST--
Player from libxmp's checked_invert_loop: a looped sample whose data was skipped plays as libxmp plays it
--EXTENSIONS--
orvo
--SKIPIF--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
skip_unless_release('checked_invert_loop', false);
?>
--FILE--
<?php
require __DIR__ . '/guard_release_rows.inc';
check_rows('player from checked_invert_loop', skipped_sample_rows(true));
?>
--EXPECT--
player from checked_invert_loop: all rows as expected
