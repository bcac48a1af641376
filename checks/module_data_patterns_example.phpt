--TEST--
examples/patterns.php prints a pattern as the module's tracker shows it, the channels side by side
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/examples.inc';

// basic.mod, pattern 0: C-2 01, C-1 02, G-2 01 F03 and C-3 03 F96 on row 0 as ProTracker writes
// them, D00 on channel 3 at row 31.
$lines = explode("\n", orvo_run_example('patterns.php', [dirname(__DIR__) . '/tests/fixtures/basic.mod']));
echo implode("\n", array_slice($lines, 0, 4)), "\n...\n", $lines[10], "\n...\n", $lines[33], "\n", count($lines) - 1, " lines\n";

// keymap.it pattern 1, channels 0-1: Impulse Tracker's octaves, its empty volume column and its
// vibrato H44 (libxmp's effect 4).
$lines = explode("\n", orvo_run_example('patterns.php', ['--channels', '0-1', dirname(__DIR__) . '/tests/fixtures/keymap.it', '1']));
echo implode("\n", array_slice($lines, 0, 3)), "\n", $lines[6], "\n", $lines[16], "\n";
?>
--EXPECT--
Pattern 0, 64 rows
row | channel 0     | channel 1     | channel 2     | channel 3
  0 | C-2 01 .. ... | C-1 02 .. ... | G-2 01 .. F03 | C-3 03 .. F96
  1 | ... .. .. ... | ... .. .. ... | ... .. .. ... | ... .. .. ...
...
  8 | E-2 01 .. ... | C-1 02 .. ... | ... .. .. ... | C-3 03 .. ...
...
 31 | ... .. .. ... | ... .. .. ... | ... .. .. ... | ... .. .. D00
66 lines
Pattern 1, 32 rows
row | channel 0      | channel 1
  0 | D-5 01 ... ... | D-4 02 ... ...
  4 | ... .. ... H44 | ... .. ... ...
 14 | === .. ... ... | ... .. ... ...
