--TEST--
The library installs into a project as README says, through a path repository at its stable version, and its autoloader and bin/orvo work there
--EXTENSIONS--
orvo
--SKIPIF--
<?php
exec('command -v composer', $out, $status);
if ($status !== 0) {
    die('skip no composer on PATH');
}
?>
--FILE--
<?php
declare(strict_types=1);
require dirname(__DIR__) . '/lib/tests/lib.inc';

$project = dirname(scratch('x'));
file_put_contents("$project/composer.json", json_encode([
    'require' => ['orvo/player' => '^1.0'],
    'repositories' => [['type' => 'path', 'url' => dirname(__DIR__) . '/lib']],
], JSON_UNESCAPED_SLASHES));
$home = "$project/home";
$env = ['COMPOSER_DISABLE_NETWORK' => '1', 'COMPOSER_HOME' => $home, 'COMPOSER_CACHE_DIR' => "$home/cache",
    'PATH' => getenv('PATH'), 'HOME' => $home];
$proc = proc_open(['composer', 'install', '--no-interaction', '--no-progress', '--ignore-platform-req=ext-orvo'],
    [1 => ['pipe', 'w'], 2 => ['pipe', 'w']], $pipes, $project, $env);
$out = stream_get_contents($pipes[1]) . stream_get_contents($pipes[2]);
echo 'composer install: exit ', proc_close($proc), preg_match('/Installing orvo\/player \(([^)]+)\)/', $out, $m) ? ", orvo/player {$m[1]}" : "\n$out", "\n";
[$status, $info] = run_php("$project/vendor/bin/orvo", ['info', FIXTURES . '/basic.mod']);
echo "vendor/bin/orvo info: exit $status, ", strtok($info, "\n"), "\n";
[$status, $title] = run_php('-r', ["require '$project/vendor/autoload.php'; echo Orvo\\Module::open('" . FIXTURES . "/basic.mod')->info()->title;"]);
echo "vendor/autoload.php: exit $status, $title\n";
exec('rm -rf ' . escapeshellarg($home) . ' ' . escapeshellarg("$project/vendor"));
?>
--EXPECT--
composer install: exit 0, orvo/player 1.0.0
vendor/bin/orvo info: exit 0, Title:       orvo basic
vendor/autoload.php: exit 0, orvo basic
