--TEST--
Guards of orvo_play_buffer(), orvo_set_row(), orvo_set_tempo_factor() and orvo_scan_module(): sizes a string can hold, rows the playing pattern has, factors and rescans in every player state, on every release
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/players_and_crafted_files.inc';

/** A started player at an S3M end marker (order 2 of 0, 0xfe, 0xff, 0), which names no pattern. */
function at_end_marker()
{
    $h = player_from(marker_s3m([0, 0xfe, 0xff, 0]));
    orvo_next_position($h);
    return $h;
}

/** $call on a player, then the frames it still renders in one pass and whether its audio is sound. */
function still_plays($h, callable $call): array
{
    $r = $call($h);
    $chunks = 0;
    while (is_string($chunk = orvo_play_buffer($h, 8192, 1)) && $chunks < 2000) {
        $chunks++;
    }
    return [$r, $chunks > 0 && $chunks < 2000, $chunk];
}

check_rows('play_buffer', [
    ['fresh context', fn () => orvo_play_buffer(orvo_create_context(), 100), -ORVO_ERROR_STATE],
    ['loaded, not started', fn () => orvo_play_buffer(player('basic.mod', false), 100), -ORVO_ERROR_STATE],
    ['ended player', function () {
        $h = player();
        orvo_end_player($h);
        return orvo_play_buffer($h, 100);
    }, -ORVO_ERROR_STATE],
    ['size 0', fn () => orvo_play_buffer(player(), 0), ''],
    ['size 0, not started', fn () => orvo_play_buffer(player('basic.mod', false), 0), -ORVO_ERROR_STATE],
    ['size 1', fn () => strlen(orvo_play_buffer(player(), 1)), 1],
    ['negative size', fn () => orvo_play_buffer(player(), -1), -ORVO_ERROR_INVALID],
    ['INT_MIN size', fn () => orvo_play_buffer(player(), -2147483648), -ORVO_ERROR_INVALID],
    ['16 MiB', fn () => strlen(orvo_play_buffer(player(), 1 << 24)), 1 << 24],
    ['above 16 MiB', fn () => orvo_play_buffer(player(), (1 << 24) + 1), -ORVO_ERROR_INVALID],
    ['INT_MAX size', fn () => orvo_play_buffer(player(), 2147483647), -ORVO_ERROR_INVALID],
    ['size past int', fn () => orvo_play_buffer(player(), 1 << 32),
        'ValueError: orvo_play_buffer(): Argument #2 ($size) must be between -2147483648 and 2147483647'],
    ['loop past int', fn () => orvo_play_buffer(player(), 10, -(1 << 40)),
        'ValueError: orvo_play_buffer(): Argument #3 ($loop) must be between -2147483648 and 2147483647'],
    // A pass ends with -1 (ORVO_END), then keeps ending; the module's end fills with silence.
    // The frame record then holds the last frame rendered, and the player's position.
    ['frame record after a chunk', function () {
        $h = player('basic.mod', true, 0);
        $before = orvo_get_frame_info($h)['buffer_size'];
        orvo_play_buffer($h, 100000);
        $fi = orvo_get_frame_info($h);
        return [$before, strlen($fi['buffer']) === $fi['buffer_size'] && $fi['buffer_size'] > 0, $fi['pos'] > 0 || $fi['row'] > 0];
    }, [0, true, true]],
    ['after the last chunk', function () {
        $h = player();
        while (is_string(orvo_play_buffer($h, 65536, 1))) {
        }
        return [orvo_play_buffer($h, 65536, 1), orvo_play_buffer($h, 10, 1)];
    }, [-ORVO_END, -ORVO_END]],
]);

check_rows('set_row', [
    ['fresh context', fn () => orvo_set_row(orvo_create_context(), 0), -ORVO_ERROR_STATE],
    ['loaded, not started', fn () => orvo_set_row(player('basic.mod', false), 0), -ORVO_ERROR_STATE],
    ['row 0 and the last', function () {
        $h = player();
        return [orvo_set_row($h, 0), orvo_set_row($h, 63)];
    }, [0, 63]],
    ['row past the pattern', fn () => orvo_set_row(player(), 64), -ORVO_ERROR_INVALID],
    ['negative row', fn () => orvo_set_row(player(), -1), -ORVO_ERROR_INVALID],
    ['INT_MIN row', fn () => orvo_set_row(player(), -2147483648), -ORVO_ERROR_INVALID],
    ['order naming no pattern', fn () => orvo_set_row(at_end_marker(), 3), -ORVO_ERROR_INVALID],
    // Before the order list (after a restart or stop) the row is one of the first order's pattern.
    ['after a restart', function () {
        $h = player();
        orvo_restart_module($h);
        $r = orvo_set_row($h, 10);
        orvo_play_frame($h);
        return [$r, orvo_get_frame_info($h)['row']];
    }, [10, 10]],
    ['after a stop', function () {
        $h = player();
        orvo_stop_module($h);
        return [orvo_set_row($h, 70), orvo_set_row($h, 10)];
    }, [-ORVO_ERROR_INVALID, 10]],
    ['playing on after each row', fn () => still_plays(player('keymap.it'), function ($h) {
        $rows = [];
        foreach ([0, 5, 31, 32, 1] as $row) {
            $rows[] = orvo_set_row($h, $row);
            orvo_play_buffer($h, 3000);
        }
        return $rows;
    }), [[0, 5, 31, -ORVO_ERROR_INVALID, 1], true, -ORVO_END]],
]);

// Factors every release refuses, or takes, and the rescan, in each state.
check_rows('set_tempo_factor', [
    ['fresh context', fn () => orvo_set_tempo_factor(orvo_create_context(), 1.0), -ORVO_ERROR_STATE],
    ['loaded, not started', fn () => orvo_set_tempo_factor(player('basic.mod', false), 1.0), -ORVO_ERROR_STATE],
    ['not a number, infinite, 0, negative, huge', function () {
        $h = player();
        return array_map(fn ($f) => orvo_set_tempo_factor($h, $f), [NAN, INF, -INF, 0.0, -0.0, -1.0, 1e300]);
    }, [-1, -1, -1, -1, -1, -1, -1]],
    ['slower and faster, then the pass ends', fn () => still_plays(player('keymap.it'),
        fn ($h) => [orvo_set_tempo_factor($h, 1.5), orvo_set_tempo_factor($h, 0.5), orvo_set_tempo_factor($h, 1.0)]),
        [[0, 0, 0], true, -ORVO_END]],
]);

check_rows('scan_module', [
    ['fresh context', fn () => orvo_scan_module(orvo_create_context()), null],
    ['released module', function () {
        $h = player();
        orvo_release_module($h);
        orvo_scan_module($h);
        return orvo_get_module_info($h);
    }, false],
    // The duration follows the tempo factor: 4.8 s of basic.mod take 7.2 s at 1.5.
    ['durations after a factor', function () {
        $h = player();
        $before = orvo_get_module_info($h)['seq_data']['duration'];
        orvo_set_tempo_factor($h, 1.5);
        orvo_scan_module($h);
        return [$before, orvo_get_module_info($h)['seq_data']['duration']];
    }, [4800, 7200]],
    ['while playing, every fixture', function () {
        $ok = 0;
        foreach (['basic.mod', 'demo.mod', 'envelopes.xm', 'keymap.it', 'empty.xm'] as $module) {
            $h = player($module, true, 30);
            $ok += (int) (still_plays($h, 'orvo_scan_module') === [null, true, -ORVO_END]);
        }
        return $ok;
    }, 5],
]);

// libxmp's errno, as the refused load left it.
$h = orvo_create_context();
echo "missing file: ", orvo_load_module($h, '/nonexistent/orvo.mod') === -ORVO_ERROR_SYSTEM ? 'system error' : 'other',
    ", errno ", orvo_syserrno(), "\n";
?>
--EXPECT--
play_buffer: all rows as expected
set_row: all rows as expected
set_tempo_factor: all rows as expected
scan_module: all rows as expected
missing file: system error, errno 2
