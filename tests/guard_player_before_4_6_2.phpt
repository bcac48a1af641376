--TEST--
Player before libxmp 4.6.2: no start with a looped sample whose data was skipped
--EXTENSIONS--
orvo
--SKIPIF--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
skip_unless_release(0x040602, true);
?>
--FILE--
<?php
require __DIR__ . '/guard_release_rows.inc';
check_rows('player before 4.6.2', skipped_sample_rows(false));
?>
--EXPECT--
player before 4.6.2: all rows as expected
