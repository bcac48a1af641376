--TEST--
Fuzz: seeded random calls of every function the extension has, with edge values, bad strings and paths, random events and corrupted modules, in every player state and over several handles
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
require __DIR__ . '/stub.inc';

/*
 * Each seed drives a fixed sequence of calls. ORVO_FUZZ_CALLS sets the calls per seed; the default
 * is smaller when PHP's allocator is off (USE_ZEND_ALLOC=0, as under valgrind) or ORVO_VALGRIND is
 * set, where every call is some 30 times slower. ORVO_FUZZ_SEEDS (comma-separated) replaces the seeds.
 * The engine's argument errors (TypeError, ValueError, ArgumentCountError) are expected and
 * counted; any other Throwable is a failure. Warnings (an object as an event value) are silenced.
 * Every player flag is used, the Amiga (A500) mixer's and the loop-bug emulation's included.
 */
$slow = getenv('USE_ZEND_ALLOC') === '0' || getenv('ORVO_VALGRIND') !== false;
$calls = (int) (getenv('ORVO_FUZZ_CALLS') ?: ($slow ? 400 : 5000));
$seeds = getenv('ORVO_FUZZ_SEEDS') ? array_map('intval', explode(',', getenv('ORVO_FUZZ_SEEDS')))
    : [1, 7, 4242, 20261222];

const INTS = [-2147483648, -2147483647, -65536, -256, -129, -1, 0, 1, 2, 3, 4, 7, 15, 16, 31, 60, 63, 64, 65, 120, 121,
    127, 128, 129, 254, 255, 256, 257, 1024, 1025, 44100, 49170, 65535, 2147483646, 2147483647];

function pick(array $a)
{
    return $a[mt_rand(0, count($a) - 1)];
}

function chance(int $percent): bool
{
    return mt_rand(1, 100) <= $percent;
}

/** An int argument: mostly edge values, sometimes any C int, rarely one outside C int range. */
function any_int(): int
{
    $r = mt_rand(1, 100);
    if ($r <= 70) {
        return pick(INTS);
    }
    if ($r <= 95) {
        return mt_rand(-2147483648, 2147483647);
    }
    return pick([PHP_INT_MIN, PHP_INT_MAX, 2147483648, -2147483649]);
}

/** A small non-negative int, for arguments whose useful range is small. */
function small_int(int $max): int
{
    return chance(80) ? mt_rand(0, $max) : any_int();
}

/** A fixture's image, truncated and/or with bytes or bits changed. */
function corrupted(array $images): string
{
    $image = pick($images);
    if (chance(50)) {
        $image = substr($image, 0, mt_rand(0, strlen($image)));
    }
    if ($image !== '' && chance(70)) {
        for ($n = mt_rand(1, 24); $n > 0; $n--) {
            $at = mt_rand(0, strlen($image) - 1);
            $image[$at] = chance(50) ? chr(ord($image[$at]) ^ (1 << mt_rand(0, 7))) : chr(mt_rand(0, 255));
        }
    }
    return $image;
}

function event_array(): array
{
    $e = [];
    foreach (stub_keys('orvo_get_frame_info', 'channel_info', 'event') as $key) {
        if (chance(60)) {
            $e[$key] = chance(70) ? mt_rand(0, 255) : pick([any_int(), '12', 'x', '', 1.5, -1e30, NAN, INF, null, true,
                new stdClass(), [1], 0x1ff]);
        }
    }
    if (chance(10)) {
        $e[pick(['bogus', 0, 7, 'NOTE'])] = mt_rand(0, 255);
    }
    return $e;
}

$images = array_map(fn ($f) => file_get_contents(fixture($f)), ['basic.mod', 'demo.mod', 'envelopes.xm', 'keymap.it',
    'empty.xm']);
$images[] = marker_s3m([254, 254, 0, 255]);
$images[] = marker_s3m([0, 254, 1, 254, 254, 0, 255]);
$images[] = marker_s3m([0, 255], false);
$images[] = rowdelay_it();
$huge = str_repeat("\x55\xaa orvo \0", 1 << 17);
$fifo = scratch_fifo();
$paths = [fixture('basic.mod'), fixture('demo.mod'), fixture('envelopes.xm'), fixture('keymap.it'), fixture('empty.xm'),
    fixture('beep8.wav'), fixture('beep16.wav'), $fifo, scratch_dir(), scratch_dir() . '/missing', __DIR__, '',
    scratch_file('tiny.mod', 'tiny'), scratch_file('bits1.wav', wav(str_repeat("\x80", 64), bits: 1)),
    scratch_file('minus4.wav', wav(str_repeat("\x80", 64), size: 0xfffffffc)),
    scratch_file('stereo.wav', wav(str_repeat("\x80", 64), channels: 2)), scratch_file('it.it', rowdelay_it()),
    scratch_file('s3m.s3m', marker_s3m([254, 0, 255]))];

function any_path(array $paths, array $images): string
{
    $r = mt_rand(1, 100);
    if ($r <= 80) {
        return pick($paths);
    }
    if ($r <= 95) {
        return scratch_file('corrupt', corrupted($images));
    }
    return "with\0zero";
}

function any_string(array $images, string $huge): string
{
    $r = mt_rand(1, 100);
    if ($r <= 50) {
        return corrupted($images);
    }
    if ($r <= 70) {
        return pick($images);
    }
    if ($r <= 80) {
        return '';
    }
    if ($r <= 85) {
        return $huge;
    }
    return str_repeat("\0", mt_rand(1, 400)) . "M.K.\0x";
}

/* The handles of the current seed: live ones, and freed ones kept to be passed again. */
$pool = new stdClass();
$stream = fopen('php://memory', 'r');

/** Some handle: a live one mostly, else a freed one, another kind of resource, or no resource. */
function h()
{
    global $pool, $stream;
    $r = mt_rand(1, 100);
    if ($pool->live && $r <= 90) {
        return pick($pool->live);
    }
    if ($pool->dead && $r <= 96) {
        return pick($pool->dead);
    }
    return pick([$stream, 0, null, 'orvo', []]);
}

function path(): string
{
    global $paths, $images;
    return any_path($paths, $images);
}

/* An argument for parameter $name of $function: from the values useful to it where they are known
 * (by function and parameter, else by parameter), else any value of its type; a parameter without
 * a type takes a handle. */
function argument(string $function, string $name, string $type): mixed
{
    global $images, $huge;
    return match ("$function $name") {
        'orvo_smix_load_sample path' => chance(60) ? pick([fixture('beep8.wav'), fixture('beep16.wav')]) : path(),
        'orvo_smix_play_sample ins', 'orvo_smix_play_instrument chn', 'orvo_smix_play_sample chn',
        'orvo_smix_channel_pan chn', 'orvo_smix_load_sample num', 'orvo_smix_release_sample num' => small_int(4),
        default => match ($name) {
            'path' => path(),
            'rate' => chance(80) ? pick([8000, 22050, 44100, 48000]) : any_int(),
            'format' => chance(80) ? mt_rand(0, 7) : any_int(),
            'pos', 'nch', 'nsmp' => small_int(8),
            'time' => chance(70) ? mt_rand(0, 40000) : any_int(),
            'chn', 'vol' => small_int(64),
            'status' => small_int(2) - 1,
            'param' => small_int(14),
            'val' => chance(50) ? small_int(12) : any_int(),
            'ins' => small_int(32),
            'note' => chance(70) ? small_int(130) : any_int(),
            'pan' => small_int(256),
            'size' => chance(90) ? small_int(16384) : any_int(),
            'event' => chance(97) ? event_array() : pick([1, 'x', null]),
            // A nullable or union type: its first member.
            default => match (ltrim(explode('|', $type)[0], '?')) {
                'int' => any_int(),
                'string' => any_string($images, $huge),
                'bool' => chance(50),
                'float' => pick([0.0, 0.5, 1.0, 2.0, -1.0, 1e-300, 1e300, NAN, INF, -INF]),
                'array' => event_array(),
                default => h(),
            },
        },
    };
}

/* One call of $fn with an argument for each parameter, an optional one now and then left out, and
 * rarely one too few. A handle the call frees joins the freed ones; a new context joins the pool. */
function call_any(ReflectionFunction $fn): void
{
    global $pool;
    $args = [];
    foreach ($fn->getParameters() as $p) {
        if ($p->isOptional() && chance(30)) {
            break;
        }
        $args[] = argument($fn->getName(), $p->getName(), (string) $p->getType());
    }
    if ($args !== [] && $fn->getNumberOfRequiredParameters() > 0 && chance(1)) {
        array_pop($args);
    }
    try {
        $result = $fn->invokeArgs($args);
    } finally {
        foreach ($args as $arg) {
            if (in_array($arg, $pool->live, true) && get_resource_type($arg) === 'Unknown') {
                $pool->live = array_values(array_filter($pool->live, fn ($x) => $x !== $arg));
                $pool->dead[] = $arg;
            }
        }
    }
    if (is_resource($result) && get_resource_type($result) === 'orvo context' && count($pool->live) < 8) {
        $pool->live[] = $result;
    }
}

/* Every function the extension has, weighted; the state changers weigh most, so that players spend
 * time playing. The other operations keep the pool of handles going. */
const WEIGHTS = ['orvo_play_frame' => 40, 'orvo_inject_event' => 12, 'orvo_load_module_from_memory' => 8,
    'orvo_start_player' => 8, 'orvo_set_player' => 6, 'orvo_get_frame_info' => 6, 'orvo_start_smix' => 6,
    'orvo_smix_play_instrument' => 6, 'orvo_smix_play_sample' => 6, 'orvo_smix_load_sample' => 5,
    'orvo_load_module' => 4, 'orvo_get_format_list' => 1, 'orvo_stop_module' => 1, 'orvo_set_instrument_path' => 1];
$ops = [];
foreach ((new ReflectionExtension('orvo'))->getFunctions() as $name => $fn) {
    $ops[$name] = [WEIGHTS[$name] ?? 3, fn () => call_any($fn)];
}
$ops += [
    // The last reference goes: the resource's destructor tears the player down in whatever state.
    'drop_handle' => [2, function () use ($pool) {
        if (count($pool->live) > 1) {
            array_splice($pool->live, mt_rand(0, count($pool->live) - 1), 1);
        }
    }],
    // A live handle back to playing a fixture, now and then with the second mixer and a sample.
    'revive' => [12, function () use ($pool) {
        $h = pick($pool->live);
        orvo_load_module($h, fixture(pick(['basic.mod', 'demo.mod', 'envelopes.xm', 'keymap.it', 'empty.xm'])));
        if (chance(50)) {
            orvo_end_smix($h);
            orvo_start_smix($h, mt_rand(1, 4), mt_rand(1, 4));
            orvo_smix_load_sample($h, mt_rand(0, 3), fixture(pick(['beep8.wav', 'beep16.wav'])));
        }
        orvo_start_player($h, pick([8000, 22050, 44100, 48000]), mt_rand(0, 7));
    }],
];
$table = [];
foreach ($ops as $name => [$weight, $call]) {
    array_push($table, ...array_fill(0, $weight, $name));
}

$expected = ['TypeError' => 0, 'ValueError' => 0, 'ArgumentCountError' => 0];
$failures = [];
set_error_handler(fn (): bool => true);

foreach ($seeds as $seed) {
    mt_srand($seed);
    // One handle in each state to begin with: fresh, loaded, playing, mixer started (loaded, and
    // playing with a sample in), mixer ended, player ended; and a freed one.
    $ended = mixer('empty.xm', 1, 1, false);
    orvo_end_smix($ended);
    $stopped = player('keymap.it');
    orvo_end_player($stopped);
    $freed = orvo_create_context();
    orvo_free_context($freed);
    $pool->live = [orvo_create_context(), player('basic.mod', false), player('envelopes.xm'),
        mixer('keymap.it', 2, 4, false, [0]), mixer('demo.mod', 4, 2, true, [1]), $ended, $stopped];
    $pool->dead = [$freed];
    unset($ended, $stopped, $freed);

    for ($step = 0; $step < $calls; $step++) {
        $name = pick($table);
        try {
            $ops[$name][1]();
        } catch (TypeError | ValueError | ArgumentCountError $e) {
            $expected[get_class($e)]++;
        } catch (Throwable $e) {
            $failures[] = "seed $seed call $step $name: " . get_class($e) . ': ' . $e->getMessage();
        }
        if (!$pool->live) {
            $pool->live[] = orvo_create_context();
        }
    }
    $pool->live = $pool->dead = [];
}
restore_error_handler();

foreach ($failures as $f) {
    echo "FAIL $f\n";
}
// Each kind of argument error must have come up: the calls did reach the engine's checks.
echo "argument errors of each kind: ", min($expected) > 0 ? 'yes' : 'no ' . json_encode($expected), "\n";
echo "fuzz: PHP survived every call\n";
?>
--EXPECT--
argument errors of each kind: yes
fuzz: PHP survived every call
