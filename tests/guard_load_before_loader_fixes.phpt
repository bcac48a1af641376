--TEST--
Loads before libxmp's loader_fixes: ping-pong sustain loops dropped, FIXLOOP kept from ping-pong loops, short IT images refused, XM orders past the header refused, Lxx on a channel without an instrument dropped; a mixer voice of an instrument key naming a sample the module lacks refused
--EXTENSIONS--
orvo
--SKIPIF--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
skip_unless_release('loader_fixes', true);
?>
--FILE--
<?php
require __DIR__ . '/guard_release_rows.inc';
check_rows('loads before loader_fixes', array_merge(load_repair_rows(false), nna_rows(false),
    stray_mixer_sample_rows(false)));
?>
--EXPECT--
loads before loader_fixes: all rows as expected
