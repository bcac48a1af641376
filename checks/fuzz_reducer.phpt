--TEST--
Fuzzer reducer: a mutant cut to the shortest length and the fewest changed bytes that keep the fault, each other byte put back as the seed has it
--FILE--
<?php
require dirname(__DIR__) . '/scripts/fuzz/reduce.php';

mt_srand(3);
$seed = '';
for ($i = 0; $i < 4096; $i++) {
    $seed .= chr(mt_rand(0, 255));
}
// 40 bytes changed and 500 appended; the fault needs two of the changes and 3000 bytes.
$mutant = $seed . str_repeat("\xee", 500);
foreach ([77, 1234, ...array_map(fn () => mt_rand(0, 4095), range(1, 38))] as $at) {
    $mutant[$at] = chr(ord($seed[$at]) ^ 0x5a);
}
$runs = 0;
$keeps = function (string $bytes) use ($mutant, &$runs): bool {
    $runs++;
    return strlen($bytes) >= 3000 && $bytes[77] === $mutant[77] && $bytes[1234] === $mutant[1234];
};
$reduced = reduce($seed, $mutant, $keeps, microtime(true) + 60);
echo "length ", strlen($reduced), ", changed at ", implode(' ', differing($seed, $reduced)), ", fault kept: ",
    var_export($keeps($reduced), true), "\n";
echo "in fewer than 300 runs: ", var_export($runs < 300, true), "\n";

// A deadline already past: the mutant comes back as it was.
echo "no time: ", var_export(reduce($seed, $mutant, $keeps, microtime(true) - 1) === $mutant, true), "\n";
?>
--EXPECT--
length 3000, changed at 77 1234, fault kept: true
in fewer than 300 runs: true
no time: true
