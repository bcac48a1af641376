--TEST--
Player modes from libxmp's checked_samples: sample numbers checked by every player, so every mode switch goes ahead
--EXTENSIONS--
orvo
--SKIPIF--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
skip_unless_release('checked_samples', false);
?>
--FILE--
<?php
require __DIR__ . '/guard_release_rows.inc';
check_rows('modes from checked_samples', stray_sample_rows(true));
?>
--EXPECT--
modes from checked_samples: all rows as expected
