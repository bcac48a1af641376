--TEST--
Tempo factors from libxmp's checked_tempo: libxmp's to bound
--EXTENSIONS--
orvo
--SKIPIF--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
skip_unless_release('checked_tempo', false);
?>
--FILE--
<?php
require __DIR__ . '/guard_release_rows.inc';
check_rows('tempo factor from checked_tempo', tempo_factor_rows(true));
?>
--EXPECT--
tempo factor from checked_tempo: all rows as expected
