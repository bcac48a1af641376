--TEST--
The examples from the command line: render.php writes every frame (then the silence ending its last chunk) and exactly --limit, reports the length it wrote, takes libxmp's rate range, --help exits 0; without the extension each says how to load it
--SKIPIF--
<?php
$so = getenv('ORVO_SO') ?: dirname(__DIR__) . '/modules/orvo.so';
if (!is_file($so)) {
    die("skip no built orvo.so to run the examples with (set ORVO_SO)");
}
?>
--EXTENSIONS--
orvo
--FILE--
<?php
declare(strict_types=1);

$root = dirname(__DIR__);
$so = getenv('ORVO_SO') ?: "$root/modules/orvo.so";
$dir = sys_get_temp_dir() . '/orvo-examples-' . getmypid();
@mkdir($dir);

/* Runs an example with PHP and no php.ini, with the extension unless $load is false:
 * [exit status, stdout, stderr]. */
function example(string $script, array $args, bool $load = true): array
{
    global $root, $so, $dir;
    $command = array_merge([PHP_BINARY, '-n'], $load ? ['-d', "extension=$so"] : [], ["$root/examples/$script"], $args);
    $proc = proc_open($command, [1 => ['pipe', 'w'], 2 => ['pipe', 'w']], $pipes, $dir);
    $out = stream_get_contents($pipes[1]);
    $err = stream_get_contents($pipes[2]);
    return [proc_close($proc), $out, $err];
}

/* The data chunk's size as the WAV header gives it, and whether it matches the file's length. */
function wav_data(string $path): array
{
    $wav = file_get_contents($path);
    $size = unpack('V', substr($wav, 40, 4))[1];
    return [$size, $size === strlen($wav) - 44];
}

/* The audio of a whole pass of a module, frame by frame as the extension renders it. */
function whole_pass(string $module, int $rate): string
{
    $h = orvo_create_context();
    orvo_load_module($h, $module);
    orvo_start_player($h, $rate, 0);
    $pcm = '';
    while (orvo_play_frame($h) === 0 && ($fi = orvo_get_frame_info($h))['loop_count'] === 0) {
        $pcm .= $fi['buffer'];
    }
    orvo_free_context($h);
    return $pcm;
}

$module = "$root/tests/fixtures/basic.mod";

[$status, $out] = example('render.php', ['--help']);
echo "--help: exit $status, ", trim($out), "\n";

[$status, $out] = example('render.php', ['--limit', '1', '-o', 'limit.wav', $module]);
[$size, $consistent] = wav_data("$dir/limit.wav");
preg_match('/Wrote limit.wav: (\S+) of audio/', $out, $m);
echo "--limit 1: exit $status, reports ", $m[1] ?? '?', ", data $size bytes (1 s is ", 44100 * 4, "), header ",
    $consistent ? 'agrees' : 'disagrees', "\n";

[$status, $out] = example('render.php', ['--limit', '0.37', '--mono', '--8bit', '--rate', '8000', '-o', 'short.wav', $module]);
[$size] = wav_data("$dir/short.wav");
echo "--limit 0.37 mono 8-bit at 8000 Hz: exit $status, data $size bytes (", round(0.37 * 8000), " expected)\n";

[$status, $out] = example('render.php', ['--rate', '22050', '-o', 'whole.wav', $module]);
[$size, $consistent] = wav_data("$dir/whole.wav");
preg_match('/Wrote whole.wav: (\d+):(\d+\.\d+) of audio/', $out, $m);
$expected = whole_pass($module, 22050);
$data = substr(file_get_contents("$dir/whole.wav"), 44);
$reported = isset($m[1]) ? (int) $m[1] * 60 + (float) $m[2] : -1;
// Chunks of 16 KiB: the last one ends in silence.
echo "whole pass: exit $status, every frame written, then under 16 KiB of silence: ",
    var_export(str_starts_with($data, $expected) && $size - strlen($expected) < 16384
        && trim(substr($data, strlen($expected)), "\0") === '', true),
    ", reported length within 5 ms of the data's: ", var_export(abs($reported - $size / (22050 * 4)) <= 0.005, true), "\n";

foreach ([ORVO_MIN_SRATE, ORVO_MAX_SRATE] as $rate) {
    [$status] = example('render.php', ['--rate', (string) $rate, '--limit', '0.05', '-o', 'rate.wav', $module]);
    echo ($rate === ORVO_MIN_SRATE ? 'ORVO_MIN_SRATE' : 'ORVO_MAX_SRATE'), ": exit $status\n";
}
foreach ([ORVO_MIN_SRATE - 1, ORVO_MAX_SRATE + 1] as $rate) {
    [$status, , $err] = example('render.php', ['--rate', (string) $rate, '-o', 'rate.wav', $module]);
    echo 'rate ', $rate === ORVO_MIN_SRATE - 1 ? 'below' : 'above', ": exit $status, ",
        trim($err) === sprintf('render: --rate must be between %d and %d', ORVO_MIN_SRATE, ORVO_MAX_SRATE) ? 'names the range' : trim($err), "\n";
}

foreach (['render.php' => [], 'info.php' => [$module], 'jingle.php' => []] as $script => $args) {
    [$status, $out, $err] = example($script, $args, false);
    echo "$script without the extension: exit $status, ",
        str_contains($err, 'php -d extension=') && str_contains($err, 'extension=orvo') ? 'says how to load it' : "says: $err",
        str_contains($out . $err, 'undefined function') ? ', and fails on a call' : '', "\n";
}

array_map('unlink', glob("$dir/*"));
rmdir($dir);
?>
--EXPECT--
--help: exit 0, usage: render.php [-o FILE] [--rate HZ] [--mono] [--8bit] [--limit SEC] [module]
--limit 1: exit 0, reports 0:01.00, data 176400 bytes (1 s is 176400), header agrees
--limit 0.37 mono 8-bit at 8000 Hz: exit 0, data 2960 bytes (2960 expected)
whole pass: exit 0, every frame written, then under 16 KiB of silence: true, reported length within 5 ms of the data's: true
ORVO_MIN_SRATE: exit 0
ORVO_MAX_SRATE: exit 0
rate below: exit 1, names the range
rate above: exit 1, names the range
render.php without the extension: exit 1, says how to load it
info.php without the extension: exit 1, says how to load it
jingle.php without the extension: exit 1, says how to load it
