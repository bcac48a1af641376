--TEST--
orvo.memory_limit: its default and values, loads refused before libxmp allocates or as it allocates, contexts, players and second mixers counted, every byte given back on release, reload and free
--EXTENSIONS--
orvo
--INI--
memory_limit=96M
--FILE--
<?php
require __DIR__ . '/bombs/generate.php';

function in_use(): int
{
    ob_start();
    (new ReflectionExtension('orvo'))->info();
    preg_match('/^libxmp memory in use \(bytes\) => (\d+)$/m', ob_get_clean(), $m);
    return (int) $m[1];
}

/* Loads with $load, giving the code and the warnings it raised. */
function load(callable $load): string
{
    $warnings = [];
    set_error_handler(function (int $no, string $msg) use (&$warnings) {
        $warnings[] = preg_replace('/\d+/', 'N', $msg);
        return true;
    });
    $rc = $load();
    restore_error_handler();
    return ($rc === -ORVO_ERROR_SYSTEM ? '-ORVO_ERROR_SYSTEM' : (string) $rc)
        . ($warnings ? ', ' . count($warnings) . ' warning: ' . $warnings[0] : '');
}

echo "default: ", ini_get('orvo.memory_limit'), "\n";
foreach (['64M', '-1', '1048576', 'lots', '-2'] as $value) {
    echo "ini_set($value): ", var_export(ini_set('orvo.memory_limit', $value) !== false, true),
        ", now ", ini_get('orvo.memory_limit'), "\n";
}

$bombs = bombs(__DIR__ . '/fixtures');
$dir = sys_get_temp_dir() . '/orvo-memory-' . getmypid();
@mkdir($dir);
foreach (['it-sample.it', 'xm-patterns.xm'] as $name) {
    file_put_contents("$dir/$name", $bombs[$name]());
}

// Contexts count from their creation: nothing but them is held once modules are released.
$none = in_use();
$h = orvo_create_context();
$context = in_use() - $none;
echo "a context holds: ", var_export($context > 0, true), "\n";

// A 131 MB sample in an 8 MB file, refused by path and from memory from its header alone.
ini_set('orvo.memory_limit', '64M');
echo "it-sample.it by path: ", load(fn () => orvo_load_module($h, "$dir/it-sample.it")), "\n";
echo "it-sample.it from memory: ", load(fn () => orvo_load_module_from_memory($h, file_get_contents("$dir/it-sample.it"))), "\n";
echo "in use: the context alone: ", var_export(in_use() === $none + $context, true), "\n";

// 33 MB of empty patterns in a 3 KB file: one fits in 40M, a second does not until the first goes.
ini_set('orvo.memory_limit', '40M');
$image = file_get_contents("$dir/xm-patterns.xm");
$a = orvo_create_context();
$without_b = in_use();
$b = orvo_create_context();
$contexts = in_use();
echo "xm-patterns.xm, first: ", load(fn () => orvo_load_module_from_memory($a, $image)), "\n";
$share = in_use() - $contexts;
echo "  in use: over 32 MiB: ", var_export($share > 32 << 20 && $share < 40 << 20, true), "\n";
echo "  second: ", load(fn () => orvo_load_module($b, "$dir/xm-patterns.xm")), "\n";
echo "  the first loaded again in its place: ", load(fn () => orvo_load_module_from_memory($a, $image)),
    ", in use unchanged: ", var_export(in_use() - $contexts === $share, true), "\n";
orvo_release_module($a);
echo "  released: all given back: ", var_export(in_use() === $contexts, true),
    "; second: ", load(fn () => orvo_load_module_from_memory($b, $image)),
    ", the same bytes: ", var_export(in_use() - $contexts === $share, true), "\n";
orvo_free_context($b);
echo "  freed: its module and context given back: ", var_export(in_use() === $without_b, true), "\n";
orvo_load_module_from_memory($a, $image);
unset($a);
echo "  handle dropped: ", var_export(in_use() === $none + $context, true), "\n";

// keymap.it declares only its samples: the rest is refused as libxmp allocates it. The smallest
// limit it loads in (its peak, which may pass what it keeps) is found by halving; one byte less fails with libxmp's allocation refused,
// and nothing of the refused load is kept.
ini_set('orvo.memory_limit', '-1');
orvo_load_module($h, __DIR__ . '/fixtures/keymap.it');
$keymap = in_use();
orvo_release_module($h);
[$low, $high] = [$none + $context, 8 << 20];
while ($high - $low > 1) {
    $mid = intdiv($low + $high, 2);
    ini_set('orvo.memory_limit', (string) $mid);
    @orvo_load_module($h, __DIR__ . '/fixtures/keymap.it') === 0 ? $high = $mid : $low = $mid;
    orvo_release_module($h);
}
echo "keymap.it: needs at least what it holds once loaded: ", var_export($high >= $keymap, true), "\n";
ini_set('orvo.memory_limit', (string) ($high - 1));
echo "  one byte short: ", load(fn () => orvo_load_module($h, __DIR__ . '/fixtures/keymap.it')),
    "; loaded: ", var_export(orvo_get_module_info($h) !== false, true), ", nothing kept: ",
    var_export(in_use() === $none + $context, true), "\n";
ini_set('orvo.memory_limit', (string) $high);
echo "  exactly: ", load(fn () => orvo_load_module($h, __DIR__ . '/fixtures/keymap.it')),
    ", the same bytes: ", var_export(in_use() === $keymap, true), "\n";

// The player, the second mixer and contexts count too, each refused with its own warning.
ini_set('orvo.memory_limit', (string) in_use());
echo "orvo_start_player: ", load(fn () => orvo_start_player($h, 44100, 0)), "\n";
echo "orvo_start_smix: ", load(fn () => orvo_start_smix($h, 2, 64)), "\n";
echo "orvo_create_context: ", load(fn () => orvo_create_context() === false ? 'false' : 'a handle'), "\n";
ini_set('orvo.memory_limit', '-1');
echo "  without the limit: ", orvo_start_smix($h, 2, 64), ' ', orvo_start_player($h, 44100, 0), "\n";
$playing = in_use();
for ($i = 0; $i < 100; $i++) {
    orvo_play_frame($h);
}
echo "  rendering allocates nothing: ", var_export(in_use() === $playing, true), "\n";
orvo_end_player($h);
orvo_end_smix($h);
orvo_release_module($h);
echo "  ended and released: ", var_export(in_use() === $none + $context, true), "\n";

// What the headers declare is what libxmp allocates at least, their samples included: a module
// that fits is never refused from its headers. With a limit of one byte the first refusal gives
// what was declared. The S3M holds one 16-bit stereo sample of 1000 frames (one channel of it
// before 4.6.0, which loads no stereo samples).
function s3m_image(): string
{
    $head = str_pad('orvo s3m', 28, "\0") . "\x1a\x10\0\0" . pack('vvvvvv', 2, 1, 1, 0, 0x1320, 2) . 'SCRM'
        . "\x40\x06\x7d\xb0\x10\xfc" . str_repeat("\0", 10) . "\x00\x01\x02\x03" . str_repeat("\xff", 28)
        . "\x00\xff" . pack('vv', 0x70 >> 4, 0);     // orders; parapointers of the sample and the pattern
    $sample = "\x01" . str_repeat("\0", 13) . pack('v', 0xc0 >> 4) . pack('VVV', 1000, 0, 0) . "\x40\0\0\x06"
        . pack('V', 8363) . str_repeat("\0", 12) . str_pad('16-bit stereo', 28, "\0") . 'SCRS';
    return str_pad($head, 0x70, "\0") . $sample . noise(3, 4000);
}
file_put_contents("$dir/stereo.s3m", s3m_image());
foreach (['basic.mod', 'demo.mod', 'envelopes.xm', 'keymap.it', 'pingpong.it', 'stereo.s3m'] as $name) {
    $path = is_file("$dir/$name") ? "$dir/$name" : __DIR__ . "/fixtures/$name";
    ini_set('orvo.memory_limit', '-1');
    $rc = orvo_load_module($h, $path);
    $measured = in_use() - $none - $context;
    $samples = array_sum(array_map(fn ($s) => strlen($s['data']), orvo_get_module_data($h)['mod']['xxs']));
    ini_set('orvo.memory_limit', '1');
    @orvo_load_module($h, $path);
    preg_match('/needs (\d+) bytes/', error_get_last()['message'], $m);
    printf("%s: load %d, declared at least the %s sample bytes and at most what libxmp allocates: %s\n", $name, $rc,
        $samples > 0 ? 'exported' : 'no', var_export($m[1] >= $samples && $m[1] <= $measured, true));
}
orvo_free_context($h);

array_map('unlink', glob("$dir/*"));
rmdir($dir);
?>
--EXPECT--
default: 96M
ini_set(64M): true, now 64M
ini_set(-1): true, now -1
ini_set(1048576): true, now 1048576
ini_set(lots): false, now 1048576
ini_set(-2): false, now 1048576
a context holds: true
it-sample.it by path: -ORVO_ERROR_SYSTEM, 1 warning: orvo_load_module(): The module needs N bytes of libxmp memory, but orvo.memory_limit leaves N
it-sample.it from memory: -ORVO_ERROR_SYSTEM, 1 warning: orvo_load_module_from_memory(): The module needs N bytes of libxmp memory, but orvo.memory_limit leaves N
in use: the context alone: true
xm-patterns.xm, first: 0
  in use: over 32 MiB: true
  second: -ORVO_ERROR_SYSTEM, 1 warning: orvo_load_module(): The module needs N bytes of libxmp memory, but orvo.memory_limit leaves N
  the first loaded again in its place: 0, in use unchanged: true
  released: all given back: true; second: 0, the same bytes: true
  freed: its module and context given back: true
  handle dropped: true
keymap.it: needs at least what it holds once loaded: true
  one byte short: -ORVO_ERROR_SYSTEM, 1 warning: orvo_load_module(): The module needs at least N bytes of libxmp memory, but orvo.memory_limit leaves N; loaded: false, nothing kept: true
  exactly: 0, the same bytes: true
orvo_start_player: -ORVO_ERROR_SYSTEM, 1 warning: orvo_start_player(): The player needs at least N bytes of libxmp memory, but orvo.memory_limit leaves N
orvo_start_smix: -ORVO_ERROR_SYSTEM, 1 warning: orvo_start_smix(): The second mixer needs at least N bytes of libxmp memory, but orvo.memory_limit leaves N
orvo_create_context: false, 1 warning: orvo_create_context(): The context needs at least N bytes of libxmp memory, but orvo.memory_limit leaves N
  without the limit: 0 0
  rendering allocates nothing: true
  ended and released: true
basic.mod: load 0, declared at least the exported sample bytes and at most what libxmp allocates: true
demo.mod: load 0, declared at least the exported sample bytes and at most what libxmp allocates: true
envelopes.xm: load 0, declared at least the exported sample bytes and at most what libxmp allocates: true
keymap.it: load 0, declared at least the exported sample bytes and at most what libxmp allocates: true
pingpong.it: load 0, declared at least the exported sample bytes and at most what libxmp allocates: true
stereo.s3m: load 0, declared at least the exported sample bytes and at most what libxmp allocates: true
