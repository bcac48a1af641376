<?php

declare(strict_types=1);

/*
 * The fuzzer's driver (scripts/fuzz.sh starts it; it runs without the extension). Runs batches of
 * mutants, each in a fresh PHP process of scripts/fuzz/calls.php with the extension loaded, a few
 * at a time, until the time is up or a fixed range of mutants is done; then classifies each fault,
 * reduces the first of each class to the bytes that matter, and prints the faults by class.
 *
 *   php driver.php OUT-DIR SECONDS SEED-LIST
 *
 * Batch B holds mutants FIRST + B * BATCH onwards. Every ORVO_FUZZ_MEMCHECK-th batch (the last of
 * each group of that many) runs under valgrind memcheck, which stops at the first invalid read,
 * write or free, or use of uninitialised memory outside libxmp's own code. A fault is a signal, a
 * PHP fatal error (an uncaught error or exhausted memory), any other non-zero exit, a memcheck
 * error, or a mutant that runs over the time limit; the state file the batch writes names the
 * mutant, and the batch goes on from the next one in a new process.
 *
 * Environment: ORVO_SO and ORVO_PHP_BIN (set by fuzz.sh); ORVO_FUZZ_SEED (the run's seed: random
 * when unset), ORVO_FUZZ_FIRST (first mutant, 0), ORVO_FUZZ_COUNT (a fixed number of mutants
 * instead of a time-bound run: the run fails when SECONDS pass first), ORVO_FUZZ_JOBS (2),
 * ORVO_FUZZ_BATCH (mutants a batch, 400), ORVO_FUZZ_MEMCHECK (1 batch in N under memcheck, 25; 0
 * for none), ORVO_FUZZ_TIMEOUT (seconds a mutant may take, 30; 40 times that under memcheck),
 * ORVO_FUZZ_MEMORY (address space a process may take, in MiB, 3072), ORVO_FUZZ_REDUCE (faults a
 * class that are reduced, 1), ORVO_FUZZ_REDUCE_SECONDS (time a reduction may take, 120),
 * ORVO_FUZZ_CALLS (the batch script, scripts/fuzz/calls.php), ORVO_FUZZ_LIBXMP_SYMBOLS (a folder
 * holding a build with symbols of the same libxmp release, which the runs that classify and
 * reduce under memcheck load instead, so that its frames have names).
 *
 * OUT-DIR gets faults/N/ for each fault: mutant.bin, its seed.bin, reduced.bin, fault.txt (what,
 * where, which mutant of which seed file, how to reproduce), memcheck.log; and summary.txt. The
 * last line printed is "N mutants, N faults"; the exit status is 1 when there was a fault.
 */

require __DIR__ . '/mutate.php';
require __DIR__ . '/reduce.php';

[, $out, $seconds, $seedList] = $argv;
$seconds = (int) $seconds;
/** The integer setting $name of the environment, or $default where it is unset or empty. */
function setting(string $name, ?int $default): ?int
{
    $value = getenv($name);
    return $value === false || $value === '' ? $default : (int) $value;
}
$env = fn (string $name, int $default): int => setting($name, $default);
$runSeed = setting('ORVO_FUZZ_SEED', null) ?? random_int(1, 2147483647);
$first = $env('ORVO_FUZZ_FIRST', 0);
$count = setting('ORVO_FUZZ_COUNT', null);
$jobs = max(1, $env('ORVO_FUZZ_JOBS', 2));
$batch = max(1, $env('ORVO_FUZZ_BATCH', 400));
$memcheckEvery = $env('ORVO_FUZZ_MEMCHECK', 25);
$timeout = $env('ORVO_FUZZ_TIMEOUT', 30);
$memory = $env('ORVO_FUZZ_MEMORY', 3072);
$reducePerClass = $env('ORVO_FUZZ_REDUCE', 1);
$reduceSeconds = $env('ORVO_FUZZ_REDUCE_SECONDS', 120);
$symbols = (string) getenv('ORVO_FUZZ_LIBXMP_SYMBOLS');
$so = getenv('ORVO_SO') ?: exit("ORVO_SO is not set\n");
$php = getenv('ORVO_PHP_BIN') ?: 'php';
$seeds = file($seedList, FILE_IGNORE_NEW_LINES | FILE_SKIP_EMPTY_LINES);
$calls = getenv('ORVO_FUZZ_CALLS') ?: __DIR__ . '/calls.php';

@mkdir("$out/faults", 0777, true);
@mkdir("$out/tmp", 0777, true);
$scratchRoot = "$out/tmp";

/* Files that look like RAR or MO3 archives make libxmp run unrar or unmo3 from PATH when loaded by
 * path: fakes that do nothing come first on PATH. libxmp's temporary files go to a folder of the run. */
@mkdir("$out/bin");
foreach (['unrar', 'unmo3'] as $program) {
    file_put_contents("$out/bin/$program", "#!/bin/sh\nexit 1\n");
    chmod("$out/bin/$program", 0755);
}
$childEnv = getenv();
$childEnv['PATH'] = "$out/bin:" . ($childEnv['PATH'] ?? '/usr/bin:/bin');
$childEnv['TMPDIR'] = $scratchRoot;
$childEnv['LIBC_FATAL_STDERR_'] = '1';

/* Memcheck: libxmp's loaders use bytes they never wrote themselves (notes of valgrind-test.sh, not
 * faults): those uses, with libxmp's frame innermost, are suppressed. */
$suppressions = "$out/libxmp-uninitialised.supp";
$suppression = fn (string $kind, string $frames): string => "{\n   libxmp-own\n   Memcheck:$kind\n$frames}\n";
$kinds = ['Cond', 'Value1', 'Value2', 'Value4', 'Value8', 'Value16', 'Value32'];
file_put_contents($suppressions, implode('', array_map(fn ($kind) => $suppression($kind, "   obj:*libxmp.so*\n")
    // and libxmp's calls of the C library's string functions, which valgrind replaces
    . $suppression($kind, "   obj:*vgpreload_memcheck*\n   obj:*libxmp.so*\n"), $kinds)));
$valgrindHelp = (string) shell_exec('valgrind --help 2>/dev/null');
$valgrind = ['valgrind', '-q', '--vgdb=no', '--error-exitcode=99', '--exit-on-first-error=yes', '--num-callers=40',
    "--suppressions=$suppressions"];
// From valgrind 3.21, realloc(p, 0) is reported; libxmp's IMF loader does it, and the C library defines it.
if (str_contains($valgrindHelp, '--show-realloc-size-zero')) {
    $valgrind[] = '--show-realloc-size-zero=no';
}
$phpArgs = [$php, '-n', '-d', "extension=$so", '-d', 'memory_limit=512M', '-d', 'display_errors=stderr',
    '-d', 'log_errors=0', '-d', 'pcre.jit=0'];

/** The command of one run of calls.php, with the address space bounded. */
function command(array $calls, bool $memcheck, string $vgLog): array
{
    global $phpArgs, $valgrind, $memory;
    $run = $memcheck ? [...$valgrind, "--log-file=$vgLog", ...$phpArgs] : $phpArgs;
    // Memcheck keeps its own shadow of the address space: it gets twice the bound.
    $kib = $memory * 1024 * ($memcheck ? 2 : 1);
    return ['sh', '-c', "ulimit -v $kib && exec \"\$@\"", 'sh', ...$run, ...$calls];
}

/** Starts a run; the returned array follows it. */
function start(array $calls, bool $memcheck, string $tag, array $extra = [], array $moreEnv = []): array
{
    global $scratchRoot, $childEnv;
    $dir = "$scratchRoot/$tag";
    @mkdir($dir, 0777, true);
    foreach (glob("$dir/*") as $f) {
        @unlink($f);
    }
    $state = "$dir/state";
    $args = [$calls[0] ?? $GLOBALS['calls'], $state, $dir, ...array_slice($calls, 1)];
    $env = $childEnv;
    if ($memcheck) {
        $env['USE_ZEND_ALLOC'] = '0';
    }
    $env = $moreEnv + $env;
    $proc = proc_open(command($args, $memcheck, "$dir/memcheck.log"), [0 => ['file', '/dev/null', 'r'],
        1 => ['file', "$dir/stdout", 'w'], 2 => ['file', "$dir/stderr", 'w']], $pipes, null, $env);
    return ['proc' => $proc, 'dir' => $dir, 'state' => $state, 'memcheck' => $memcheck, 'seen' => '',
        'since' => microtime(true), 'started' => microtime(true)] + $extra;
}

/** Polls a run: null while it runs, else [how it ended, the index in the state file or null]. */
function poll(array &$run, int $limit): ?array
{
    $status = proc_get_status($run['proc']);
    $state = @file_get_contents($run['state']);
    if ($state !== $run['seen']) {
        $run['seen'] = $state;
        $run['since'] = microtime(true);
    }
    if ($status['running']) {
        if (microtime(true) - $run['since'] <= $limit) {
            return null;
        }
        proc_terminate($run['proc'], 9);
        while (proc_get_status($run['proc'])['running']) {
            usleep(10000);
        }
        proc_close($run['proc']);
        return [['kind' => 'hang', 'what' => "hang (a mutant ran over $limit s)"], index_of($run)];
    }
    proc_close($run['proc']);
    $run['seen'] = (string) @file_get_contents($run['state']);
    return [ending($run, $status), index_of($run)];
}

function index_of(array $run): ?int
{
    return preg_match('/^(\d+)\n/', (string) @file_get_contents($run['state']), $m) ? (int) $m[1] : null;
}

const SIGNALS = [4 => 'SIGILL', 6 => 'SIGABRT', 7 => 'SIGBUS', 8 => 'SIGFPE', 9 => 'SIGKILL', 11 => 'SIGSEGV'];

/** How a run ended: kind "ok", "signal", "memcheck", "fatal", "exit" or "harness", with a description. */
function ending(array $run, array $status): array
{
    $stderr = (string) @file_get_contents("$run[dir]/stderr");
    if ($status['signaled']) {
        $sig = SIGNALS[$status['termsig']] ?? "signal $status[termsig]";
        return ['kind' => 'signal', 'what' => $sig, 'signal' => $sig] + memcheck_frame($run);
    }
    $code = $status['exitcode'];
    if ($code === 0 && preg_match('/^(\d+) mutants$/m', (string) @file_get_contents("$run[dir]/stdout"))) {
        return ['kind' => 'ok'];
    }
    if ($code === 3) {
        return ['kind' => 'harness', 'what' => trim($stderr)];
    }
    if ($run['memcheck']) {
        $report = memcheck_frame($run);
        if (isset($report['signal'])) {
            return ['kind' => 'signal', 'what' => $report['signal']] + $report;
        }
        if ($code === 99 && isset($report['error'])) {
            return ['kind' => 'memcheck', 'what' => $report['error']] + $report;
        }
    }
    if (preg_match('/(?:PHP )?Fatal error: +(.*)/', $stderr, $m)) {
        // The message without the file and line, so that one class is one text.
        return ['kind' => 'fatal', 'what' => 'fatal error: ' . preg_replace('/ in \/\S+(?: on line \d+| at line \d+)?.*$/', '',
            preg_replace('/\d{4,}/', 'N', $m[1]))];
    }
    return ['kind' => 'exit', 'what' => "exit status $code: " . substr(trim($stderr), -300)];
}

/** From a memcheck log: the first error ("error", "frame", "call") or the signal that ended it. */
function memcheck_frame(array $run): array
{
    $log = (string) @file_get_contents("$run[dir]/memcheck.log");
    if ($log === '') {
        return [];
    }
    $lines = array_map(fn ($l) => preg_replace('/^==\d+== ?/', '', $l), explode("\n", $log));
    $result = [];
    $stack = [];
    foreach ($lines as $n => $line) {
        if (preg_match('/Process terminating with default action of signal \d+ \((\w+)\)/', $line, $m)) {
            $result['signal'] = $m[1];
            $stack = stack_after($lines, $n);
            break;
        }
        if (!isset($result['error']) && preg_match('/^(Invalid (?:read|write) of size \d+|Invalid free|Mismatched free|'
            . 'Source and destination overlap|Conditional jump or move depends on uninitialised value|Use of uninitialised '
            . 'value of size \d+|Syscall param .* uninitialised|Argument .* of function .* has a fishy)/', $line, $m)) {
            $result['error'] = $m[1];
            $stack = stack_after($lines, $n);
        }
    }
    if ($stack === []) {
        return $result;
    }
    $result['frame'] = $stack[0];
    foreach ($stack as $frame) {
        // A libxmp function by its name, not a libxmp type in another function's signature.
        if (preg_match('/^((?:lib)?xmp_\w+)(?: |\(|$)/', $frame, $m) && !isset($result['xmp'])) {
            $result['xmp'] = $m[1];
        }
        if (preg_match('/zif_(orvo_\w+)/', $frame, $m)) {
            $result['call'] = $m[1];
            break;
        }
    }
    return $result;
}

/** The frames of the stack that starts after line $n, as "function (file)". */
function stack_after(array $lines, int $n): array
{
    $stack = [];
    for ($i = $n + 1; $i < count($lines) && preg_match('/^ +(?:at|by) 0x[0-9A-F]+: (.*)$/', $lines[$i], $m); $i++) {
        $stack[] = $m[1];
    }
    return $stack;
}

/** A fault's class: what happened and where. */
function fault_class(array $e): string
{
    $where = isset($e['frame']) ? preg_replace('/^\?\?\? \(in (.*)\)$/', '??? in $1', $e['frame']) : null;
    return $e['what'] . ($where !== null ? " at $where" : '') . (isset($e['xmp']) ? " under $e[xmp]" : '')
        . (isset($e['call']) ? " in $e[call]" : '');
}

/* The run. */
$end = $count === null ? PHP_INT_MAX : $first + $count;
$startTime = microtime(true);
$deadline = $startTime + $seconds;
$nextBatch = 0;
$pending = [];      // continuations of batches a fault cut short: [batch, from]
$running = [];
$mutants = 0;
$faults = [];
$harness = null;
$timeUp = false;
printf("fuzz: run seed %d, %d seed files, mutants %s, %d jobs, %d a batch, memcheck 1 batch in %s, %s\n", $runSeed,
    count($seeds), $count === null ? "from $first for $seconds s" : "$first to " . ($end - 1), $jobs, $batch,
    $memcheckEvery ?: 'none', $so);

while (true) {
    while (count($running) < $jobs && $harness === null) {
        if (microtime(true) >= $deadline) {
            $timeUp = true;
            break;
        }
        if ($pending !== []) {
            [$b, $from] = array_shift($pending);
        } else {
            $b = $nextBatch;
            $from = $first + $b * $batch;
            if ($from >= $end) {
                break;
            }
            $nextBatch++;
        }
        $to = min($first + ($b + 1) * $batch, $end);
        $memcheck = $memcheckEvery > 0 && $b % $memcheckEvery === $memcheckEvery - 1;
        $running[] = start([$calls, (string) $runSeed, (string) $from, (string) $to, $seedList], $memcheck,
            'job' . count($running) . "-$b-$from", ['batch' => $b, 'from' => $from, 'to' => $to]);
    }
    if ($running === []) {
        break;
    }
    usleep(20000);
    foreach ($running as $k => &$run) {
        $result = poll($run, $run['memcheck'] ? $timeout * 40 : $timeout);
        if ($result === null) {
            continue;
        }
        [$e, $index] = $result;
        if ($e['kind'] === 'ok') {
            $mutants += $run['to'] - $run['from'];
        } elseif ($e['kind'] === 'harness') {
            $harness = $e['what'];
        } else {
            $index ??= $run['from'];
            $mutants += $index - $run['from'] + 1;
            $file = $seeds[$index % count($seeds)];
            $faults[] = $e + ['index' => $index, 'from' => $run['from'], 'seed_file' => $file,
                'memcheck_batch' => $run['memcheck'],
                'stderr' => substr((string) @file_get_contents("$run[dir]/stderr"), -2000),
                'log' => (string) @file_get_contents("$run[dir]/memcheck.log")];
            printf("fault at mutant %d (%s): %s\n", $index, basename($file), fault_class($e));
            if ($index + 1 < $run['to']) {
                $pending[] = [$run['batch'], $index + 1];
            }
        }
        unset($running[$k]);
    }
    unset($run);
}
$elapsed = microtime(true) - $startTime;
if ($harness !== null) {
    echo "the harness failed: $harness\n";
    exit(2);
}
printf("fuzz: %d mutants in %.0f s (%.0f a second)\n", $mutants, $elapsed, $mutants / max($elapsed, 0.001));

/* Each fault alone, in a fresh process: natively, then under memcheck for its frame, and the first
 * of each class reduced. */
/** Runs calls.php on one file (natively or under memcheck) and says how it ended. */
function run_file(string $path, bool $memcheck, string $tag): array
{
    return run_files([[['-', $path], $memcheck, $tag]])[0];
}

/** Whether two endings are the same fault: the same kind and signal, the same memcheck error and frame. */
function same_fault(array $a, array $b): bool
{
    return $a['kind'] === $b['kind'] && $a['what'] === $b['what'] && ($a['frame'] ?? null) === ($b['frame'] ?? null);
}


/** Runs calls.php on each of [arguments after the state file and scratch folder, memcheck, tag],
 * $jobs at a time; the endings in the same order, each with the index its state file last named.
 * The memcheck runs take the libxmp of ORVO_FUZZ_LIBXMP_SYMBOLS, where given. */
function run_files(array $list): array
{
    global $timeout, $jobs, $symbols;
    $results = [];
    $running = [];
    $next = 0;
    while ($next < count($list) || $running !== []) {
        while (count($running) < $jobs && $next < count($list)) {
            [$args, $memcheck, $tag] = $list[$next];
            $running[$next++] = start([$GLOBALS['calls'], ...$args], $memcheck, $tag, [],
                $memcheck && $symbols !== '' ? ['LD_LIBRARY_PATH' => $symbols] : []);
        }
        usleep(10000);
        foreach ($running as $k => &$run) {
            if (($result = poll($run, $run['memcheck'] ? $timeout * 40 : $timeout)) !== null) {
                $results[$k] = $result[0] + ['index' => $result[1]];
                unset($running[$k]);
            }
        }
        unset($run);
    }
    ksort($results);
    return $results;
}

$alone = [];
foreach ($faults as $n => &$f) {
    $f['dir'] = sprintf('%s/faults/%03d', $out, $n + 1);
    @mkdir($f['dir'], 0777, true);
    $f['seed'] = file_get_contents($f['seed_file']);
    [$f['bytes'], $f['done']] = orvo_fuzz_mutant($f['seed'], $runSeed, $f['index']);
    file_put_contents("$f[dir]/mutant.bin", $f['bytes']);
    file_put_contents("$f[dir]/seed.bin", $f['seed']);
    if ($f['kind'] !== 'hang') {
        $alone[] = [['-', "$f[dir]/mutant.bin"], false, "alone-$n"];
        $alone[] = [['-', "$f[dir]/mutant.bin"], true, "alone-memcheck-$n"];
    }
}
unset($f);
// Alone: the fault again natively, else under memcheck; the memcheck run also names the frame.
// A fault that shows in neither (one that hangs on the heap's layout) runs again under memcheck
// after the mutants its batch ran before it.
$endings = array_chunk(run_files($alone), 2);
$again = [];
$pairs = [];
foreach ($faults as $n => $f) {
    $pairs[$n] = $f['kind'] === 'hang' ? [$f, []] : array_shift($endings);
    if ($f['kind'] !== 'hang' && $pairs[$n][0]['kind'] === 'ok' && $pairs[$n][1]['kind'] === 'ok') {
        $again[$n] = [[(string) $runSeed, (string) $f['from'], (string) ($f['index'] + 1), $seedList], true,
            "batch-memcheck-$n"];
    }
}
$batchEndings = array_combine(array_keys($again), run_files(array_values($again)) ?: []);
$classes = [];
foreach ($faults as $n => $f) {
    [$dir, $seed, $bytes, $done] = [$f['dir'], $f['seed'], $f['bytes'], $f['done']];
    [$alone, $checked] = $pairs[$n];
    $log = (string) @file_get_contents("$scratchRoot/alone-memcheck-$n/memcheck.log");
    $inBatch = $batchEndings[$n] ?? null;
    if ($inBatch !== null && $inBatch['kind'] !== 'ok' && $inBatch['index'] === $f['index']) {
        $checked = $inBatch;
        $log = (string) @file_get_contents("$scratchRoot/batch-memcheck-$n/memcheck.log");
    }
    // The frame of the run that showed the same fault under memcheck, with the library's symbols
    // where it had them.
    if (isset($checked['frame']) && (!isset($f['frame']) || $checked['what'] === $f['what'])) {
        $f = array_intersect_key($checked, array_flip(['frame', 'xmp', 'call'])) + $f;
        $f['memcheck_alone'] = $checked['what'];
    }
    $class = fault_class($f);
    $classes[$class][] = $n + 1;
    $reproduced = $alone['kind'] !== 'ok' ? 'natively' : ($checked !== [] && $checked['kind'] !== 'ok'
        ? ($inBatch !== null ? 'under memcheck, after the mutants its batch ran before it' : 'under memcheck') : 'no');
    $note = '';
    if (count($classes[$class]) <= $reducePerClass && ($reproduced === 'natively' || $reproduced === 'under memcheck')
        && $f['kind'] !== 'hang') {
        $memcheck = $reproduced === 'under memcheck';
        $target = $memcheck ? $checked : $alone;
        $tries = 0;
        $keeps = function (string $candidate) use ($dir, $memcheck, $target, $n, &$tries): bool {
            $tries++;
            file_put_contents("$dir/candidate.bin", $candidate);
            return same_fault(run_file("$dir/candidate.bin", $memcheck, "reduce-$n"), $target);
        };
        $reduced = reduce($seed, $bytes, $keeps, microtime(true) + $GLOBALS['reduceSeconds']);
        @unlink("$dir/candidate.bin");
        file_put_contents("$dir/reduced.bin", $reduced);
        $differ = count(differing($seed, $reduced));
        $note = sprintf("reduced: %d bytes (the mutant %d, the seed %d), %d differing from the seed, in %d runs%s\n",
            strlen($reduced), strlen($bytes), strlen($seed), $differ, $tries, $memcheck ? ' under memcheck' : '');
    }
    file_put_contents("$dir/memcheck.log", $f['log'] !== '' ? $f['log'] : $log);
    file_put_contents("$dir/fault.txt", "class: $class\nmutant: $f[index] of run seed $runSeed\nseed file: $f[seed_file]\n"
        . 'mutations: ' . implode(' ', $done) . "\n" . ($f['memcheck_batch'] ? "found in a memcheck batch\n" : '')
        . "reproduced alone: $reproduced\n$note"
        . "write it again: php scripts/fuzz/mutate.php seed.bin $runSeed $f[index] > mutant.bin\n"
        . "run it: $GLOBALS[php] -n -d extension=$GLOBALS[so] scripts/fuzz/calls.php STATE-FILE SCRATCH-DIR - mutant.bin\n"
        . "run it after the mutants its process ran first: ... calls.php STATE-FILE SCRATCH-DIR $runSeed $f[from] "
        . ($f['index'] + 1) . " $GLOBALS[seedList]\n"
        . "stderr:\n$f[stderr]\n");
}

$summary = "run seed $runSeed, " . count($seeds) . " seed files, $mutants mutants, " . count($faults) . " faults\n";
foreach ($classes as $class => $ns) {
    $summary .= sprintf("%4d  %s (faults/%03d)\n", count($ns), $class, $ns[0]);
}
file_put_contents("$out/summary.txt", $summary);
if ($faults !== []) {
    $kept = getenv('ORVO_FUZZ_OUT') ? "saved in $out/faults" : 'set ORVO_FUZZ_OUT to keep them';
    echo "faults by class ($kept):\n";
    foreach ($classes as $class => $ns) {
        printf("%6d  %s\n", count($ns), $class);
    }
}
$incomplete = $count !== null && $timeUp && $mutants < $count;
if ($incomplete) {
    echo "the fixed range of $count mutants did not finish in $seconds s\n";
}
echo "$mutants mutants, " . count($faults) . " faults\n";
exit($faults !== [] || $incomplete ? 1 : 0);
