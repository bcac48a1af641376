--TEST--
Fuzzer mutants: the same seed file, run seed and index give the same bytes, from the library and from mutate.php; every kind of mutation comes up; duplicated chunks keep a mutant within its size cap
--FILE--
<?php
require dirname(__DIR__) . '/scripts/fuzz/mutate.php';

$seed = file_get_contents(dirname(__DIR__) . '/tests/fixtures/basic.mod');
$kinds = [];
$same = $differ = 0;
$largest = 0;
for ($i = 0; $i < 2000; $i++) {
    [$bytes, $done] = orvo_fuzz_mutant($seed, 7, $i);
    $same += orvo_fuzz_mutant($seed, 7, $i) === [$bytes, $done] ? 1 : 0;
    $differ += orvo_fuzz_mutant($seed, 8, $i)[0] !== $bytes ? 1 : 0;
    foreach ($done as $op) {
        preg_match('/^([a-z]+)(\d?)/', $op, $m);
        $kinds[$m[1] . $m[2]] = true;
    }
    $largest = max($largest, strlen($bytes));
}
ksort($kinds);
echo "reproduced: $same of 2000, another run seed changes $differ of 2000\n";
echo "kinds: ", implode(' ', array_keys($kinds)), "\n";
echo "within the cap: ", var_export($largest <= ORVO_FUZZ_MAX_SIZE && $largest > strlen($seed), true), "\n";

// The command line writes the same mutant.
$file = tempnam(sys_get_temp_dir(), 'orvo-seed');
file_put_contents($file, $seed);
$proc = proc_open([PHP_BINARY, '-n', dirname(__DIR__) . '/scripts/fuzz/mutate.php', $file, '7', '1234'],
    [1 => ['pipe', 'w'], 2 => ['pipe', 'w']], $pipes);
$written = stream_get_contents($pipes[1]);
$said = trim(stream_get_contents($pipes[2]));
proc_close($proc);
unlink($file);
[$bytes, $done] = orvo_fuzz_mutant($seed, 7, 1234);
echo "mutate.php: ", var_export($written === $bytes && $said === implode(' ', $done), true), "\n";
?>
--EXPECT--
reproduced: 2000 of 2000, another run seed changes 2000 of 2000
kinds: boundary1 boundary2 boundary4 duplicate flip header truncate
within the cap: true
mutate.php: true
