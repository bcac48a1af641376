--TEST--
Each stub's generated arginfo was regenerated after the stub last changed (the stub hash it records)
--FILE--
<?php
declare(strict_types=1);

$stubs = glob(dirname(__DIR__) . '/src/*.stub.php');
foreach ($stubs as $stub) {
    $arginfo = substr($stub, 0, -strlen('.stub.php')) . '_arginfo.h';
    $name = basename($stub);
    if (!is_file($arginfo)) {
        echo "$name: no ", basename($arginfo), "\n";
        continue;
    }
    preg_match('/Stub hash: ([0-9a-f]{40})/', file_get_contents($arginfo), $m);
    $hash = sha1(str_replace("\r\n", "\n", file_get_contents($stub)));
    echo $name, ': ', ($m[1] ?? 'no hash') === $hash ? 'current' : 'stale: run bash scripts/gen-arginfo.sh', "\n";
}
?>
--EXPECT--
orvo.stub.php: current
orvo_constants.stub.php: current
