--TEST--
scripts/setup.sh runs phpize without showing autoconf's obsolete-macro warnings, but shows its other messages, and all of them when it fails
--SKIPIF--
<?php
$root = dirname(__DIR__);
if (!is_file("$root/scripts/setup.sh")) {
    die('skip not a source checkout: scripts/ is not in the PECL package');
}
// The phpize of the PHP running the tests, which setup.sh takes when ORVO_PHP names that PHP.
$phpize = dirname(PHP_BINARY) . '/phpize' . substr(basename(PHP_BINARY), 3);
if (!is_executable($phpize)) {
    die("skip $phpize is not installed");
}
?>
--FILE--
<?php
declare(strict_types=1);

$setup = dirname(__DIR__) . '/scripts/setup.sh';

/* Runs a setup.sh function in $dir with $input on stdin: [exit status, stdout, stderr]. */
function setup_function(string $call, string $dir, string $input = ''): array
{
    global $setup;
    $proc = proc_open(['bash', '-c', '. "$0"; ' . $call, $setup], [0 => ['pipe', 'r'], 1 => ['pipe', 'w'], 2 => ['pipe', 'w']],
        $pipes, $dir, ['ORVO_PHP' => PHP_BINARY] + getenv());
    fwrite($pipes[0], $input);
    fclose($pipes[0]);
    $out = stream_get_contents($pipes[1]);
    $err = stream_get_contents($pipes[2]);
    return [proc_close($proc), $out, $err];
}

$messages = <<<'TEXT'
configure.ac:162: warning: The macro `AC_PROG_LIBTOOL' is obsolete.
configure.ac:162: You should run autoupdate.
build/libtool.m4:100: AC_PROG_LIBTOOL is expanded from...
configure.ac:162: the top level
configure.ac:40: warning: The macro `AC_TRY_COMPILE' is obsolete.
configure.ac:40: You should run autoupdate.
configure.ac:40: the top level
configure.ac:154: warning: The macro 'AC_PROG_LIBTOOL' is obsolete.
configure.ac:154: You should run autoupdate.
build/libtool.m4:100: AC_PROG_LIBTOOL is expanded from...
configure.ac:154: the top level
config.m4:5: warning: PKG_CHECK_MODULES is m4_require'd but not m4_defun'd
configure.ac:40: the top level
config.m4:9: error: possibly undefined macro: AC_MSG_EROR

TEXT;
[, $kept] = setup_function('orvo_autoconf_filter', sys_get_temp_dir(), $messages);
echo "filtered:\n$kept";

/* $call (orvo_phpize by default) in a new folder holding $config as config.m4 (none when null):
 * [status, stdout, stderr, configure made]. */
function phpize_with(?string $config, string $call = 'orvo_phpize'): array
{
    $dir = sys_get_temp_dir() . '/orvo-phpize-' . getmypid() . '-' . bin2hex(random_bytes(4));
    mkdir($dir);
    if ($config !== null) {
        file_put_contents("$dir/config.m4", $config);
    }
    [$status, $out, $err] = setup_function($call, $dir);
    $made = is_file("$dir/configure");
    exec('rm -rf ' . escapeshellarg($dir));
    return [$status, $out, $err, $made];
}

[$status, , $err, $made] = phpize_with(file_get_contents(dirname(__DIR__) . '/config.m4'));
echo "phpize of config.m4: exit $status, ", $err === '' ? 'nothing shown' : "shown:\n$err", ', ',
    $made ? 'configure made' : 'no configure', "\n";

/* The lines of $text, sorted: autoconf lists undefined macros in an order of its own each run. */
function sorted_lines(string $text): array
{
    $lines = explode("\n", $text);
    sort($lines);
    return $lines;
}

/* autoconf up to 2.71 only warns about the missing bracket; 2.72 fails, and then every line phpize
 * printed is shown (the obsolete-macro warnings too, where its build files have any). */
$broken = "PHP_ARG_ENABLE([orvo]\n";
[$status, , $err] = phpize_with($broken);
[$rawStatus, $rawOut, $rawErr] = phpize_with($broken, '"$ORVO_PHPIZE"');
$complaint = str_contains($err, 'warning: m4_append_uniq');
$shown = $status !== 0 ? sorted_lines($err) === sorted_lines($rawOut . $rawErr) : !str_contains($err, 'is obsolete');
echo "phpize of a config.m4 with a missing bracket: autoconf's complaint shown; all phpize printed if it failed, else no obsolete-macro warning: ",
    $complaint && $shown && $status === $rawStatus ? 'yes' : "no (exit $status, phpize's own $rawStatus)\n$err", "\n";

[$status, , $err] = phpize_with(null);
echo "phpize without config.m4: ", $status !== 0 ? 'fails' : 'succeeds', ', ',
    str_contains($err, 'Cannot find config.m4') ? 'shows why' : "shows: $err", "\n";
?>
--EXPECT--
filtered:
config.m4:5: warning: PKG_CHECK_MODULES is m4_require'd but not m4_defun'd
configure.ac:40: the top level
config.m4:9: error: possibly undefined macro: AC_MSG_EROR
phpize of config.m4: exit 0, nothing shown, configure made
phpize of a config.m4 with a missing bracket: autoconf's complaint shown; all phpize printed if it failed, else no obsolete-macro warning: yes
phpize without config.m4: fails, shows why
