<?php
/*
 * Writes package.xml, the PECL description of orvo, from the files git tracks.
 *
 *   php scripts/make-package-xml.php                 writes package.xml
 *   php scripts/make-package-xml.php --check [FILE]  compares FILE (default package.xml) with what
 *                                                    it would write; exit 1 when they differ
 *
 * Run it after staging new or removed files (git ls-files lists the index) and stage package.xml
 * with them. Each tracked file takes the role of the first rule below that covers it, or is left
 * out; a file that no rule covers stops the script, so that every new file is placed on purpose.
 * The version comes from src/php_orvo.h, the release date and notes from that version's section
 * of CHANGELOG.md ("## 4.2.0 - 2026-12-22").
 */

declare(strict_types=1);

const ROOT = __DIR__ . '/..';

/* A rule names a file, or a folder when it ends in "/"; null leaves what it covers out. */
const RULES = [
    // Not needed to build or test: CI, benchmarks, project scripts, the repository's own checks
    // (docs, stub, scripts, examples, generators), the host tests (they need php-fpm and Debian's
    // packages), the browser tests of the preview example (they need node), editor settings, the
    // other package description and the library's command, which the library's own package ships
    // (lib/bin/orvo).
    '.ci/' => null,
    'bin/' => null,
    'bench/' => null,
    'checks/' => null,
    'hosts/' => null,
    'scripts/' => null,
    'tests/browser/' => null,
    '.clang-format' => null,
    '.editorconfig' => null,
    'composer.json' => null,
    'package.xml' => null,
    'config.m4' => 'src',
    'src/' => 'src',
    'tests/' => 'test',
    'README.md' => 'doc',
    'CONTRIBUTING.md' => 'doc',
    'LICENSE' => 'doc',
    'CREDITS' => 'doc',
    'CHANGELOG.md' => 'doc',
    'docs/' => 'doc',
    'examples/' => 'doc',
    'lib/' => 'doc',
];

/* Git's own files, left out wherever they are. */
const GIT_FILES = ['.gitignore', '.gitattributes'];

const SUMMARY = "libxmp's tracker-module player for PHP";
const DESCRIPTION = 'orvo binds libxmp, the module player library: a script loads MOD, XM, S3M, IT '
    . 'and the many other formats libxmp reads, renders them frame by frame to PCM audio with the '
    . "player's position, seeks, mutes channels, injects notes, plays sound effects through the "
    . "second mixer, and reads a module's patterns, tracks, instruments and samples as nested "
    . 'arrays. Each function is a thin binding of the libxmp function of the same stem.';

function fail(string $message): never
{
    fwrite(STDERR, "make-package-xml: $message\n");
    exit(2);
}

/* The paths in git's index, in its order. */
function tracked_files(): array
{
    $git = proc_open(['git', '-C', ROOT, 'ls-files', '-z'], [1 => ['pipe', 'w'], 2 => ['pipe', 'w']], $pipes);
    if ($git === false) {
        fail('cannot run git');
    }
    $out = stream_get_contents($pipes[1]);
    $err = stream_get_contents($pipes[2]);
    if (proc_close($git) !== 0) {
        fail('git ls-files failed (is this a git checkout?): ' . trim($err));
    }
    return array_values(array_filter(explode("\0", $out), 'strlen'));
}

/* The role of a tracked file, null to leave it out; false when no rule covers it. */
function role_of(string $path): string|null|false
{
    if (in_array(basename($path), GIT_FILES, true)) {
        return null;
    }
    foreach (RULES as $rule => $role) {
        if ($path === $rule || (str_ends_with($rule, '/') && str_starts_with($path, $rule))) {
            return $role;
        }
    }
    return false;
}

/* [path => role] of the files the package holds, in git's order. */
function package_files(array $tracked): array
{
    $files = [];
    $unplaced = [];
    foreach ($tracked as $path) {
        $role = role_of($path);
        if ($role === false) {
            $unplaced[] = $path;
        } elseif ($role !== null) {
            $files[$path] = $role;
        }
    }
    if ($unplaced) {
        fail("no rule covers these tracked files; add them to RULES:\n  " . implode("\n  ", $unplaced));
    }
    return $files;
}

function version(): string
{
    $header = file_get_contents(ROOT . '/src/php_orvo.h');
    if ($header === false || !preg_match('/#define\s+PHP_ORVO_VERSION\s+"([^"]+)"/', $header, $m)) {
        fail('PHP_ORVO_VERSION not found in src/php_orvo.h');
    }
    return $m[1];
}

/* [date, notes] of the version's section of CHANGELOG.md. */
function release(string $version): array
{
    $log = file_get_contents(ROOT . '/CHANGELOG.md');
    $heading = '/^## ' . preg_quote($version, '/') . ' - (\d{4}-\d{2}-\d{2})\n(.*?)(?=^## |\z)/ms';
    if ($log === false || !preg_match($heading, $log, $m)) {
        fail("CHANGELOG.md has no section \"## $version - YYYY-MM-DD\"");
    }
    return [$m[1], trim($m[2])];
}

function xml(string $text): string
{
    return htmlspecialchars($text, ENT_XML1 | ENT_QUOTES, 'UTF-8');
}

function package_xml(array $files, string $version, string $date, string $notes): string
{
    $entries = '';
    foreach ($files as $path => $role) {
        $entries .= '   <file name="' . xml($path) . '" role="' . $role . "\"/>\n";
    }
    $summary = xml(SUMMARY);
    $description = xml(DESCRIPTION);
    $notes = xml($notes);
    return <<<XML
        <?xml version="1.0" encoding="UTF-8"?>
        <!-- Written by scripts/make-package-xml.php from the files git tracks and CHANGELOG.md. -->
        <package version="2.0">
         <name>orvo</name>
         <channel>__uri</channel>
         <summary>$summary</summary>
         <description>$description</description>
         <lead>
          <name>The orvo authors</name>
          <user>orvo</user>
          <email>orvo@example.org</email>
          <active>yes</active>
         </lead>
         <date>$date</date>
         <version>
          <release>$version</release>
          <api>$version</api>
         </version>
         <stability>
          <release>stable</release>
          <api>stable</api>
         </stability>
         <license>MIT</license>
         <notes>
        $notes
         </notes>
         <contents>
          <dir name="/">
        $entries  </dir>
         </contents>
         <dependencies>
          <required>
           <php>
            <min>8.1.0</min>
           </php>
           <pearinstaller>
            <min>1.10.0</min>
           </pearinstaller>
          </required>
         </dependencies>
         <providesextension>orvo</providesextension>
         <extsrcrelease>
          <configureoption name="with-libxmp-dir" default="autodetect" prompt="libxmp installation prefix (autodetect: pkg-config's default path)"/>
         </extsrcrelease>
        </package>

        XML;
}

/* [path => role] of the files a package.xml lists. */
function listed_files(string $xml): array
{
    preg_match_all('/<file\s+name="([^"]*)"\s+role="([^"]*)"/', $xml, $m, PREG_SET_ORDER);
    $files = [];
    foreach ($m as [, $name, $role]) {
        $files[html_entity_decode($name, ENT_XML1 | ENT_QUOTES, 'UTF-8')] = $role;
    }
    return $files;
}

/* Lines saying how $actual differs from $expected, empty when they are the same. */
function differences(string $expected, string $actual): array
{
    if ($expected === $actual) {
        return [];
    }
    $want = listed_files($expected);
    $have = listed_files($actual);
    $lines = [];
    foreach ($want as $path => $role) {
        if (!isset($have[$path])) {
            $lines[] = "+ $path ($role)";
        } elseif ($have[$path] !== $role) {
            $lines[] = "~ $path (role $have[$path], should be $role)";
        }
    }
    foreach (array_diff_key($have, $want) as $path => $role) {
        $lines[] = "- $path ($role)";
    }
    if (!$lines) {
        $a = explode("\n", $expected);
        $b = explode("\n", $actual);
        for ($i = 0; ($a[$i] ?? null) === ($b[$i] ?? null); $i++);
        $lines[] = sprintf("same files, but line %d differs:\n  written: %s\n  found:   %s",
            $i + 1, $a[$i] ?? '(end of file)', $b[$i] ?? '(end of file)');
    }
    return $lines;
}

$args = array_slice($argv, 1);
$check = ($args[0] ?? null) === '--check';
if (($args && !$check) || count($args) > 2) {
    fail('usage: make-package-xml.php [--check [FILE]]');
}

$files = package_files(tracked_files());
$version = version();
[$date, $notes] = release($version);
$expected = package_xml($files, $version, $date, $notes);

if (!$check) {
    if (file_put_contents(ROOT . '/package.xml', $expected) !== strlen($expected)) {
        fail('cannot write package.xml');
    }
    printf("package.xml written: orvo %s, %d files\n", $version, count($files));
    exit(0);
}

$target = $args[1] ?? ROOT . '/package.xml';
$actual = is_file($target) ? file_get_contents($target) : false;
if ($actual === false) {
    echo "package.xml is missing: run php scripts/make-package-xml.php\n";
    exit(1);
}
$diff = differences($expected, $actual);
if ($diff) {
    echo "package.xml is out of step with the tracked files; run php scripts/make-package-xml.php\n";
    echo implode("\n", $diff), "\n";
    exit(1);
}
printf("package.xml is in step: orvo %s, %d files\n", $version, count($files));
