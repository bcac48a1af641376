--TEST--
The engine holds exactly the stub's functions the running libxmp can serve, in the stub's order: Reflection, get_extension_funcs, function_exists and php --re agree, and libxmp 4.7.0's functions are there only from 4.7.0
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/stub.inc';
require __DIR__ . '/process.inc';

$declared = array_keys(stub_functions());
$leftOut = stub_functions_without_library();
$served = array_values(array_diff($declared, $leftOut));

// php --re in a process of its own, with this build of orvo alone.
$proc = proc_open([PHP_BINARY, '-n', '-d', 'extension=' . orvo_loaded_extension(), '--re', 'orvo'],
    [1 => ['pipe', 'w'], 2 => ['pipe', 'w']], $pipes);
$report = stream_get_contents($pipes[1]);
$errors = stream_get_contents($pipes[2]);
$status = proc_close($proc);
preg_match_all('/^\s*Function \[ <internal:orvo> function (\w+) \]/m', $report, $listed);

$views = [
    'ReflectionExtension::getFunctions' => array_keys((new ReflectionExtension('orvo'))->getFunctions()),
    'get_extension_funcs' => get_extension_funcs('orvo'),
    'function_exists over the stub' => array_values(array_filter($declared, 'function_exists')),
    'php --re orvo' => $status === 0 && $errors === '' ? $listed[1] : ["exit $status: $errors"],
];
foreach ($views as $view => $names) {
    echo "$view: ", $names === $served ? 'the functions served, in the stub\'s order'
        : 'differs: ' . implode(' ', array_diff($names, $served)) . ' | ' . implode(' ', array_diff($served, $names)), "\n";
}

// libxmp 4.7.0 added these; every older release lacks them, every later one has them.
$from470 = ['orvo_get_tempo_factor', 'orvo_set_tempo_factor_relative', 'orvo_get_tempo_factor_relative',
    'orvo_seek_time_frame'];
$expected = ORVO_LIBXMP_VERCODE >= 0x040700 ? [] : $from470;
echo "left out: ", $leftOut === $expected ? 'libxmp 4.7.0\'s functions exactly where the running libxmp is older'
    : implode(' ', $leftOut), "\n";

foreach ($leftOut as $name) {
    try {
        $name(orvo_create_context());
        echo "$name: called\n";
    } catch (Error $e) {
        if ($e->getMessage() !== "Call to undefined function $name()") {
            echo "$name: ", $e->getMessage(), "\n";
        }
    }
}
?>
--EXPECT--
ReflectionExtension::getFunctions: the functions served, in the stub's order
get_extension_funcs: the functions served, in the stub's order
function_exists over the stub: the functions served, in the stub's order
php --re orvo: the functions served, in the stub's order
left out: libxmp 4.7.0's functions exactly where the running libxmp is older
