--TEST--
orvo_get_module_info() and orvo_get_module_data() match libxmp's module record key for key, for every fixture and real modules
--EXTENSIONS--
orvo
--FILE--
<?php
declare(strict_types=1);
require __DIR__ . '/ref.inc';
require __DIR__ . '/players_and_crafted_files.inc';

/* $a with every string at any depth in lowercase hex. Arrays without strings come back as the
 * same array, so the events a record shares stay shared and a large record is not copied. */
function hex_strings(array $a): array
{
    foreach ($a as $k => $v) {
        if (is_string($v)) {
            $a[$k] = bin2hex($v);
        } elseif (is_array($v) && ($hexed = hex_strings($v)) !== $v) {
            $a[$k] = $hexed;
        }
    }
    return $a;
}

/* The reference prints compact JSON with hex strings; encoding the record the same way makes the
 * comparison textual, so key order and list shapes count too. */
function compare(string $module, string $what, string $line, string $command, array|false $actual): void
{
    $expected = substr($line, strlen($command) + 1);
    $encoded = $actual === false ? 'false' : json_encode(hex_strings($actual), JSON_THROW_ON_ERROR);
    if (!str_starts_with($line, "$command ") || $encoded !== $expected) {
        $at = strspn($encoded ^ $expected, "\0");
        printf("%s, %s: differs at byte %d:\n  libxmp: %s\n  orvo:   %s\n", $module, $what, $at,
            substr($expected, max(0, $at - 60), 120), substr($encoded, max(0, $at - 60), 120));
    }
}

/* libxmp's line as orvo's load guards leave the module before 4.6.0: orvo drops ping-pong sustain
 * loops, which the IT mixer of those releases plays past the sample, and Lxx (0x15) on rows that
 * set no instrument, which reads before the instrument table there. */
function as_guarded(string $module, string $line): string
{
    if (libxmp_from('loader_fixes')) {
        return $line;
    }
    // notation.xm's L10, envelope_position.xm's L10 and L30: rows that set no instrument.
    if ($module === 'notation.xm' || $module === 'envelope_position.xm') {
        $line = str_replace(['"fxt":21,"fxp":16,', '"fxt":21,"fxp":48,'], '"fxt":0,"fxp":0,', $line);
    }
    $pingpongSustain = 0x20 | 0x40;
    return preg_replace_callback('/("lpe":-?\d+,"flg":)(\d+)(,"data")/', fn ($m) => $m[1]
        . (((int) $m[2] & $pingpongSustain) === $pingpongSustain ? (int) $m[2] & ~$pingpongSustain : $m[2]) . $m[3], $line);
}

// Real modules nobody here wrote, fetched at run time by CI (colon-separated paths).
$real = array_filter(explode(':', (string) getenv('ORVO_REAL_MODULES')));
$modules = array_merge(glob(__DIR__ . '/fixtures/*.{mod,xm,s3m,it}', GLOB_BRACE), $real);
sort($modules);

$h = orvo_create_context();
foreach ($modules as $path) {
    // Before 4.6.0 the XM loader scans orders past the header's two from the stack: orvo refuses it.
    if (basename($path) === 'short_orders.xm' && !libxmp_from('loader_fixes')) {
        $rc = orvo_load_module($h, $path);
        echo $rc === -ORVO_ERROR_FORMAT ? "short_orders.xm: compared\n" : "short_orders.xm: loaded ($rc)\n";
        continue;
    }
    $run = orvo_ref_run("load " . orvo_ref_path($path) . "\nmodule_info\nmodule_data 1\nmodule_data 0\n");
    $name = basename($path);
    [, $info, $data, $bare] = array_map(fn ($line) => as_guarded($name, $line), $run['lines']);
    orvo_load_module($h, $path);
    compare($name, 'first-only record', $info, 'module_info', orvo_get_module_info($h));
    compare($name, 'complete record', $data, 'module_data', orvo_get_module_data($h));
    compare($name, 'complete record without sample data', $bare, 'module_data', orvo_get_module_data($h, false));
    // Real modules vary with the machine, so only a mismatch among them is printed.
    if (!in_array($path, $real, true)) {
        echo "$name: compared\n";
    }
}

// With nothing loaded both sides say false.
orvo_release_module($h);
$run = orvo_ref_run("module_info\nmodule_data 1\n");
compare('no module', 'first-only record', $run['lines'][0], 'module_info', orvo_get_module_info($h));
compare('no module', 'complete record', $run['lines'][1], 'module_data', orvo_get_module_data($h));
echo "no module: compared\n";
?>
--EXPECT--
a500.mod: compared
basic.mod: compared
demo.mod: compared
empty.xm: compared
envelope_position.xm: compared
envelopes.xm: compared
keymap.it: compared
notation.it: compared
notation.mod: compared
notation.s3m: compared
notation.xm: compared
pingpong.it: compared
short_orders.xm: compared
no module: compared
