--TEST--
tests/fixtures/generate.php reproduces every committed fixture byte for byte
--FILE--
<?php
$fixtures = dirname(__DIR__) . '/tests/fixtures';
$out = tempnam(sys_get_temp_dir(), 'orvo-fixtures-');
unlink($out);
mkdir($out);

$cmd = escapeshellarg(PHP_BINARY) . ' -n ' . escapeshellarg("$fixtures/generate.php") . ' ' . escapeshellarg($out);
exec("$cmd 2>&1", $messages, $status);
echo "generator exit status: $status\n";
foreach ($messages as $line) {
    echo "generator says: $line\n";
}

$committed = array_filter(scandir($fixtures),
    fn(string $f): bool => in_array(pathinfo($f, PATHINFO_EXTENSION), ['mod', 'xm', 's3m', 'it', 'wav'], true));
$generated = array_diff(scandir($out), ['.', '..']);
$names = array_unique(array_merge($committed, $generated));
sort($names);

foreach ($names as $name) {
    if (!in_array($name, $generated, true)) {
        echo "$name: committed but not generated\n";
        continue;
    }
    $new = file_get_contents("$out/$name");
    unlink("$out/$name");
    if (!in_array($name, $committed, true)) {
        echo "$name: generated but not committed\n";
        continue;
    }
    $old = file_get_contents("$fixtures/$name");
    if ($new === $old) {
        echo "$name: identical\n";
        continue;
    }
    $common = min(strlen($old), strlen($new));
    $at = strspn(substr($old, 0, $common) ^ substr($new, 0, $common), "\0");
    printf("%s: differs: committed %d bytes, generated %d bytes, first difference at byte %d\n",
        $name, strlen($old), strlen($new), $at);
}
rmdir($out);
?>
--EXPECT--
generator exit status: 0
a500.mod: identical
basic.mod: identical
beep16.wav: identical
beep8.wav: identical
demo.mod: identical
empty.xm: identical
envelope_position.xm: identical
envelopes.xm: identical
keymap.it: identical
notation.it: identical
notation.mod: identical
notation.s3m: identical
notation.xm: identical
pingpong.it: identical
short_orders.xm: identical
