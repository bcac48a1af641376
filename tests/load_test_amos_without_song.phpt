--TEST--
Testing an AMOS Music Bank whose song lies past its bytes gives an empty name, by path and from memory: libxmp's test writes none, and its buffer holds what its stack held
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/players_and_crafted_files.inc';

// The bank's header and "Music   ", then the section offsets, which point past the image.
$banks = [
    'cut after its magic' => "AmBk\0\x03\0\0\0\0\0\x88Music   ",
    'songs past the end' => "AmBk\0\x03\0\0\0\0\0\x88Music   " . pack('N3', 0x20, 0x1000, 0x40) . str_repeat("\0", 300),
];
foreach ($banks as $label => $bytes) {
    foreach (['by path' => orvo_test_module(scratch_file('bank.abk', $bytes)),
        'from memory' => orvo_test_module_from_memory($bytes)] as $how => $test) {
        // Releases that refuse the image in their test give their code; none gives a name.
        printf("%s, %s: %s\n", $label, $how, is_array($test)
            ? sprintf('"%s" (%s)', $test['name'], $test['type']) : ($test < 0 ? 'refused' : "got $test"));
    }
}
?>
--EXPECTREGEX--
cut after its magic, by path: (refused|"" \(AMOS Music Bank\))
cut after its magic, from memory: (refused|"" \(AMOS Music Bank\))
songs past the end, by path: (refused|"" \(AMOS Music Bank\))
songs past the end, from memory: (refused|"" \(AMOS Music Bank\))
