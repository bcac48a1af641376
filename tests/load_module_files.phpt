--TEST--
Loading and testing files: fixtures load, libxmp's codes for missing and foreign files, zero bytes in paths throw
--EXTENSIONS--
orvo
--FILE--
<?php
$dir = __DIR__ . '/fixtures';
$h = orvo_create_context();

// What orvo_test_module names each module, then what loading it gives.
$modules = [
    'basic.mod' => ['name' => 'orvo basic', 'type' => 'Amiga Protracker/Compatible'],
    'demo.mod' => ['name' => 'orvo demo', 'type' => 'Amiga Protracker/Compatible'],
    'envelopes.xm' => ['name' => 'orvo envelopes', 'type' => 'Fast Tracker II'],
    'keymap.it' => ['name' => 'orvo keymap', 'type' => 'Impulse Tracker'],
    'empty.xm' => ['name' => 'orvo empty', 'type' => 'Fast Tracker II'],
];
foreach ($modules as $file => $expected) {
    $test = orvo_test_module("$dir/$file");
    $load = orvo_load_module($h, "$dir/$file");
    $info = orvo_get_module_info($h);
    printf("%-13s test %s, load %d, loaded name %s\n", $file,
        $test === $expected ? 'as expected (keys ' . implode(',', array_keys($test)) . ')' : var_export($test, true),
        $load, $info['mod']['name']);
}

// Files that are not modules: -6 (XMP_ERROR_SYSTEM) when there is nothing to read, -3 (XMP_ERROR_FORMAT) for
// readable files no loader recognises.
$text = tempnam(sys_get_temp_dir(), 'orvo');
file_put_contents($text, str_repeat("This is a plain text file, not a module.\n", 20));
$others = [
    'missing file' => "$dir/missing.mod",
    'directory' => $dir,
    'text file' => $text,
    'WAV sample' => "$dir/beep16.wav",
    'empty path' => '',
];
foreach ($others as $label => $path) {
    printf("%-12s test %s, load %s, module left loaded: %s\n", $label, var_export(orvo_test_module($path), true),
        var_export(orvo_load_module($h, $path), true), var_export(orvo_get_module_info($h) !== false, true));
}
unlink($text);

// A zero byte inside a path throws before anything is opened.
$zero = "$dir/basic.mod\0.txt";
orvo_start_smix($h, 1, 1);
$calls = [
    'orvo_test_module' => fn () => orvo_test_module($zero),
    'orvo_load_module' => fn () => orvo_load_module($h, $zero),
    'orvo_set_instrument_path' => fn () => orvo_set_instrument_path($h, $zero),
    'orvo_smix_load_sample' => fn () => orvo_smix_load_sample($h, 0, "$dir/beep8.wav\0.mod"),
];
foreach ($calls as $name => $call) {
    try {
        $result = $call();
        echo "$name returned ", var_export($result, true), "\n";
    } catch (ValueError $e) {
        echo get_class($e), ": ", $e->getMessage(), "\n";
    }
}
echo "still nothing loaded: ", var_export(orvo_get_module_info($h), true), "\n";
echo "valid instrument path: ", orvo_set_instrument_path($h, $dir), ", sample slot 0 still free: ",
    orvo_smix_load_sample($h, 0, "$dir/beep8.wav"), "\n";
?>
--EXPECT--
basic.mod     test as expected (keys name,type), load 0, loaded name orvo basic
demo.mod      test as expected (keys name,type), load 0, loaded name orvo demo
envelopes.xm  test as expected (keys name,type), load 0, loaded name orvo envelopes
keymap.it     test as expected (keys name,type), load 0, loaded name orvo keymap
empty.xm      test as expected (keys name,type), load 0, loaded name orvo empty
missing file test -6, load -6, module left loaded: true
directory    test -6, load -6, module left loaded: true
text file    test -3, load -3, module left loaded: false
WAV sample   test -3, load -3, module left loaded: false
empty path   test -6, load -6, module left loaded: false
ValueError: orvo_test_module(): Argument #1 ($path) must not contain any null bytes
ValueError: orvo_load_module(): Argument #2 ($path) must not contain any null bytes
ValueError: orvo_set_instrument_path(): Argument #2 ($path) must not contain any null bytes
ValueError: orvo_smix_load_sample(): Argument #3 ($path) must not contain any null bytes
still nothing loaded: false
valid instrument path: 0, sample slot 0 still free: 0
