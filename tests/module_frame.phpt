--TEST--
Extension frame: name, version, the functions in order (those of libxmp 4.7 only where the running libxmp has them) with their parameters and defaults, info rows, handle type
--EXTENSIONS--
orvo
--FILE--
<?php
// Every function with its parameters, in the order the extension declares them; an optional
// parameter is written with its default.
$declared = [
    'orvo_get_format_list' => [],
    'orvo_create_context' => [],
    'orvo_free_context' => ['context'],
    'orvo_test_module' => ['path'],
    'orvo_load_module' => ['context', 'path'],
    'orvo_load_module_from_memory' => ['context', 'mem'],
    'orvo_release_module' => ['context'],
    'orvo_get_module_info' => ['context'],
    'orvo_start_player' => ['context', 'rate', 'format'],
    'orvo_play_frame' => ['context'],
    'orvo_get_frame_info' => ['context'],
    'orvo_end_player' => ['context'],
    'orvo_next_position' => ['context'],
    'orvo_prev_position' => ['context'],
    'orvo_set_position' => ['context', 'pos'],
    'orvo_stop_module' => ['context'],
    'orvo_restart_module' => ['context'],
    'orvo_seek_time' => ['context', 'time'],
    'orvo_channel_mute' => ['context', 'chn', 'status'],
    'orvo_channel_vol' => ['context', 'chn', 'vol'],
    'orvo_inject_event' => ['context', 'chn', 'event'],
    'orvo_set_instrument_path' => ['context', 'path'],
    'orvo_get_player' => ['context', 'param'],
    'orvo_set_player' => ['context', 'param', 'val'],
    'orvo_start_smix' => ['context', 'nch', 'nsmp'],
    'orvo_smix_play_instrument' => ['context', 'ins', 'note', 'vol', 'chn'],
    'orvo_smix_play_sample' => ['context', 'ins', 'note', 'vol', 'chn'],
    'orvo_smix_channel_pan' => ['context', 'chn', 'pan'],
    'orvo_smix_load_sample' => ['context', 'num', 'path'],
    'orvo_smix_release_sample' => ['context', 'num'],
    'orvo_end_smix' => ['context'],
    'orvo_get_module_data' => ['context', 'sample_data = true'],
    'orvo_test_module_from_memory' => ['data'],
    'orvo_play_buffer' => ['context', 'size', 'loop = 0'],
    'orvo_set_row' => ['context', 'row'],
    'orvo_set_tempo_factor' => ['context', 'factor'],
    'orvo_scan_module' => ['context'],
    'orvo_syserrno' => [],
];
$from_4_7 = [
    'orvo_get_tempo_factor' => ['context'],
    'orvo_set_tempo_factor_relative' => ['context', 'factor'],
    'orvo_get_tempo_factor_relative' => ['context'],
    'orvo_seek_time_frame' => ['context', 'time'],
];
// The running library's functions, as its release says, not as the headers do.
$library = preg_match('/^libxmp library version => (\d+)\.(\d+)/m', (function () {
    ob_start();
    (new ReflectionExtension('orvo'))->info();
    return ob_get_clean();
})(), $v) ? [(int) $v[1], (int) $v[2]] : [0, 0];
$newer = $library >= [4, 7];
if ($newer) {
    $declared += $from_4_7;
}
echo "libxmp 4.7 functions: ", implode(', ', array_map(fn ($f) => "$f " . (function_exists($f) ? 'defined' : 'undefined'),
    array_keys($from_4_7))) === implode(', ', array_map(fn ($f) => "$f " . ($newer ? 'defined' : 'undefined'),
    array_keys($from_4_7))) ? "as the running release has them\n" : "NOT as the running release has them\n";

echo "loaded: ", var_export(extension_loaded('orvo'), true), ", version: ", var_export(phpversion('orvo'), true), "\n";

$ext = new ReflectionExtension('orvo');
$functions = $ext->getFunctions();
echo "functions: ", count($functions), ", order as declared: ",
    var_export(array_keys($functions) === array_keys($declared), true), "\n";

$mismatches = [];
foreach ($declared as $name => $params) {
    $fn = $functions[$name] ?? null;
    $actual = $fn ? array_map(fn (ReflectionParameter $p) => $p->getName()
        . ($p->isOptional() ? ' = ' . var_export($p->getDefaultValue(), true) : ''), $fn->getParameters()) : null;
    if ($actual !== $params) {
        $mismatches[] = $name . '(' . implode(', ', $actual ?? ['missing']) . ')';
    }
}
echo "parameter mismatches: ", $mismatches ? implode('; ', $mismatches) : 'none', "\n";

ob_start();
$ext->info();
preg_match_all('/^(.+?) => (.*)$/m', ob_get_clean(), $rows);
$info = array_combine($rows[1], $rows[2]);
echo "info rows: ", implode(', ', array_map(fn ($k) => "$k => {$info[$k]}", ['orvo support', 'Version'])),
    "; then ", implode(', ', array_slice(array_keys($info), 2)), "\n";
echo "headers version is a release number: ",
    var_export(preg_match('/^\d+\.\d+\.\d+$/', $info['libxmp headers version']) === 1, true), "\n";
// The library row names the libxmp this process runs on: the file mapped into it carries its release.
preg_match('/libxmp\.so\.(\d+\.\d+\.\d+)$/m', file_get_contents('/proc/self/maps'), $mapped);
echo "library version is the mapped libxmp's: ",
    var_export(($mapped[1] ?? 'none') === $info['libxmp library version'], true), "\n";

$h = orvo_create_context();
echo "handle: ", gettype($h), ", type ", get_resource_type($h), "\n";
?>
--EXPECTF--
libxmp 4.7 functions: as the running release has them
loaded: true, version: '4.2.0'
functions: %r(38|42)%r, order as declared: true
parameter mismatches: none
info rows: orvo support => enabled, Version => 4.2.0; then libxmp headers version, libxmp library version, libxmp memory in use (bytes), Directive, orvo.memory_limit
headers version is a release number: true
library version is the mapped libxmp's: true
handle: resource, type orvo context
