--TEST--
Tracker::fromType() gives the same tracker for a test's type (libxmp's loader name, on every release) as for the loaded module's type
--EXTENSIONS--
orvo
--FILE--
<?php
declare(strict_types=1);
require __DIR__ . '/lib.inc';

use Orvo\{Module, Tracker};

foreach (['basic.mod', 'notation.xm', 'notation.s3m', 'keymap.it'] as $name) {
    $test = Module::test(FIXTURES . "/$name");
    $info = Module::open(FIXTURES . "/$name")->info();
    echo "$name: ", $test->tracker === $info->tracker ? $info->tracker->value : "{$test->tracker->value} vs {$info->tracker->value}", "\n";
}
// The loader names of libxmp's releases (4.5 on; the core player's MOD loader is "Protracker").
foreach (['Amiga Protracker/Compatible', 'Protracker', 'Soundtracker', 'Fast Tracker II', 'Scream Tracker 3', 'Impulse Tracker', 'Composer 669'] as $type) {
    echo "$type: ", Tracker::fromType($type)->value, "\n";
}
?>
--EXPECT--
basic.mod: ProTracker
notation.xm: FastTracker 2
notation.s3m: Scream Tracker 3
keymap.it: Impulse Tracker
Amiga Protracker/Compatible: ProTracker
Protracker: ProTracker
Soundtracker: ProTracker
Fast Tracker II: FastTracker 2
Scream Tracker 3: Scream Tracker 3
Impulse Tracker: Impulse Tracker
Composer 669: FastTracker 2
