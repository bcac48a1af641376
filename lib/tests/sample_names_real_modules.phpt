--TEST--
Real modules (ORVO_REAL_MODULES, and every MOD, XM, S3M and IT file in the folders of ORVO_REAL_MODULE_DIRS): SampleNames::of() gives every sample's name as the file's bytes hold it, and a test's tracker is the loaded module's
--EXTENSIONS--
orvo
--SKIPIF--
<?php
if ((getenv('ORVO_REAL_MODULES') ?: '') === '' && (getenv('ORVO_REAL_MODULE_DIRS') ?: '') === '') {
    die('skip no real modules (set ORVO_REAL_MODULES or ORVO_REAL_MODULE_DIRS)');
}
?>
--FILE--
<?php
declare(strict_types=1);
require __DIR__ . '/lib.inc';
require __DIR__ . '/file_sample_names.inc';

$files = array_filter(explode(':', getenv('ORVO_REAL_MODULES') ?: ''));
foreach (array_filter(explode(':', getenv('ORVO_REAL_MODULE_DIRS') ?: '')) as $dir) {
    $found = new RegexIterator(new RecursiveIteratorIterator(new RecursiveDirectoryIterator($dir)), '/\.(mod|xm|s3m|it)$/i');
    foreach ($found as $file) {
        $files[] = $file->getPathname();
    }
}
$read = 0;
$problems = [];
foreach (array_unique($files) as $path) {
    $bytes = file_get_contents($path);
    $expected = file_sample_names($bytes);
    if ($expected === null) {
        continue;
    }
    $read++;
    $module = Orvo\Module::fromString($bytes, $path);
    if ($module->info()->sampleNames !== $expected) {
        $problems[] = "$path: sample names differ";
    }
    if (Orvo\Module::test($path)->tracker !== $module->info()->tracker) {
        $problems[] = "$path: the test's tracker differs";
    }
}
echo $read > 0 ? 'modules read' : 'no module read', "\n", $problems === [] ? 'all as the files hold them' : implode("\n", $problems), "\n";
?>
--EXPECT--
modules read
all as the files hold them
