--TEST--
package.xml lists exactly the tracked files the PECL package needs, and the check notices drift
--SKIPIF--
<?php
$root = dirname(__DIR__);
if (!is_file("$root/scripts/make-package-xml.php")) {
    die('skip not a source checkout: scripts/ is not in the PECL package');
}
exec('git --version 2>/dev/null', $out, $status);
if ($status !== 0) {
    die('skip git is not installed');
}
exec('git -C ' . escapeshellarg($root) . ' rev-parse --is-inside-work-tree 2>/dev/null', $out, $status);
if ($status !== 0) {
    die('skip not a git checkout (a PECL tarball?)');
}
?>
--FILE--
<?php
declare(strict_types=1);

$root = dirname(__DIR__);
if (!is_file("$root/package.xml")) {
    exit("package.xml is missing: run php scripts/make-package-xml.php\n");
}
$committed = file_get_contents("$root/package.xml");

/* Runs the generator's check against a package.xml text: [exit status, output lines]. */
function check(string $xml): array
{
    $file = tempnam(sys_get_temp_dir(), 'orvo-package');
    file_put_contents($file, $xml);
    $cmd = escapeshellarg(PHP_BINARY) . ' -n ' . escapeshellarg(dirname(__DIR__) . '/scripts/make-package-xml.php')
        . ' --check ' . escapeshellarg($file) . ' 2>&1';
    exec($cmd, $out, $status);
    unlink($file);
    return [$status, $out];
}

preg_match_all('/^\s*<file name="([^"]+)" role="([^"]+)"\/>\n/m', $committed, $entries, PREG_SET_ORDER);
[$firstLine, $firstPath, $firstRole] = $entries[0];
$src = current(array_filter($entries, fn ($e) => $e[2] === 'src'));

$cases = [
    'a tracked file left out' => [
        str_replace($firstLine, '', $committed),
        "+ $firstPath ($firstRole)",
    ],
    'an untracked file listed' => [
        str_replace($firstLine, $firstLine . "   <file name=\"tests/not_tracked.phpt\" role=\"test\"/>\n", $committed),
        '- tests/not_tracked.phpt (test)',
    ],
    'a role changed' => [
        str_replace($src[0], str_replace('role="src"', 'role="doc"', $src[0]), $committed),
        "~ $src[1] (role doc, should be src)",
    ],
    'the notes changed' => [
        str_replace('<notes>', "<notes>\nAn older note.", $committed),
        'same files, but line',
    ],
];

[$status, $out] = check($committed);
echo "committed package.xml: exit $status: ", implode(' / ', $out), "\n";

foreach ($cases as $label => [$xml, $expected]) {
    [$status, $out] = check($xml);
    $reported = (bool) array_filter($out, fn ($line) => str_starts_with($line, $expected));
    echo "$label: exit $status, ", $reported ? 'reported' : 'NOT reported: ' . implode(' / ', $out), "\n";
}
?>
--EXPECTF--
committed package.xml: exit 0: package.xml is in step: orvo %s, %d files
a tracked file left out: exit 1, reported
an untracked file listed: exit 1, reported
a role changed: exit 1, reported
the notes changed: exit 1, reported
