--TEST--
Guards of orvo_set_position() and orvo_prev_position() on every release: no negative position, positions in and out of range
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/players_and_crafted_files.inc';

require __DIR__ . '/guard_release_rows.inc';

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

];
check_rows('positions', $rows);
?>
--EXPECT--
positions: all rows as expected
