--TEST--
bin/orvo: render writes the audio examples/render.php writes; info --json gives orvo_get_module_data()'s record; split writes each sub-song whole; patterns prints the library's text; usage errors exit 2 and module errors 1, with messages on stderr
--EXTENSIONS--
orvo
--FILE--
<?php
declare(strict_types=1);
require __DIR__ . '/lib.inc';

$root = dirname(__DIR__, 2);
$mod = scratch('subsongs.mod');
file_put_contents($mod, subsong_mod());
$dir = dirname($mod);

// render and examples/render.php write the same file: one pass's 16 KiB chunks after the header.
[$status, $out, $err] = run_cli(['render', FIXTURES . '/basic.mod', '-o', 'cli.wav'], $dir);
echo "render: exit $status, ", trim($out), $err === '' ? '' : ", stderr: $err", "\n";
run_php("$root/examples/render.php", [FIXTURES . '/basic.mod', '-o', 'example.wav'], $dir);
$pcm = function_level_pcm(file_get_contents(FIXTURES . '/basic.mod'));
echo '  the file of examples/render.php: ', var_export(file_get_contents("$dir/cli.wav") === file_get_contents("$dir/example.wav"), true),
    ', the functions\' audio: ', var_export(file_get_contents("$dir/cli.wav") === Orvo\WavWriter::header(strlen($pcm), 44100, 2, 16) . $pcm, true), "\n";

[$status, $out] = run_cli(['render', '--limit', '0.5', '--mono', '--8bit', '--rate', '8000', '--raw', '-o', '-', $mod]);
echo "render --raw to stdout: exit $status, ", strlen($out), " bytes\n";

// info --json is the complete record, sample data base64-encoded as in examples/info.php.
[$status, $out] = run_cli(['info', '--json', FIXTURES . '/keymap.it']);
$json = json_decode($out, true, 512, JSON_THROW_ON_ERROR);
$h = orvo_create_context();
orvo_load_module($h, FIXTURES . '/keymap.it');
$record = orvo_get_module_data($h);
$decode = function (array $a) use (&$decode): array {
    foreach ($a as $k => $v) {
        $a[$k] = is_array($v) ? $decode($v) : (in_array($k, Orvo\RecordJson::BINARY_KEYS, true) ? base64_decode($v) : $v);
    }
    return $a;
};
echo "info --json: exit $status, the record: ", var_export($decode($json) === $record, true), "\n";

[$status, $out] = run_cli(['info', $mod]);
echo "info: exit $status\n", $out;

[$status, $out] = run_cli(['split', '-d', $dir, '--rate', '22050', $mod]);
echo "split: exit $status\n", str_replace($dir, 'DIR', $out);
foreach (Orvo\Module::open($mod)->subsongs() as $s) {
    $wav = file_get_contents(sprintf('%s/subsongs-%02d.wav', $dir, $s->index));
    echo "  sub-song {$s->index}: ", substr($wav, 44) === function_level_pcm(subsong_mod(), 22050, 0, $s->entryPoint) ? 'whole' : 'differs', "\n";
}

[$status, $out] = run_cli(['patterns', '--channels', '0-1', $mod, '1']);
echo "patterns: exit $status, ", $out === Orvo\Module::open($mod)->pattern(1, 0, 1) ? 'the library\'s text' : 'differs', "\n";

foreach ([
    [],
    ['play', $mod],
    ['render'],
    ['render', '--rate', '100', $mod],
    ['render', '--subsong', 'x', $mod],
    ['render', '--loops', '0', $mod],
    ['render', '--subsong', '7', $mod],
    ['info', scratch('none.mod')],
    ['info', FIXTURES . '/beep8.wav'],
    ['patterns', $mod, '9'],
] as $args) {
    [$status, $out, $err] = run_cli($args);
    echo 'orvo ', str_replace([$dir, FIXTURES], ['DIR', 'FIXTURES'], implode(' ', $args)), ": exit $status, stdout ", strlen($out),
        ' bytes, ', str_replace([$dir, realpath(FIXTURES), FIXTURES], ['DIR', 'FIXTURES', 'FIXTURES'], strtok($err, "\n")), "\n";
}
?>
--EXPECTF--
render: exit 0, Wrote cli.wav: 0:04.83 of audio
  the file of examples/render.php: true, the functions' audio: true
render --raw to stdout: exit 0, 4000 bytes
info --json: exit 0, the record: true
info: exit 0
Title:       orvo sub-songs
Format:      Protracker M.K.
Tracker:     ProTracker
Channels:    4
Patterns:    4
Duration:    0:11 (libxmp's estimate)
Sub-songs:   3
    0  from order 0, about 0:11
    1  from order 2, about 0:07
    2  from order 3, about 0:07
Instruments: 31
    1  square
    2  written by
    3    the tests
Samples:     31
    1  square
    2  written by
    3    the tests
split: exit 0
Wrote DIR/subsongs-00.wav: 0:11.70 of audio
Wrote DIR/subsongs-01.wav: 0:07.80 of audio
Wrote DIR/subsongs-02.wav: 0:07.80 of audio
  sub-song 0: whole
  sub-song 1: whole
  sub-song 2: whole
patterns: exit 0, the library's text
orvo : exit 2, stdout 0 bytes, orvo: give a command
orvo play DIR/subsongs.mod: exit 2, stdout 0 bytes, orvo: unknown command play
orvo render: exit 2, stdout 0 bytes, orvo: give one module file
orvo render --rate 100 DIR/subsongs.mod: exit 2, stdout 0 bytes, orvo: --rate must be between %d and %d
orvo render --subsong x DIR/subsongs.mod: exit 2, stdout 0 bytes, orvo: --subsong takes a whole number from 0
orvo render --loops 0 DIR/subsongs.mod: exit 2, stdout 0 bytes, orvo: a render that loops for ever needs a time limit (seconds)
orvo render --subsong 7 DIR/subsongs.mod: exit 1, stdout 0 bytes, orvo: no sub-song 7: DIR/subsongs.mod has 3
orvo info DIR/none.mod: exit 1, stdout 0 bytes, orvo: DIR/none.mod: No such file or directory (errno 2)
orvo info FIXTURES/beep8.wav: exit 1, stdout 0 bytes, orvo: FIXTURES/beep8.wav is not in a format libxmp can play
orvo patterns DIR/subsongs.mod 9: exit 1, stdout 0 bytes, orvo: no pattern 9: the module has 4
