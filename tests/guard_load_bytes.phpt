--TEST--
Files whose bytes reach faults of older libxmp loaders are refused there, tested, by path and from memory; ProWizard tests give no name
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
require __DIR__ . '/crafted/faults.php';

$v = libxmp_vercode();
$fixtures = ['envelopes.xm' => file_get_contents(fixture('envelopes.xm')),
    'short_orders.xm' => file_get_contents(fixture('short_orders.xm'))];
$files = fault_cases($fixtures);
$format = -ORVO_ERROR_FORMAT;

/* [file, before 4.6.0 (test, by path, from memory), from 4.6.0 to 4.6.1, from 4.6.2]; null: not
 * refused by orvo, whatever libxmp gives. */
$rows = [
    ['coconizer order list without end', [null, $format, $format], [null, 0, 0], [null, 0, 0]],
    ['the player 5 127 patterns', [null, $format, $format], [null, 0, 0], [null, 0, 0]],
    ['xm song length past the header orders', [null, $format, $format], [null, 0, 0], [null, 0, 0]],
    ['xm with a corrupt ogg sample', [$format, $format, null], [$format, $format, $format], [null, null, null]],
];
$h = orvo_create_context();
foreach ($rows as [$name, $old, $mid, $new]) {
    $expected = $v < 0x040600 ? $old : ($v < 0x040602 ? $mid : $new);
    $path = scratch_file('module', $files[$name]);
    $test = orvo_test_module($path);
    $got = [is_int($test) ? $test : 0, orvo_load_module($h, $path), orvo_load_module_from_memory($h, $files[$name])];
    foreach ($expected as $i => $want) {
        $ok = $want === null ? $got[$i] !== $format || $i === 0 && is_array($test) : $got[$i] === $want;
        if (!$ok) {
            printf("%s, %s: got %d, expected %s\n", $name, ['test', 'by path', 'from memory'][$i], $got[$i],
                $want ?? 'no refusal by orvo');
        }
    }
}
echo "refusals as expected\n";

// Tracker Packer 1 files carry no title: the test's name is empty, whatever its buffer held.
$test = orvo_test_module(scratch_file('mexx', $files['tracker packer 1 without title']));
var_dump($test);
// A title the format does carry is kept.
var_dump(orvo_test_module(fixture('envelopes.xm'))['name']);
?>
--EXPECT--
refusals as expected
array(2) {
  ["name"]=>
  string(0) ""
  ["type"]=>
  string(17) "Tracker Packer v1"
}
string(14) "orvo envelopes"
