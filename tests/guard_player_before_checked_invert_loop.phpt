--TEST--
Player before libxmp's checked_invert_loop: no start with a looped sample whose data was skipped
--EXTENSIONS--
orvo
--SKIPIF--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
skip_unless_release('checked_invert_loop', true);
?>
--FILE--
<?php
require __DIR__ . '/guard_release_rows.inc';
check_rows('player before checked_invert_loop', skipped_sample_rows(false));
?>
--EXPECT--
player before checked_invert_loop: all rows as expected
