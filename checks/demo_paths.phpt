--TEST--
scripts/demo.sh takes the module and -o paths from the folder it is run in, not from the checkout
--SKIPIF--
<?php
$root = dirname(__DIR__);
if (!is_file("$root/scripts/demo.sh")) {
    die('skip not a source checkout: scripts/ is not in the PECL package');
}
if (!is_file(getenv('ORVO_SO') ?: "$root/modules/orvo.so")) {
    die('skip no built orvo.so for demo.sh to use (set ORVO_SO)');
}
?>
--FILE--
<?php
declare(strict_types=1);

$root = dirname(__DIR__);
$so = getenv('ORVO_SO') ?: "$root/modules/orvo.so";
$dir = sys_get_temp_dir() . '/orvo-demo-' . getmypid();
mkdir("$dir/in", 0777, true);
mkdir("$dir/out");
copy("$root/tests/fixtures/basic.mod", "$dir/in/song.mod");

// ORVO_SO makes demo.sh use the built extension instead of setting up and building, ORVO_PHP
// run it with this PHP, which need not be the `php` on PATH (if there is one).
$env = ['ORVO_SO' => $so, 'ORVO_PHP' => PHP_BINARY, 'PATH' => getenv('PATH')];
$proc = proc_open(['bash', "$root/scripts/demo.sh", 'in/song.mod', '-o', 'out/song.wav', '--limit', '0.5'],
    [1 => ['pipe', 'w'], 2 => ['pipe', 'w']], $pipes, $dir, $env);
$out = stream_get_contents($pipes[1]);
$err = stream_get_contents($pipes[2]);
$status = proc_close($proc);

echo "exit $status", $err !== '' ? ": $err" : '', "\n";
echo preg_match('/^Title: +orvo basic$/m', $out) ? 'read in/song.mod' : "output: $out", "\n";
$wav = "$dir/out/song.wav";
echo is_file($wav) ? 'wrote out/song.wav, ' . (filesize($wav) - 44) . ' bytes of audio' : 'no out/song.wav', "\n";
echo is_file("$root/out/song.wav") ? 'also wrote into the checkout' : 'nothing in the checkout', "\n";

array_map('unlink', ["$dir/in/song.mod", $wav]);
array_map('rmdir', ["$dir/in", "$dir/out", $dir]);
?>
--EXPECT--
exit 0
read in/song.mod
wrote out/song.wav, 88200 bytes of audio
nothing in the checkout
