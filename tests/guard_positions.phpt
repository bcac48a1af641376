--TEST--
Guards of orvo_set_position() and orvo_prev_position(): no negative position; no endless walk back over 0xfe marker orders
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/players_and_crafted_files.inc';

function order_of($h): int
{
    return orvo_get_frame_info($h)['pos'];
}

/** $call's result, then the position after the next frame. */
function then_pos($h, callable $call): array
{
    $r = $call($h);
    orvo_play_frame($h);
    return [$r, order_of($h)];
}

// Scream Tracker 3 order lists with skip markers (254) and the end marker (255). In markers_first
// the song starts at order 2; markers_between holds two markers between two plays of pattern 0;
// two_songs has a second sequence whose entry order 3 is a marker too.
$markers_first = marker_s3m([254, 254, 0, 255]);
$markers_between = marker_s3m([0, 254, 254, 0, 255]);
$two_songs = marker_s3m([254, 0, 255, 254, 254, 0, 255]);

$rows = [
    // basic.mod plays orders 0 1 0. libxmp gives back -1 for position 0 (its "from the start").
    ['set_position(-1)', fn () => then_pos(player(), fn ($h) => orvo_set_position($h, -1)), [ORVO_INVALID, 0]],
    ['set_position(-100) at order 1', function () {
        $h = player();
        orvo_set_position($h, 1);
        return then_pos($h, fn ($h) => orvo_set_position($h, -100));
    }, [ORVO_INVALID, 1]],
    ['set_position(INT_MIN)', fn () => then_pos(player(), fn ($h) => orvo_set_position($h, -2147483648)), [ORVO_INVALID, 0]],
    ['set_position(0)', fn () => then_pos(player(), fn ($h) => orvo_set_position($h, 0)), [-1, 0]],
    ['set_position(1)', fn () => then_pos(player(), fn ($h) => orvo_set_position($h, 1)), [1, 1]],
    ['set_position(2)', fn () => then_pos(player(), fn ($h) => orvo_set_position($h, 2)), [2, 2]],
    ['set_position(3): past the end', fn () => then_pos(player(), fn ($h) => orvo_set_position($h, 3)), [ORVO_INVALID, 0]],
    ['set_position(INT_MAX)', fn () => orvo_set_position(player(), 2147483647), ORVO_INVALID],
    ['set_position(1) not playing', fn () => orvo_set_position(player('basic.mod', false), 1), ORVO_STATE],
    ['set_position(-1) not playing', fn () => orvo_set_position(player('basic.mod', false), -1), ORVO_INVALID],
    ['set_position(-1) fresh context', fn () => orvo_set_position(orvo_create_context(), -1), ORVO_INVALID],
    ['prev_position at order 0', fn () => then_pos(player(), fn ($h) => orvo_prev_position($h)), [0, 0]],
    ['prev_position at order 2', function () {
        $h = player();
        orvo_set_position($h, 2);
        orvo_play_frame($h);
        return then_pos($h, fn ($h) => orvo_prev_position($h));
    }, [1, 1]],
    ['next_position at order 0', fn () => then_pos(player(), fn ($h) => orvo_next_position($h)), [1, 1]],
    ['prev_position not playing', fn () => orvo_prev_position(player('basic.mod', false)), ORVO_STATE],
    ['prev_position fresh context', fn () => orvo_prev_position(orvo_create_context()), ORVO_STATE],

    // Only markers before the current order: libxmp would walk back for ever; the position stays.
    ['markers first: playing from order 2', fn () => order_of(player_from($markers_first)), 2],
    ['markers first: prev_position', fn () => then_pos(player_from($markers_first), fn ($h) => orvo_prev_position($h)),
        [2, 2]],
    ['markers first: set_position(0) walks forward to order 2', fn () => then_pos(player_from($markers_first),
        fn ($h) => orvo_set_position($h, 0)), [2, 2]],
    ['markers first: prev_position after set_position(0)', function () use ($markers_first) {
        $h = player_from($markers_first);
        orvo_set_position($h, 0);
        orvo_play_frame($h);
        return then_pos($h, fn ($h) => orvo_prev_position($h));
    }, [2, 2]],
    ['second song: set_position(5)', fn () => then_pos(player_from($two_songs), fn ($h) => orvo_set_position($h, 5)),
        [5, 5]],
    ['second song: prev_position over its markers', function () use ($two_songs) {
        $h = player_from($two_songs);
        orvo_set_position($h, 5);
        orvo_play_frame($h);
        return then_pos($h, fn ($h) => orvo_prev_position($h));
    }, [5, 5]],
    ['first song: prev_position', fn () => then_pos(player_from($two_songs), fn ($h) => orvo_prev_position($h)), [1, 1]],
    // A marker run that ends at a real order is walked over as libxmp does: back to order 0.
    ['markers between: prev_position from order 3', function () use ($markers_between) {
        $h = player_from($markers_between);
        orvo_set_position($h, 3);
        orvo_play_frame($h);
        return then_pos($h, fn ($h) => orvo_prev_position($h));
    }, [0, 0]],
];
check_rows('positions', $rows);
?>
--EXPECT--
positions: 24 rows, 24 as expected
