--TEST--
orvo_get_format_list(): a list of libxmp's format names, holding those the fixtures are recognised as, read once at start-up and shared, each caller's copy its own
--EXTENSIONS--
orvo
--FILE--
<?php
$formats = orvo_get_format_list();
echo "list: ", var_export(array_is_list($formats), true), ", empty: ", var_export($formats === [], true), "\n";
$bad = array_filter($formats, fn ($name) => !is_string($name) || $name === '');
echo "entries that are not non-empty strings: ", count($bad), ", duplicates: ",
    count($formats) - count(array_unique($formats)), "\n";
echo "same list again: ", var_export(orvo_get_format_list() === $formats, true), "\n";

// libxmp writes its list on the first call, unlocked; the extension reads it before any request
// runs and hands out that one immutable array.
ob_start();
debug_zval_dump(orvo_get_format_list());
$dump = ob_get_clean();
// PHP 8.3 and later say "packed" of a list.
echo "made at start-up: ", var_export(preg_match('/^array\(' . count($formats) . '\) (packed )?interned \{/', $dump) === 1, true), "\n";
$mine = orvo_get_format_list();
$mine[0] = 'changed';
$mine[] = 'added';
echo "a script's change stays in its copy: ", var_export(orvo_get_format_list() === $formats, true), "\n";

foreach (['Amiga Protracker/Compatible', 'Fast Tracker II', 'Impulse Tracker', 'Scream Tracker 3'] as $name) {
    echo "$name: ", var_export(in_array($name, $formats, true), true), "\n";
}
foreach (glob(__DIR__ . '/fixtures/*.{mod,xm,s3m,it}', GLOB_BRACE) as $path) {
    $type = orvo_test_module($path)['type'];
    echo basename($path), " is a listed format: ", var_export(in_array($type, $formats, true), true), "\n";
}
?>
--EXPECT--
list: true, empty: false
entries that are not non-empty strings: 0, duplicates: 0
same list again: true
made at start-up: true
a script's change stays in its copy: true
Amiga Protracker/Compatible: true
Fast Tracker II: true
Impulse Tracker: true
Scream Tracker 3: true
a500.mod is a listed format: true
basic.mod is a listed format: true
demo.mod is a listed format: true
notation.mod is a listed format: true
empty.xm is a listed format: true
envelope_position.xm is a listed format: true
envelopes.xm is a listed format: true
notation.xm is a listed format: true
short_orders.xm is a listed format: true
notation.s3m is a listed format: true
keymap.it is a listed format: true
notation.it is a listed format: true
pingpong.it is a listed format: true
