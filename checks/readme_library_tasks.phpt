--TEST--
README's four library tasks (convert, list a folder with its sample names, split the sub-songs, an upload handler) are at most 10 lines each, run as written, and write byte for byte what the same work does with the functions alone
--EXTENSIONS--
orvo
--FILE--
<?php
declare(strict_types=1);
require dirname(__DIR__) . '/lib/tests/lib.inc';
require dirname(__DIR__) . '/lib/tests/file_sample_names.inc';

$readme = file_get_contents(dirname(__DIR__) . '/README.md');

/* The php block of README's section under <a id="$id">. */
function snippet(string $readme, string $id): string
{
    $at = strpos($readme, "<a id=\"$id\"></a>");
    if ($at === false || !preg_match('/^```php\n(.*?)^```/ms', $readme, $m, 0, $at)) {
        exit("no php block under $id\n");
    }
    return $m[1];
}

/* Runs $code in the folder $dir; what it echoes. */
function run_in(string $dir, string $code): string
{
    $cwd = getcwd();
    chdir($dir);
    ob_start();
    try {
        (static function () use ($code): void {
            eval($code);
        })();
    } finally {
        $out = ob_get_clean();
        chdir($cwd);
    }
    return $out;
}

/* One pass of a module from a new player, as the functions give it, written as a WAV. */
function function_level_wav(string $path, int $entry = 0): string
{
    $h = orvo_create_context();
    orvo_load_module($h, $path);
    orvo_start_player($h, 44100, 0);
    if ($entry !== 0) {
        orvo_set_position($h, $entry);
    }
    $pcm = '';
    while (is_string($chunk = orvo_play_buffer($h, 16384, 1))) {
        $pcm .= $chunk;
    }
    orvo_free_context($h);
    return 'RIFF' . pack('V', 36 + strlen($pcm)) . 'WAVE' . 'fmt ' . pack('VvvVVvv', 16, 1, 2, 44100, 44100 * 4, 4, 16)
        . 'data' . pack('V', strlen($pcm)) . $pcm;
}

$dir = dirname(scratch('song.mod'));
foreach (['convert', 'list-folder', 'split', 'upload-handler'] as $id) {
    echo "$id: ", substr_count(snippet($readme, $id), "\n"), " lines\n";
}

// Convert.
copy(FIXTURES . '/basic.mod', "$dir/song.mod");
run_in($dir, snippet($readme, 'convert'));
echo 'convert: ', var_export(file_get_contents("$dir/song.wav") === function_level_wav("$dir/song.mod"), true), "\n";

// Split: a module of three sub-songs.
file_put_contents("$dir/song.mod", subsong_mod());
run_in($dir, snippet($readme, 'split'));
$h = orvo_create_context();
orvo_load_module($h, "$dir/song.mod");
foreach (orvo_get_module_data($h, false)['seq_data'] as $n => $seq) {
    echo "split, sub-song $n: ", var_export(file_get_contents("$dir/song-$n.wav") === function_level_wav("$dir/song.mod", $seq['entry_point']), true), "\n";
}

// A folder: the fixtures, a module with named empty samples, and files that are no modules.
mkdir("$dir/music");
foreach (['basic.mod', 'envelopes.xm', 'keymap.it', 'notation.s3m', 'beep8.wav', 'README.md'] as $name) {
    copy(FIXTURES . "/$name", "$dir/music/$name");
}
file_put_contents("$dir/music/subsongs.mod", subsong_mod());
$expected = '';
foreach (glob("$dir/music/*") as $path) {
    $test = orvo_test_module($path);
    if (is_array($test)) {
        $expected .= basename($path) . ": {$test['name']}\n";
        $expected .= '  ' . implode("\n  ", file_sample_names(file_get_contents($path))) . "\n";
    }
}
echo 'list: ', var_export(run_in($dir, snippet($readme, 'list-folder')) === $expected, true), ', ',
    substr_count($expected, ':'), " modules\n";
array_map('unlink', glob("$dir/music/*"));
rmdir("$dir/music");

// The upload handler, on an upload, one over the cap and one that is no module.
$cap = 16 << 20;
$uploads = ['a module' => file_get_contents(FIXTURES . '/keymap.it'), 'over 16 MiB' => str_repeat("\0", $cap + 1),
    'no module' => str_repeat('x', 4000)];
foreach ($uploads as $label => $bytes) {
    $tmp = scratch('upload');
    file_put_contents($tmp, $bytes);
    // In a PHP of its own, where nothing was written before its headers.
    [, $out, $code] = run_php('-r', ['require ' . var_export(dirname(__DIR__) . '/lib/autoload.php', true) . ';'
        . '$_FILES = ["module" => ["tmp_name" => ' . var_export($tmp, true) . ', "error" => UPLOAD_ERR_OK]];'
        . snippet($readme, 'upload-handler') . 'fwrite(STDERR, (string) (http_response_code() ?: 200));']);
    // The same with the functions: a read capped one byte over, the test, the load, the record.
    $data = file_get_contents($tmp, false, null, 0, $cap + 1);
    $h = orvo_create_context();
    if (strlen($data) > $cap) {
        [$status, $reply] = [413, ['error' => "$tmp is larger than $cap bytes"]];
    } elseif (orvo_load_module_from_memory($h, $data) !== 0) {
        [$status, $reply] = [415, ['error' => "$tmp is not in a format libxmp can play"]];
    } else {
        $mod = orvo_get_module_data($h, false)['mod'];
        [$status, $reply] = [200, ['title' => $mod['name'], 'tracker' => 'Impulse Tracker', 'pattern' => Orvo\Pattern::text($mod, 0)]];
    }
    echo "upload of $label: $code, ", $status === (int) $code && $out === json_encode($reply) ? 'the functions\' reply' : $out, "\n";
}
?>
--EXPECT--
convert: 2 lines
list-folder: 9 lines
split: 4 lines
upload-handler: 10 lines
convert: true
split, sub-song 0: true
split, sub-song 1: true
split, sub-song 2: true
list: true, 5 modules
upload of a module: 200, the functions' reply
upload of over 16 MiB: 413, the functions' reply
upload of no module: 415, the functions' reply
