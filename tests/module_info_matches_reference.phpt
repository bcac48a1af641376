--TEST--
orvo_get_module_info() matches libxmp's module record key for key, for every fixture and real modules
--EXTENSIONS--
orvo
--FILE--
<?php
declare(strict_types=1);
require __DIR__ . '/ref.inc';
require __DIR__ . '/players_and_crafted_files.inc';

// Real modules nobody here wrote, fetched at run time by CI (colon-separated paths).
$real = array_filter(explode(':', (string) getenv('ORVO_REAL_MODULES')));
$modules = array_merge(glob(__DIR__ . '/fixtures/*.{mod,xm,it}', GLOB_BRACE), $real);
sort($modules);

foreach ($modules as $path) {
    $run = orvo_ref_run("load " . orvo_ref_path($path) . "\nmodule_info\n");
    $expected = orvo_ref_json($run['lines'][1], 'module_info');
    // Before 4.6.0 libxmp fills the orders past the header's two from the stack; orvo clears them
    // as later releases do.
    if (basename($path) === 'short_orders.xm' && $expected !== false && libxmp_vercode() < 0x040600) {
        $xxo = $expected['mod']['xxo'];
        $expected['mod']['xxo'] = substr($xxo, 0, 4) . str_repeat('00', intdiv(strlen($xxo), 2) - 2);
    }

    $h = orvo_create_context();
    orvo_load_module($h, $path);
    $actual = orvo_hexify(orvo_get_module_info($h));
    orvo_free_context($h);

    $same = $expected !== false && $actual === $expected;
    // Real modules vary with the machine, so only a mismatch among them is printed.
    if (!$same || !in_array($path, $real, true)) {
        echo basename($path), ': ', $same ? 'matches' : 'differs', "\n";
    }
}
?>
--EXPECT--
a500.mod: matches
basic.mod: matches
demo.mod: matches
empty.xm: matches
envelopes.xm: matches
keymap.it: matches
pingpong.it: matches
short_orders.xm: matches
