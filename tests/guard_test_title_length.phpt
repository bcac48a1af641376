--TEST--
orvo_test_module() and orvo_test_module_from_memory() refuse MED, OctaMED and MASI files whose title length reads as negative, and tests those with a sound one
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/players_and_crafted_files.inc';

/** A 300-byte image: $head at 0, then each [offset => bytes] of $fields. */
function image(string $head, array $fields): string
{
    $image = str_pad($head, 300, "\0");
    foreach ($fields as $at => $bytes) {
        $image = substr_replace($image, $bytes, $at, strlen($bytes));
    }
    return $image;
}

/** An MED header whose extension block at 64 names a title of $length bytes at 120. */
function med(string $magic, int $length): string
{
    return image($magic, [32 => pack('N', 64), 108 => pack('N', 120), 112 => pack('N', $length), 120 => 'hello']);
}

/** A MASI header whose "TITL" chunk, after a skip of $skip bytes from 20, gives $length. */
function masi(int $skip, int $length): string
{
    $at = max(20, 20 + $skip);
    return image("PSM \0\0\0\0FILE", [16 => pack('V', $skip), $at => 'TITL' . pack('V', $length), $at + 8 => 'hello']);
}

$cases = [
    'MMD0, length 5' => med('MMD0', 5),
    'MMD0, length -1' => med('MMD0', 0xffffffff),
    'MMD1, length -16' => med('MMD1', 0xfffffff0),
    'MMD3, length -2^31' => med('MMD3', 0x80000000),
    'MMD0, no extension block' => image('MMD0', []),
    'MMD0, extension block past the end' => image('MMD0', [32 => pack('N', 4000)]),
    'MASI, length 5' => masi(0, 5),
    'MASI, length -1' => masi(0, 0xffffffff),
    'MASI, skip before the start, length -1' => masi(-100, 0xffffffff),
];
$file = tempnam(sys_get_temp_dir(), 'orvo');
foreach ($cases as $label => $bytes) {
    file_put_contents($file, $bytes);
    $r = orvo_test_module($file);
    $m = orvo_test_module_from_memory($bytes);
    echo str_pad($label, 40), is_array($r) ? "name \"{$r['name']}\"" : ($r === -ORVO_ERROR_FORMAT ? 'format refused' : "code $r"),
        $m === $r ? '' : ', from memory ' . var_export($m, true), "\n";
}
unlink($file);
?>
--EXPECT--
MMD0, length 5                          name "hello"
MMD0, length -1                         format refused
MMD1, length -16                        format refused
MMD3, length -2^31                      format refused
MMD0, no extension block                name ""
MMD0, extension block past the end      format refused
MASI, length 5                          name "hello"
MASI, length -1                         format refused
MASI, skip before the start, length -1  format refused
