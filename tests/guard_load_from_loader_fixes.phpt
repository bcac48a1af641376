--TEST--
Loads from libxmp's loader_fixes: ping-pong sustain loops and FIXLOOP as libxmp plays them; short IT images and short XM order tables as libxmp loads them; Lxx kept where a channel has no instrument; a mixer voice of an instrument key naming a sample the module lacks played without it
--EXTENSIONS--
orvo
--SKIPIF--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
skip_unless_release('loader_fixes', false);
?>
--FILE--
<?php
require __DIR__ . '/guard_release_rows.inc';
check_rows('loads from loader_fixes', array_merge(load_repair_rows(true), nna_rows(true),
    stray_mixer_sample_rows(true)));
?>
--EXPECT--
loads from loader_fixes: all rows as expected
