<?php
/*
 * Sends requests of one script to a php-fpm pool over FastCGI, one a worker at a time, until each
 * of the pool's workers has served a number of them. The pool prepends fpm_worker.php, which names
 * the serving worker in a header. Every answer must have status 200, the expected body and nothing
 * on FastCGI's stderr; a connection the server drops ends the run at once. With a tolerance, each
 * worker's resident size is read from /proc after its 100th request and after its last one, and
 * may not grow by more than the tolerance. Prints a line a worker, the first wrong answer, then
 * "N requests in S s: ok" (or how many failed).
 *   php fastcgi.php SOCKET SCRIPT EXPECTED_FILE WORKERS REQUESTS_PER_WORKER [RSS_TOLERANCE_KIB]
 */

declare(strict_types=1);

const FCGI_BEGIN_REQUEST = 1;
const FCGI_END_REQUEST = 3;
const FCGI_PARAMS = 4;
const FCGI_STDIN = 5;
const FCGI_STDOUT = 6;
const FCGI_STDERR = 7;
const FCGI_RESPONDER = 1;
// Bounds of the whole run and of one answer.
const RUN_SECONDS = 240;
const ANSWER_SECONDS = 20;
const FIRST_RSS_AT = 100;

function fail(string $message): never
{
    fwrite(STDERR, "fastcgi: $message\n");
    exit(1);
}

function record(int $type, string $content): string
{
    return pack('CCnnCx', 1, $type, 1, strlen($content), 0) . $content;
}

function name_value_pairs(array $params): string
{
    $out = '';
    foreach ($params as $name => $value) {
        foreach ([strlen((string) $name), strlen($value)] as $length) {
            $out .= $length < 128 ? chr($length) : pack('N', $length | 0x80000000);
        }
        $out .= $name . $value;
    }
    return $out;
}

function read_exactly($socket, int $length): string
{
    $data = '';
    while (strlen($data) < $length) {
        $chunk = fread($socket, $length - strlen($data));
        if ($chunk === false || $chunk === '') {
            $meta = stream_get_meta_data($socket);
            fail($meta['timed_out'] ? 'no answer within ' . ANSWER_SECONDS . ' s' : 'the server closed the connection mid-answer');
        }
        $data .= $chunk;
    }
    return $data;
}

/* Sends one request; returns the connection to read its answer from. */
function send_request(string $socket_path, string $script)
{
    $socket = @stream_socket_client("unix://$socket_path", $errno, $error, ANSWER_SECONDS);
    if ($socket === false) {
        fail("cannot connect to $socket_path: $error");
    }
    stream_set_timeout($socket, ANSWER_SECONDS);
    $params = name_value_pairs([
        'GATEWAY_INTERFACE' => 'CGI/1.1',
        'SERVER_SOFTWARE' => 'orvo-host-test',
        'SERVER_PROTOCOL' => 'HTTP/1.1',
        'SERVER_NAME' => 'localhost',
        'SERVER_PORT' => '80',
        'REMOTE_ADDR' => '127.0.0.1',
        'REQUEST_METHOD' => 'GET',
        'REQUEST_URI' => '/' . basename($script),
        'QUERY_STRING' => '',
        'DOCUMENT_ROOT' => dirname($script),
        'SCRIPT_NAME' => '/' . basename($script),
        'SCRIPT_FILENAME' => $script,
        'CONTENT_LENGTH' => '0',
    ]);
    fwrite($socket, record(FCGI_BEGIN_REQUEST, pack('nCx5', FCGI_RESPONDER, 0)) . record(FCGI_PARAMS, $params)
        . record(FCGI_PARAMS, '') . record(FCGI_STDIN, ''));
    return $socket;
}

/* Reads a request's answer and closes its connection; returns [stdout, stderr]. */
function read_answer($socket): array
{
    $out = ['', ''];
    while (true) {
        $header = unpack('Cversion/Ctype/nid/nlength/Cpadding', read_exactly($socket, 8));
        $content = read_exactly($socket, $header['length'] + $header['padding']);
        $content = substr($content, 0, $header['length']);
        if ($header['type'] === FCGI_STDOUT) {
            $out[0] .= $content;
        } elseif ($header['type'] === FCGI_STDERR) {
            $out[1] .= $content;
        } elseif ($header['type'] === FCGI_END_REQUEST) {
            fclose($socket);
            return $out;
        }
    }
}

function resident_kib(int $pid): int
{
    $status = @file_get_contents("/proc/$pid/status");
    if ($status === false || !preg_match('/^VmRSS:\s+(\d+) kB$/m', $status, $m)) {
        fail("cannot read the resident size of worker $pid");
    }
    return (int) $m[1];
}

if ($argc < 6) {
    fail('usage: fastcgi.php SOCKET SCRIPT EXPECTED_FILE WORKERS REQUESTS_PER_WORKER [RSS_TOLERANCE_KIB]');
}
[, $socket_path, $script, $expected_file, $workers, $per_worker] = $argv;
[$workers, $per_worker] = [(int) $workers, (int) $per_worker];
$tolerance = isset($argv[6]) ? (int) $argv[6] : null;
$expected = file_get_contents($expected_file);
$script = realpath($script) ?: fail("no script $script");

$served = [];
$rss = [];
$sent = 0;
$failed = 0;
$first_failure = '';
$start = microtime(true);
// The first request goes alone: its worker compiles the script into opcache, and the others then
// load it from there, as most workers of a site do. Then requests go in rounds of one a worker, all
// sent before any answer is read: each worker holds one connection at a time, so each takes one of
// a round. A pool that leaves one idle ends at the bound.
$answers = [send_request($socket_path, $script)];
while (count($served) < $workers || min($served) < $per_worker) {
    if ($answers === []) {
        if ($sent >= 3 * $workers * $per_worker || microtime(true) - $start > RUN_SECONDS) {
            fail("after $sent requests, the workers had served " . json_encode($served));
        }
        for ($i = 0; $i < $workers; $i++) {
            $answers[] = send_request($socket_path, $script);
        }
    }
    [$stdout, $stderr] = read_answer(array_shift($answers));
    $sent++;
    [$head, $body] = array_pad(explode("\r\n\r\n", $stdout, 2), 2, '');
    if (!preg_match('/^X-Orvo-Worker: (\d+)\r?$/mi', $head, $m)) {
        fail("request $sent: an answer without the worker's header:\n$stdout\n$stderr");
    }
    $pid = (int) $m[1];
    $served[$pid] = ($served[$pid] ?? 0) + 1;
    $problem = match (true) {
        (bool) preg_match('/^Status: (?!200)/mi', $head) => 'answers an error status',
        $body !== $expected => 'answers another body',
        $stderr !== '' => 'writes to stderr',
        default => null,
    };
    if ($problem !== null) {
        $failed++;
        $first_failure = $first_failure ?: "request $sent, worker $pid's request {$served[$pid]}, $problem:\n$stdout\n"
            . ($stderr !== '' ? "stderr: $stderr\n" : '');
    }
    if ($tolerance !== null && in_array($served[$pid], [FIRST_RSS_AT, $per_worker], true)) {
        $rss[$pid][$served[$pid]] = resident_kib($pid);
    }
}

$grown = false;
ksort($served);
foreach ($served as $pid => $count) {
    $line = "worker $pid: $count requests";
    if ($tolerance !== null) {
        $growth = $rss[$pid][$per_worker] - $rss[$pid][FIRST_RSS_AT];
        $line .= sprintf(', resident %d KiB after %d, %d KiB after %d (%+d KiB)', $rss[$pid][FIRST_RSS_AT],
            FIRST_RSS_AT, $rss[$pid][$per_worker], $per_worker, $growth);
        if ($growth > $tolerance) {
            $line .= ", more than $tolerance KiB";
            $grown = true;
        }
    }
    echo $line, "\n";
}
echo $first_failure;
printf("%d requests in %.1f s: %s\n", $sent, microtime(true) - $start,
    $failed > 0 ? "$failed failed" : ($grown ? 'resident size grew' : 'ok'));
exit($failed > 0 || $grown ? 1 : 0);
