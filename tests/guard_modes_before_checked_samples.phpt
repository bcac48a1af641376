--TEST--
Player modes before libxmp's checked_samples: non-IT modes refused while playing a module that names missing samples
--EXTENSIONS--
orvo
--SKIPIF--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
skip_unless_release('checked_samples', true);
?>
--FILE--
<?php
require __DIR__ . '/guard_release_rows.inc';
check_rows('modes before checked_samples', stray_sample_rows(false));
?>
--EXPECT--
modes before checked_samples: all rows as expected
