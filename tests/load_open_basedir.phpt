--TEST--
open_basedir: paths outside it give PHP's warning and -6 (XMP_ERROR_SYSTEM) without being opened; paths inside work
--EXTENSIONS--
orvo
--FILE--
<?php
$fixtures = __DIR__ . '/fixtures';
$outside = sys_get_temp_dir() . '/orvo-open-basedir';
@mkdir($outside);
copy("$fixtures/basic.mod", "$outside/basic.mod");
copy("$fixtures/beep8.wav", "$outside/beep8.wav");

ini_set('open_basedir', $fixtures);
set_error_handler(function (int $level, string $message) use ($fixtures, $outside): bool {
    echo "  warning: ", strtr($message, [$outside => 'OUTSIDE', $fixtures => 'FIXTURES']), "\n";
    return true;
});

$h = orvo_create_context();
orvo_start_smix($h, 1, 1);
$calls = [
    'test_module' => fn ($dir) => orvo_test_module("$dir/basic.mod"),
    'load_module' => fn ($dir) => orvo_load_module($h, "$dir/basic.mod"),
    'set_instrument_path' => fn ($dir) => orvo_set_instrument_path($h, $dir),
    'smix_load_sample' => fn ($dir) => orvo_smix_load_sample($h, 0, "$dir/beep8.wav"),
];
foreach ($calls as $name => $call) {
    foreach (['OUTSIDE' => $outside, 'FIXTURES' => $fixtures] as $label => $dir) {
        echo "$name in $label:\n";
        $result = $call($dir);
        echo "  = ", is_array($result) ? "module '{$result['name']}'" : $result, "\n";
    }
}
?>
--CLEAN--
<?php
$outside = sys_get_temp_dir() . '/orvo-open-basedir';
@unlink("$outside/basic.mod");
@unlink("$outside/beep8.wav");
@rmdir($outside);
?>
--EXPECT--
test_module in OUTSIDE:
  warning: orvo_test_module(): open_basedir restriction in effect. File(OUTSIDE/basic.mod) is not within the allowed path(s): (FIXTURES)
  = -6
test_module in FIXTURES:
  = module 'orvo basic'
load_module in OUTSIDE:
  warning: orvo_load_module(): open_basedir restriction in effect. File(OUTSIDE/basic.mod) is not within the allowed path(s): (FIXTURES)
  = -6
load_module in FIXTURES:
  = 0
set_instrument_path in OUTSIDE:
  warning: orvo_set_instrument_path(): open_basedir restriction in effect. File(OUTSIDE) is not within the allowed path(s): (FIXTURES)
  = -6
set_instrument_path in FIXTURES:
  = 0
smix_load_sample in OUTSIDE:
  warning: orvo_smix_load_sample(): open_basedir restriction in effect. File(OUTSIDE/beep8.wav) is not within the allowed path(s): (FIXTURES)
  = -6
smix_load_sample in FIXTURES:
  = 0
