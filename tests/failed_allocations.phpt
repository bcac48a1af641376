--TEST--
A failed libxmp allocation, at each place a load, test, player start or second-mixer start of a fixture makes one, ends the call with -ORVO_ERROR_SYSTEM and one warning, no module left loaded, and a player that works afterwards
--EXTENSIONS--
orvo
--SKIPIF--
<?php
if (ini_get('orvo.fail_allocation') === false) {
    die('skip orvo.fail_allocation is only in builds configured with --enable-orvo-dev');
}
?>
--FILE--
<?php
require __DIR__ . '/crafted/fail_allocations.php';

/* Every allocation of every fixture's calls fails in turn (scripts/failed-allocations.sh does the
 * same for the crafted corpus). The counts show each call was reached. */
$files = glob(__DIR__ . '/fixtures/*.{mod,xm,it,s3m}', GLOB_BRACE);
$wrong = [];
$reached = [];
foreach ($files as $path) {
    foreach (explode("\n", check_file($path)) as $line) {
        if (str_starts_with($line, 'WRONG')) {
            $wrong[] = $line;
        } else {
            preg_match_all('/ (tested|path|memory|start|smix) (\d+)/', $line, $m, PREG_SET_ORDER);
            foreach ($m as [, $call, $count]) {
                $reached[$call] = ($reached[$call] ?? 0) + ($count > 0 ? 1 : 0);
            }
        }
    }
}
echo count($files), " fixtures; ", $wrong ? implode("\n", $wrong) : 'every failed allocation ended as a refusal', "\n";
foreach (['tested', 'path', 'memory', 'start', 'smix'] as $call) {
    echo "$call: failed in most fixtures: ", var_export(($reached[$call] ?? 0) >= count($files) - 1, true), "\n";
}
?>
--EXPECTF--
%d fixtures; every failed allocation ended as a refusal
tested: failed in most fixtures: true
path: failed in most fixtures: true
memory: failed in most fixtures: true
start: failed in most fixtures: true
smix: failed in most fixtures: true
