--TEST--
Orvo\Module: each way a load or a test fails throws its own Orvo\Exception subclass with a message and libxmp's code, and frees the context it made
--EXTENSIONS--
orvo
--INI--
orvo.memory_limit=-1
--FILE--
<?php
declare(strict_types=1);
require __DIR__ . '/lib.inc';

use Orvo\Module;

$xm = file_get_contents(FIXTURES . '/envelopes.xm');
file_put_contents(scratch('big.xm'), $xm);
/* Opens a file with orvo.memory_limit at limit for the call. */
function open_within(string $limit, string $path): Module
{
    ini_set('orvo.memory_limit', $limit);
    try {
        return Module::open($path);
    } finally {
        ini_set('orvo.memory_limit', '-1');
    }
}

$cases = [
    'missing file' => fn () => Module::open(scratch('none.mod')),
    'a folder' => fn () => Module::open(sys_get_temp_dir()),
    'not a module' => fn () => Module::fromString(str_repeat('not a module ', 100)),
    'empty string' => fn () => Module::fromString(''),
    'truncated XM' => fn () => Module::fromString(substr($xm, 0, 400), 'cut.xm'),
    'over orvo.memory_limit' => fn () => open_within('16K', FIXTURES . '/envelopes.xm'),
    'no room for a context' => fn () => open_within('1K', FIXTURES . '/envelopes.xm'),
    'upload over the cap' => fn () => Module::fromUntrustedFile(scratch('big.xm'), strlen($xm) - 1),
    'test of a missing file' => fn () => Module::test(scratch('none.mod')),
    'test of garbage' => fn () => Module::testString(str_repeat("\xff", 300)),
];
foreach ($cases as $label => $case) {
    try {
        $case();
        echo "$label: no exception\n";
    } catch (Orvo\Exception $e) {
        $errno = $e instanceof Orvo\SystemException ? ", errno {$e->errno}" : '';
        printf("%s: %s (%d%s): %s\n", $label, $e::class, $e->getCode(), $errno, $e->getMessage());
    }
}

// The cap holds a file of exactly its size; a failed load leaves no context behind.
echo 'at the cap: ', Module::fromUntrustedFile(scratch('big.xm'), strlen($xm))->info()->title, "\n";
$before = count(get_resources('orvo context'));
for ($i = 0; $i < 3; $i++) {
    try {
        Module::fromString('x');
    } catch (Orvo\Exception) {
    }
}
$m = Module::open(FIXTURES . '/basic.mod');
$during = count(get_resources('orvo context'));
unset($m);
echo 'contexts: ', $before, ' before, ', $during, ' with one module, ', count(get_resources('orvo context')), " after it is dropped\n";
$m = Module::open(FIXTURES . '/basic.mod');
$m->close();
try {
    $m->info();
} catch (LogicException $e) {
    echo 'closed: ', $e->getMessage(), "\n";
}
?>
--EXPECTF--
missing file: Orvo\SystemException (-6, errno 2): %s/none.mod: No such file or directory (errno 2)
a folder: Orvo\SystemException (-6, errno %d): %s: %s
not a module: Orvo\NotAModuleException (-3): the module is not in a format libxmp can play
empty string: Orvo\NotAModuleException (-7): the module is empty
truncated XM: Orvo\DamagedModuleException (-4): cut.xm is damaged or truncated
over orvo.memory_limit: Orvo\MemoryLimitException (-6): %s/envelopes.xm does not fit in orvo.memory_limit: The module needs %d bytes of libxmp memory, but orvo.memory_limit leaves %d
no room for a context: Orvo\MemoryLimitException (-6): %s/envelopes.xm does not fit in orvo.memory_limit: The context needs at least %d bytes of libxmp memory, but orvo.memory_limit leaves 1024
upload over the cap: Orvo\TooLargeException (0): %s/big.xm is larger than %d bytes
test of a missing file: Orvo\SystemException (-6, errno 2): %s/none.mod: No such file or directory (errno 2)
test of garbage: Orvo\NotAModuleException (-3): the module is not in a format libxmp can play
at the cap: orvo envelopes
contexts: 0 before, 1 with one module, 0 after it is dropped
closed: %s/basic.mod is closed
