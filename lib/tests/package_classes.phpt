--TEST--
The library's sources: each file declares strict types and one class, enum or interface named after its path (PSR-4, namespace Orvo in src/), every class final or abstract, every property typed (a resource in its docblock), and each loads through lib/autoload.php
--FILE--
<?php
declare(strict_types=1);

$src = dirname(__DIR__) . '/src';
$problems = [];
$count = 0;
foreach (new RecursiveIteratorIterator(new RecursiveDirectoryIterator($src, FilesystemIterator::SKIP_DOTS)) as $file) {
    $path = $file->getPathname();
    $class = 'Orvo\\' . str_replace('/', '\\', substr($path, strlen($src) + 1, -4));
    $code = file_get_contents($path);
    $count++;
    if (!str_contains($code, "declare(strict_types=1);")) {
        $problems[] = "$class: no strict types";
    }
    preg_match_all('/^(?:(final|abstract) )?(class|enum|interface) (\w+)/m', $code, $m, PREG_SET_ORDER);
    if (count($m) !== 1 || $m[0][3] !== substr(strrchr('\\' . $class, '\\'), 1)) {
        $problems[] = "$class: not one declaration of its name";
        continue;
    }
    if ($m[0][2] === 'class' && $m[0][1] === '') {
        $problems[] = "$class: neither final nor abstract";
    }
    // A resource has no type: its docblock names it.
    preg_match_all('/^(\s+\/\*\* @var resource \*\/\n)?\s+(?:public|protected|private)(?: readonly)? \$\w+/m', $code, $untyped, PREG_SET_ORDER);
    foreach ($untyped as [$declaration, $resource]) {
        if ($resource === '') {
            $problems[] = "$class: untyped property " . trim($declaration);
        }
    }
}
require dirname(__DIR__) . '/autoload.php';
foreach (new RecursiveIteratorIterator(new RecursiveDirectoryIterator($src, FilesystemIterator::SKIP_DOTS)) as $file) {
    $class = 'Orvo\\' . str_replace('/', '\\', substr($file->getPathname(), strlen($src) + 1, -4));
    if (!class_exists($class) && !enum_exists($class) && !interface_exists($class)) {
        $problems[] = "$class: not loaded by lib/autoload.php";
    }
}
echo $count > 20 ? 'over 20 files' : "$count files", "\n", $problems === [] ? 'all as they should be' : implode("\n", $problems), "\n";
?>
--EXPECT--
over 20 files
all as they should be
