--TEST--
Argument parsing failures throw before anything is called: the player's state stays as it was
--EXTENSIONS--
orvo
--FILE--
<?php
const STATE = 8; // XMP_PLAYER_STATE: 0 unloaded, 1 loaded, 2 playing

$h = orvo_create_context();
$fixture = __DIR__ . '/fixtures/basic.mod';

function state($h): string
{
    $fi = orvo_get_frame_info($h);
    return 'state ' . orvo_get_player($h, STATE) . ", pos {$fi['pos']} row {$fi['row']}";
}

// Each step either sets things up or is a call whose parsing must fail, shown with the state after it.
$steps = [
    ['orvo_create_context(1)', fn () => orvo_create_context(1)],
    ['orvo_get_format_list(1)', fn () => orvo_get_format_list(1)],
    ['orvo_play_frame()', fn () => orvo_play_frame()],
    ['orvo_play_frame("x")', fn () => orvo_play_frame("x")],
    ['orvo_load_module($h, [])', fn () => orvo_load_module($h, [])],
    ['orvo_load_module($h)', fn () => orvo_load_module($h)],
    ['orvo_load_module($h, path, 1)', fn () => orvo_load_module($h, $fixture, 1)],
    ['load', fn () => orvo_load_module($h, $fixture)],
    ['orvo_start_player($h, "fast", 0)', fn () => orvo_start_player($h, "fast", 0)],
    ['orvo_start_player($h, 44100)', fn () => orvo_start_player($h, 44100)],
    ['start', fn () => orvo_start_player($h, 44100, 0)],
    ['position 2', fn () => orvo_set_position($h, 2)],
    ['orvo_set_position($h, [])', fn () => orvo_set_position($h, [])],
    ['orvo_seek_time($h, "1000ms")', fn () => orvo_seek_time($h, "1000ms")],
    ['orvo_end_player($h, 0)', fn () => orvo_end_player($h, 0)],
    ['orvo_release_module()', fn () => orvo_release_module()],
    ['orvo_free_context($h, 0)', fn () => orvo_free_context($h, 0)],
    ['orvo_inject_event($h, 0, null)', fn () => orvo_inject_event($h, 0, null)],
];
foreach ($steps as [$label, $call]) {
    try {
        $result = $call();
        echo "$label = ", var_export($result, true);
    } catch (Throwable $e) {
        echo "$label: ", get_class($e), ": ", $e->getMessage();
    }
    echo " -> ", state($h), "\n";
}
?>
--EXPECT--
orvo_create_context(1): ArgumentCountError: orvo_create_context() expects exactly 0 arguments, 1 given -> state 0, pos 0 row 0
orvo_get_format_list(1): ArgumentCountError: orvo_get_format_list() expects exactly 0 arguments, 1 given -> state 0, pos 0 row 0
orvo_play_frame(): ArgumentCountError: orvo_play_frame() expects exactly 1 argument, 0 given -> state 0, pos 0 row 0
orvo_play_frame("x"): TypeError: orvo_play_frame(): Argument #1 ($context) must be of type resource, string given -> state 0, pos 0 row 0
orvo_load_module($h, []): TypeError: orvo_load_module(): Argument #2 ($path) must be of type string, array given -> state 0, pos 0 row 0
orvo_load_module($h): ArgumentCountError: orvo_load_module() expects exactly 2 arguments, 1 given -> state 0, pos 0 row 0
orvo_load_module($h, path, 1): ArgumentCountError: orvo_load_module() expects exactly 2 arguments, 3 given -> state 0, pos 0 row 0
load = 0 -> state 1, pos 0 row 0
orvo_start_player($h, "fast", 0): TypeError: orvo_start_player(): Argument #2 ($rate) must be of type int, string given -> state 1, pos 0 row 0
orvo_start_player($h, 44100): ArgumentCountError: orvo_start_player() expects exactly 3 arguments, 2 given -> state 1, pos 0 row 0
start = 0 -> state 2, pos 0 row 0
position 2 = 2 -> state 2, pos 2 row 0
orvo_set_position($h, []): TypeError: orvo_set_position(): Argument #2 ($pos) must be of type int, array given -> state 2, pos 2 row 0
orvo_seek_time($h, "1000ms"): TypeError: orvo_seek_time(): Argument #2 ($time) must be of type int, string given -> state 2, pos 2 row 0
orvo_end_player($h, 0): ArgumentCountError: orvo_end_player() expects exactly 1 argument, 2 given -> state 2, pos 2 row 0
orvo_release_module(): ArgumentCountError: orvo_release_module() expects exactly 1 argument, 0 given -> state 2, pos 2 row 0
orvo_free_context($h, 0): ArgumentCountError: orvo_free_context() expects exactly 1 argument, 2 given -> state 2, pos 2 row 0
orvo_inject_event($h, 0, null): TypeError: orvo_inject_event(): Argument #3 ($event) must be of type array, null given -> state 2, pos 2 row 0
