--TEST--
Extension frame: name, version, each function's parameters and defaults as the stub declares them, info rows, the running libxmp, handle type
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/stub.inc';

// Every function's parameters as the stub declares them; an optional parameter is written with its
// default. Which functions are there is tests/functions_registered.phpt's.
$signature = fn (array $params) => array_map(fn ($p) => $p[0] . ($p[2] === null ? '' : " = $p[2]"), $params);
$declared = array_map($signature, stub_functions());

echo "loaded: ", var_export(extension_loaded('orvo'), true), ", version: ", var_export(phpversion('orvo'), true), "\n";

$ext = new ReflectionExtension('orvo');
$functions = $ext->getFunctions();

$mismatches = [];
foreach ($functions as $name => $fn) {
    $actual = array_map(fn (ReflectionParameter $p) => $p->getName()
        . ($p->isOptional() ? ' = ' . var_export($p->getDefaultValue(), true) : ''), $fn->getParameters());
    if ($actual !== ($declared[$name] ?? null)) {
        $mismatches[] = $name . '(' . implode(', ', $actual) . ')';
    }
}
echo "parameter mismatches: ", $mismatches ? implode('; ', $mismatches) : 'none', "\n";

ob_start();
$ext->info();
preg_match_all('/^(.+?) => (.*)$/m', ob_get_clean(), $rows);
$info = array_combine($rows[1], $rows[2]);
// Builds configured with --enable-orvo-dev add a setting of their own, for the tests.
unset($info['orvo.fail_allocation']);
echo "info rows: ", implode(', ', array_map(fn ($k) => "$k => {$info[$k]}", ['orvo support', 'Version'])),
    "; then ", implode(', ', array_slice(array_keys($info), 2)), "\n";
echo "headers version is a release number: ",
    var_export(preg_match('/^\d+\.\d+\.\d+$/', $info['libxmp headers version']) === 1, true), "\n";
// The library row names the libxmp this process runs on: the file mapped into it carries its release.
preg_match('/libxmp\.so\.(\d+\.\d+\.\d+)$/m', file_get_contents('/proc/self/maps'), $mapped);
echo "library version is the mapped libxmp's: ",
    var_export(($mapped[1] ?? 'none') === $info['libxmp library version'], true), "\n";
// The constants name the same release, the version code with a byte for each part.
[$major, $minor, $patch] = array_map('intval', explode('.', $mapped[1] ?? '0.0.0'));
echo "ORVO_LIBXMP_VERSION is it: ", var_export(ORVO_LIBXMP_VERSION === ($mapped[1] ?? 'none'), true),
    ", ORVO_LIBXMP_VERCODE: ", var_export(ORVO_LIBXMP_VERCODE === ($major << 16 | $minor << 8 | $patch), true), "\n";

$h = orvo_create_context();
echo "handle: ", gettype($h), ", type ", get_resource_type($h), "\n";
?>
--EXPECT--
loaded: true, version: '4.2.0'
parameter mismatches: none
info rows: orvo support => enabled, Version => 4.2.0; then libxmp headers version, libxmp library version, libxmp memory in use (bytes), Directive, orvo.memory_limit
headers version is a release number: true
library version is the mapped libxmp's: true
ORVO_LIBXMP_VERSION is it: true, ORVO_LIBXMP_VERCODE: true
handle: resource, type orvo context
