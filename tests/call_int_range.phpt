--TEST--
Integers outside C int throw ValueError naming the argument, after a bad handle's TypeError; the bounds themselves reach libxmp unchanged
--EXTENSIONS--
orvo
--FILE--
<?php
$h = orvo_create_context();
orvo_load_module($h, __DIR__ . '/fixtures/basic.mod');
orvo_start_player($h, 44100, 0);

$outside = ['2**31' => 2 ** 31, '-2**31-1' => -2 ** 31 - 1, 'PHP_INT_MAX' => PHP_INT_MAX, 'PHP_INT_MIN' => PHP_INT_MIN];

/* Every int parameter of every function that takes a handle, from Reflection: [function, the
 * arguments after the handle (of their types), the int's position among them]. */
$filler = ['int' => 0, 'string' => __DIR__ . '/fixtures/beep8.wav', 'array' => [], 'bool' => false, 'float' => 1.0];
$cases = [];
foreach ((new ReflectionExtension('orvo'))->getFunctions() as $name => $fn) {
    $params = $fn->getParameters();
    if ($params === [] || $params[0]->hasType()) {
        continue;
    }
    $args = array_map(fn ($p) => $filler[ltrim((string) $p->getType(), '?')] ?? null, array_slice($params, 1));
    foreach (array_slice($params, 1) as $i => $p) {
        if ((string) $p->getType() === 'int') {
            $cases[] = [$name, $args, $i, '#' . ($i + 2) . ' ($' . $p->getName() . ')'];
        }
    }
}

$freed = orvo_create_context();
orvo_free_context($freed);
$problems = [];
foreach ($cases as [$fn, $args, $at, $argument]) {
    foreach ($outside as $label => $value) {
        $bad = $args;
        $bad[$at] = $value;
        // A live handle: the integer is refused, naming it.
        try {
            $fn($h, ...$bad);
            $problems[] = "$fn $argument = $label: no exception";
        } catch (ValueError $e) {
            if ($e->getMessage() !== "$fn(): Argument $argument must be between -2147483648 and 2147483647") {
                $problems[] = $e->getMessage();
            }
        }
        // A freed handle, the first argument, is reported before the integer after it.
        try {
            $fn($freed, ...$bad);
            $problems[] = "$fn $argument = $label, freed handle: no exception";
        } catch (TypeError $e) {
            if ($e->getMessage() !== "$fn(): supplied resource is not a valid orvo_context resource") {
                $problems[] = $e->getMessage();
            }
        } catch (ValueError $e) {
            $problems[] = "$fn, freed handle: " . $e->getMessage();
        }
    }
}
echo "int arguments: ", count($cases) >= 16 ? 'at least 16' : count($cases), ", ",
    $problems === [] ? 'each refused when outside C int, after the handle' : implode("\n", array_unique($problems)), "\n";

// Nothing ran: the player is still at its first position, untouched by the calls above.
$fi = orvo_get_frame_info($h);
echo "after the refusals: pos {$fi['pos']}, state ", orvo_get_player($h, 8), ", mute ", orvo_channel_mute($h, 0, -1),
    ", vol ", orvo_channel_vol($h, 0, -1), "\n";

// The bounds pass as they are: the latest time seeks to the last order, the earliest to the first.
echo "seek INT_MAX = ", orvo_seek_time($h, 2147483647), "\n";
echo "seek INT_MIN = ", orvo_seek_time($h, -2147483648), "\n";
echo "vol INT_MAX on channel 0 = ", orvo_channel_vol($h, 0, 2147483647), ", channel INT_MIN = ",
    orvo_channel_vol($h, -2147483648, 50), "\n";
?>
--EXPECT--
int arguments: at least 16, each refused when outside C int, after the handle
after the refusals: pos 0, state 2, mute 0, vol 100
seek INT_MAX = 2
seek INT_MIN = 0
vol INT_MAX on channel 0 = 100, channel INT_MIN = -7
