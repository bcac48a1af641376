--TEST--
Fuzzer driver: each crash is put on the mutant its batch was running, the batch goes on from the next mutant in a new process, every mutant of a fixed range is counted, and the first crash of a class is reduced
--SKIPIF--
<?php
if (!is_executable('/usr/bin/valgrind') && trim((string) shell_exec('command -v valgrind')) === '') {
    die('skip valgrind is not installed');
}
?>
--FILE--
<?php
/* A stand-in for the batch script, in its protocol: it names each mutant in the state file, and
 * kills itself with SIGSEGV on every seventh mutant (3, 10, 17, 24) and on any file longer than
 * 100 bytes. */
$dir = sys_get_temp_dir() . '/orvo-fuzz-driver-' . getmypid();
mkdir($dir);
file_put_contents("$dir/calls.php", <<<'PHP'
<?php
$crash = function () {
    $proc = proc_open(['kill', '-SEGV', (string) getmypid()], [], $pipes);
    proc_close($proc);
    sleep(10);
};
if ($argv[3] === '-') {
    file_put_contents($argv[1], "0\n");
    if (strlen(file_get_contents($argv[4])) > 100) {
        $crash();
    }
    exit("1 mutants\n");
}
for ($i = (int) $argv[4]; $i < (int) $argv[5]; $i++) {
    file_put_contents($argv[1], "$i\n");
    if ($i % 7 === 3) {
        $crash();
    }
}
echo $argv[5] - $argv[4], " mutants\n";
PHP);
file_put_contents("$dir/seed.bin", str_repeat('orvo fuzz seed ', 70));
file_put_contents("$dir/seeds", "$dir/seed.bin\n");

$env = getenv() + ['ORVO_SO' => '/dev/null'];
$env = ['ORVO_FUZZ_CALLS' => "$dir/calls.php", 'ORVO_PHP_BIN' => PHP_BINARY, 'ORVO_FUZZ_SEED' => '5',
    'ORVO_FUZZ_COUNT' => '30', 'ORVO_FUZZ_BATCH' => '10', 'ORVO_FUZZ_JOBS' => '2', 'ORVO_FUZZ_MEMCHECK' => '0'] + $env;
$proc = proc_open([PHP_BINARY, '-n', dirname(__DIR__) . '/scripts/fuzz/driver.php', "$dir/out", '120', "$dir/seeds"],
    [1 => ['pipe', 'w'], 2 => ['pipe', 'w']], $pipes, null, $env);
$out = stream_get_contents($pipes[1]);
$err = stream_get_contents($pipes[2]);
$status = proc_close($proc);

preg_match_all('/^fault at mutant (\d+) \(seed\.bin\): SIGSEGV/m', $out, $m);
sort($m[1]);
echo "faults at: ", implode(' ', $m[1]), "\n";
$lines = explode("\n", trim($out));
echo "last line: ", end($lines), ", exit status $status\n";
echo "class: ", preg_match('/^ +4  SIGSEGV/m', $out) ? 'one, of 4' : 'other', "\n";
$first = file_get_contents("$dir/out/faults/001/fault.txt");
echo "reproduced alone: ", preg_match('/^reproduced alone: natively$/m', $first) ? 'natively' : 'no', "\n";
echo "reduced to ", strlen(file_get_contents("$dir/out/faults/001/reduced.bin")), " bytes, the mutant written again: ",
    var_export(file_get_contents("$dir/out/faults/001/mutant.bin") === (function () use ($dir, $first) {
        require dirname(__DIR__) . '/scripts/fuzz/mutate.php';
        preg_match('/^mutant: (\d+) of run seed 5$/m', $first, $m);
        return orvo_fuzz_mutant(file_get_contents("$dir/seed.bin"), 5, (int) $m[1])[0];
    })(), true), "\n";
echo "second of the class not reduced: ", var_export(!file_exists("$dir/out/faults/002/reduced.bin"), true), "\n";
if ($err !== '') {
    echo "stderr: $err\n";
}
exec('rm -rf ' . escapeshellarg($dir));
?>
--EXPECT--
faults at: 3 10 17 24
last line: 30 mutants, 4 faults, exit status 1
class: one, of 4
reproduced alone: natively
reduced to 101 bytes, the mutant written again: true
second of the class not reduced: true
