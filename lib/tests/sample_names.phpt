--TEST--
SampleNames::of() gives each sample's name as the file holds it, empty samples' too, and instrument names in place of unnamed samples only when asked
--EXTENSIONS--
orvo
--FILE--
<?php
declare(strict_types=1);
require __DIR__ . '/lib.inc';
require __DIR__ . '/file_sample_names.inc';

use Orvo\{Module, SampleNames};

$files = ['subsongs.mod' => subsong_mod()];
foreach (['basic.mod', 'notation.s3m', 'notation.it', 'keymap.it', 'envelopes.xm', 'empty.xm'] as $name) {
    $files[$name] = file_get_contents(FIXTURES . "/$name");
}
foreach ($files as $name => $bytes) {
    $names = Module::fromString($bytes)->info()->sampleNames;
    $file = file_sample_names($bytes);
    echo "$name: ", $names === $file ? count($names) . ' names as the file holds them' : 'differ: ' . json_encode([$names, $file]), "\n";
}
echo 'the empty samples of subsongs.mod: ', json_encode(array_slice(Module::fromString(subsong_mod())->info()->sampleNames, 1, 2)), "\n";

// An XM sample without a name stays unnamed; asked, it takes its instrument's.
$mod = [
    'type' => 'FastTracker v2.00 XM 1.04', 'ins' => 2, 'smp' => 2,
    'xxi' => [['name' => 'lead', 'sub' => [['sid' => 0]]], ['name' => 'pad', 'sub' => [['sid' => 1]]]],
    'xxs' => [['name' => ''], ['name' => 'pad sample']],
];
echo 'unnamed XM sample: ', json_encode(SampleNames::of($mod)), ', asked: ', json_encode(SampleNames::of($mod, true)), "\n";
?>
--EXPECT--
subsongs.mod: 31 names as the file holds them
basic.mod: 31 names as the file holds them
notation.s3m: 0 names as the file holds them
notation.it: 1 names as the file holds them
keymap.it: 3 names as the file holds them
envelopes.xm: 4 names as the file holds them
empty.xm: 0 names as the file holds them
the empty samples of subsongs.mod: ["written by","  the tests"]
unnamed XM sample: ["","pad sample"], asked: ["lead","pad sample"]
