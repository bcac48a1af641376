--TEST--
Tempo factors before libxmp's checked_tempo: bounded to ticks the mix buffer holds
--EXTENSIONS--
orvo
--SKIPIF--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
skip_unless_release('checked_tempo', true);
?>
--FILE--
<?php
require __DIR__ . '/guard_release_rows.inc';
check_rows('tempo factor before checked_tempo', tempo_factor_rows(false));
?>
--EXPECT--
tempo factor before checked_tempo: all rows as expected
