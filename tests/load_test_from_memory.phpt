--TEST--
orvo_test_module_from_memory() answers as orvo_test_module() does by path and as libxmp does from memory, for every fixture and CI's real modules (ORVO_REAL_MODULES); libxmp's codes for what is no module
--EXTENSIONS--
orvo
--FILE--
<?php
declare(strict_types=1);
require __DIR__ . '/ref.inc';

$paths = array_map('orvo_fixture', ['basic.mod', 'demo.mod', 'envelopes.xm', 'keymap.it', 'empty.xm', 'a500.mod',
    'pingpong.it', 'short_orders.xm', 'beep8.wav']);
$real = array_filter(explode(':', (string) getenv('ORVO_REAL_MODULES')));
$script = '';
foreach (array_merge($paths, $real) as $path) {
    $script .= 'test_mem ' . orvo_ref_path($path) . "\n";
}
$ref = orvo_ref_run($script)['lines'];
foreach (array_merge($paths, $real) as $i => $path) {
    $memory = orvo_test_module_from_memory(file_get_contents($path));
    $byPath = orvo_test_module($path);
    $libxmp = is_array($memory) ? "test_mem 0 " . json_encode(orvo_hexify($memory)) : "test_mem $memory";
    $line = sprintf('%s as by path: %s, as libxmp: %s', is_array($memory) ? $memory['type'] : "code $memory",
        var_export($memory === $byPath, true), var_export($libxmp === $ref[$i], true));
    if ($i < count($paths)) {
        echo basename($path), ": $line\n";
    } elseif ($memory !== $byPath || $libxmp !== $ref[$i]) {
        echo "real module ", basename($path), ": $line\n";
    }
}
echo "real modules compared: ", count($real) > 0 ? 'yes' : 'none set', "\n";

// What is no module: empty, zero bytes, a module's header alone, a module cut in half.
$demo = file_get_contents(orvo_fixture('demo.mod'));
foreach (['empty' => '', 'zero bytes' => str_repeat("\0", 4096), 'text' => 'not a module', 'header only' => substr($demo, 0, 20)] as $label => $data) {
    echo "$label: ", var_export(orvo_test_module_from_memory($data), true), "\n";
}
$half = orvo_test_module_from_memory(substr($demo, 0, intdiv(strlen($demo), 2)));
echo "half a MOD: ", is_array($half) ? $half['name'] : $half, "\n";

// Images cut short, in the title and past it: as by path, on every release (before 4.6.0, libxmp
// refuses files under 256 bytes by path, and the extension such images from memory).
$file = tempnam(sys_get_temp_dir(), 'orvo');
foreach (['envelopes.xm' => [20, 40, 255, 256, 400], 'keymap.it' => [10, 100, 300]] as $fixture => $lengths) {
    $image = file_get_contents(orvo_fixture($fixture));
    $same = [];
    foreach ($lengths as $length) {
        file_put_contents($file, substr($image, 0, $length));
        $same[] = orvo_test_module_from_memory(substr($image, 0, $length)) === orvo_test_module($file) ? 'same' : "DIFFERENT at $length";
    }
    echo "$fixture cut short: ", implode(' ', $same), "\n";
}
unlink($file);
?>
--EXPECTF--
basic.mod: Amiga Protracker/Compatible as by path: true, as libxmp: true
demo.mod: Amiga Protracker/Compatible as by path: true, as libxmp: true
envelopes.xm: Fast Tracker II as by path: true, as libxmp: true
keymap.it: Impulse Tracker as by path: true, as libxmp: true
empty.xm: Fast Tracker II as by path: true, as libxmp: true
a500.mod: Amiga Protracker/Compatible as by path: true, as libxmp: true
pingpong.it: Impulse Tracker as by path: true, as libxmp: true
short_orders.xm: Fast Tracker II as by path: true, as libxmp: true
beep8.wav: code -3 as by path: true, as libxmp: true
real modules compared: %s
empty: -7
zero bytes: -3
text: -3
header only: -3
half a MOD: orvo demo
envelopes.xm cut short: same same same same same
keymap.it cut short: same same same
