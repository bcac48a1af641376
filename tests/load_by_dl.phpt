--TEST--
Loaded by dl() in the middle of a request: start-up, the records and shutdown run within that request, the records are those of a process that loads orvo at start, and the process ends normally
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
require __DIR__ . '/process.inc';

// The records a script reads of a module, in one string; read here and in the other process.
$records = scratch_file('records.php', <<<'PHP'
<?php
function records(string $module): string
{
    $h = orvo_create_context();
    orvo_load_module($h, $module);
    orvo_start_player($h, 44100, 0);
    orvo_play_frame($h);
    return md5(serialize([orvo_get_frame_info($h), orvo_get_module_info($h), orvo_get_module_data($h),
        orvo_get_format_list()]));
}
PHP);
require $records;

$module = fixture('demo.mod');
$so = orvo_loaded_extension();
$code = 'echo var_export(function_exists("orvo_create_context"), true), " ";'
    . 'dl(' . var_export(basename($so), true) . ');'
    . 'require ' . var_export($records, true) . ';'
    . 'echo var_export(function_exists("orvo_create_context"), true), " ", records(' . var_export($module, true) . ');';

$proc = proc_open([PHP_BINARY, '-n', '-d', 'enable_dl=1', '-d', 'extension_dir=' . dirname($so), '-r', $code],
    [1 => ['pipe', 'w'], 2 => ['pipe', 'w']], $pipes);
$out = stream_get_contents($pipes[1]);
$err = stream_get_contents($pipes[2]);
$status = proc_close($proc);
echo "exit $status", $err === '' ? '' : ", stderr: $err", "\n";
[$before, $after, $read] = explode(' ', $out) + [null, null, null];
echo "before dl: $before, after: $after\n";
echo "records: ", $read === records($module) ? 'as loaded at start' : "differ: $out", "\n";
?>
--EXPECT--
exit 0
before dl: false, after: true
records: as loaded at start
