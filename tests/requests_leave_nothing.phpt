--TEST--
One process, request after request (PHP's built-in server): each starts with no libxmp memory counted, its own functions and orvo.memory_limit, and the same records, whatever the one before left open
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
require __DIR__ . '/process.inc';

$dir = scratch_dir();
// Enough functions of its own that a request whose functions outlived it would meet them again.
$functions = "<?php\n";
for ($i = 0; $i < 1000; $i++) {
    $functions .= "function app_f$i() { return $i; }\n";
}
scratch_file('functions.php', $functions);
$module = var_export(fixture('basic.mod'), true);
scratch_file('app.php', <<<PHP
<?php
function libxmp_in_use(): int
{
    ob_start();
    (new ReflectionExtension('orvo'))->info();
    preg_match('/libxmp memory in use \(bytes\)\D*(\d+)/', strip_tags(ob_get_clean()), \$m);
    return (int) (\$m[1] ?? -1);
}
\$seen = ['in use at start' => libxmp_in_use(), 'orvo.memory_limit' => ini_get('orvo.memory_limit')];
require __DIR__ . '/functions.php';
\$seen['own functions'] = app_f999();
// Left open: the end of the request frees the handle, its module and its player.
\$h = orvo_create_context();
orvo_load_module(\$h, $module);
\$seen['in use while loaded'] = libxmp_in_use() > 0;
orvo_start_player(\$h, 44100, 0);
orvo_play_frame(\$h);
\$frame = orvo_get_frame_info(\$h);
\$seen['records'] = md5(serialize([\$frame, orvo_get_module_info(\$h), orvo_get_format_list()]));
ini_set('orvo.memory_limit', '1');
echo json_encode(\$seen);
PHP);

// orvo is loaded before another extension where one is at hand, so that its functions are not the
// last of the engine's table: the engine tells its own functions from a request's by position.
$after = [];
foreach (['tokenizer', 'ctype', 'calendar', 'posix'] as $name) {
    if (!extension_loaded($name) && is_file(ini_get('extension_dir') . "/$name.so")) {
        $after = ['-d', "extension=$name"];
        break;
    }
}

// A free port: the system's pick for a socket closed at once.
$probe = stream_socket_server('tcp://127.0.0.1:0');
$address = stream_socket_get_name($probe, false);
fclose($probe);
$log = fopen("$dir/server.log", 'w+');
$server = proc_open([PHP_BINARY, '-n', '-d', 'extension=' . orvo_loaded_extension(), ...$after,
    '-d', 'memory_limit=64M', '-S', $address, '-t', $dir], [0 => ['pipe', 'r'], 1 => $log, 2 => $log], $pipes, $dir, ['PHP_CLI_SERVER_WORKERS' => '1']);
for ($tries = 0; $tries < 100 && ($c = @stream_socket_client("tcp://$address")) === false; $tries++) {
    usleep(50000);
}
if ($c !== false) {
    fclose($c);
}

$first = null;
for ($request = 1; $request <= 4; $request++) {
    $body = @file_get_contents("http://$address/app.php");
    $seen = json_decode((string) $body, true);
    if (!is_array($seen)) {
        echo "request $request: ", $body === false ? 'no answer' : $body, "\n";
        continue;
    }
    $first ??= $seen['records'];
    echo "request $request: in use at start {$seen['in use at start']}, orvo.memory_limit {$seen['orvo.memory_limit']}, ",
        "own functions ", $seen['own functions'] === 999 ? 'defined' : 'missing',
        ", in use while loaded ", var_export($seen['in use while loaded'], true),
        ", records ", $seen['records'] === $first ? 'as the first request\'s' : 'differ', "\n";
}
$status = proc_get_status($server);
echo "server still running: ", var_export($status['running'], true), "\n";
proc_terminate($server);
proc_close($server);
rewind($log);
$problems = preg_grep('/Fatal|Warning|error|Segmentation|corrupted|leak/i', explode("\n", stream_get_contents($log)));
echo "server log: ", $problems === [] ? 'no errors' : implode("\n", $problems), "\n";
fclose($log);
?>
--EXPECT--
request 1: in use at start 0, orvo.memory_limit 64M, own functions defined, in use while loaded true, records as the first request's
request 2: in use at start 0, orvo.memory_limit 64M, own functions defined, in use while loaded true, records as the first request's
request 3: in use at start 0, orvo.memory_limit 64M, own functions defined, in use while loaded true, records as the first request's
request 4: in use at start 0, orvo.memory_limit 64M, own functions defined, in use while loaded true, records as the first request's
server still running: true
server log: no errors
