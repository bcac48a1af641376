--TEST--
Fuzzer batch script: every function of the extension called on each mutant and on a file as it is, the state file naming the last mutant begun
--EXTENSIONS--
orvo
--FILE--
<?php
// The extension this PHP runs, for the batch's own process.
preg_match('~/\S*orvo\.so~', file_get_contents('/proc/self/maps'), $so);
$dir = sys_get_temp_dir() . '/orvo-fuzz-calls-' . getmypid();
mkdir($dir);
$fixtures = glob(dirname(__DIR__) . '/tests/fixtures/*.{mod,xm,it}', GLOB_BRACE);
file_put_contents("$dir/seeds", implode("\n", $fixtures) . "\n");

function batch(string $dir, string $so, string ...$args): string
{
    $proc = proc_open([PHP_BINARY, '-n', '-d', "extension=$so", dirname(__DIR__) . '/scripts/fuzz/calls.php', "$dir/state",
        $dir, ...$args], [1 => ['pipe', 'w'], 2 => ['pipe', 'w']], $pipes);
    $out = trim(stream_get_contents($pipes[1]) . stream_get_contents($pipes[2]));
    return "$out, exit status " . proc_close($proc) . ', state ' . trim(file_get_contents("$dir/state"));
}

echo "mutants: ", batch($dir, $so[0], '11', '100', '140', "$dir/seeds"), "\n";
echo "a file: ", batch($dir, $so[0], '-', $fixtures[0]), "\n";
exec('rm -rf ' . escapeshellarg($dir));
?>
--EXPECT--
mutants: 40 mutants, exit status 0, state 139
a file: 1 mutants, exit status 0, state 0
