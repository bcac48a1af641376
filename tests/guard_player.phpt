--TEST--
Guards around the player's states: start, frames, end, release and reload in any order; the frame's audio only right after a rendered frame, the module record only with a module
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/players_and_crafted_files.inc';

/** [audio bytes, buffer_size, state] of the frame export, and whether channels 4..63 are all zero. */
function frame($h): array
{
    $fi = orvo_get_frame_info($h);
    $rest = array_slice($fi['channel_info'], 4);
    $zero = array_filter($rest, fn (array $c) => array_filter(array_slice($c, 0, 9)) || array_filter($c['event']));
    return [strlen($fi['buffer']), $fi['buffer_size'], orvo_get_player($h, ORVO_PLAYER_STATE), !$zero];
}

/** The module export's type name, or its false. */
function module($h)
{
    $info = orvo_get_module_info($h);
    return $info === false ? false : $info['mod']['name'];
}

$junk = scratch_file('junk.mod', str_repeat("orvo\0", 100));

// basic.mod at 44100 Hz and 150 BPM renders 735 samples a frame: 2940 bytes in stereo 16-bit.
$rows = [
    ['fresh context', fn () => [frame(orvo_create_context()), module(orvo_create_context())],
        [[0, 0, 0, true], false]],
    ['start_player on a fresh context', fn () => orvo_start_player(orvo_create_context(), 44100, 0), ORVO_STATE],
    ['play_frame on a fresh context', fn () => orvo_play_frame(orvo_create_context()), ORVO_STATE],
    ['end_player and release_module on a fresh context, twice', function () {
        $h = orvo_create_context();
        return [orvo_end_player($h), orvo_end_player($h), orvo_release_module($h), orvo_release_module($h), frame($h)];
    }, [null, null, null, null, [0, 0, 0, true]]],
    ['loaded', function () {
        $h = player('basic.mod', false);
        return [frame($h), module($h), orvo_play_frame($h)];
    }, [[0, 0, 1, true], 'orvo basic', ORVO_STATE]],
    ['started, before the first frame', function () {
        $h = player('basic.mod', false);
        return [orvo_start_player($h, 44100, 0), frame($h)];
    }, [0, [0, 0, 2, true]]],
    ['one frame', fn () => frame(player()), [2940, 2940, 2, true]],
    ['one frame in 8-bit mono', function () {
        $h = player('basic.mod', false);
        orvo_start_player($h, 44100, 5);
        orvo_play_frame($h);
        return frame($h);
    }, [735, 735, 2, true]],
    // Any format bits go to libxmp: all set is unsigned mono, 8-bit before 4.7.0 and 32-bit from it.
    ['one frame with format -1', function () {
        $h = player('basic.mod', false);
        orvo_start_player($h, 44100, -1);
        orvo_play_frame($h);
        return frame($h);
    }, ORVO_LIBXMP_VERCODE >= 0x040700 ? [2940, 2940, 2, true] : [735, 735, 2, true]],
    ['rate 0, 3999, one past the top rate, INT_MIN: libxmp refuses', function () {
        $h = player('basic.mod', false);
        $past_top = (ORVO_LIBXMP_VERCODE >= 0x040700 ? 768000 : 49170) + 1;
        return [orvo_start_player($h, 0, 0), orvo_start_player($h, 3999, 0), orvo_start_player($h, $past_top, 0),
            orvo_start_player($h, -2147483648, 0), frame($h)];
    }, [ORVO_INVALID, ORVO_INVALID, ORVO_INVALID, ORVO_INVALID, [0, 0, 1, true]]],
    ['rate 4000 and 49170', function () {
        $h = player('basic.mod', false);
        $low = orvo_start_player($h, 4000, 0);
        orvo_play_frame($h);
        $high = orvo_start_player($h, 49170, 0);
        orvo_play_frame($h);
        return [$low, $high, frame($h)];
    }, [0, 0, [3276, 3276, 2, true]]],
    ['started again while playing, before its first frame', function () {
        $h = player();
        return [orvo_start_player($h, 44100, 0), frame($h)];
    }, [0, [0, 0, 2, true]]],
    // After stop_module the next frame is not rendered: no audio from the one before.
    ['stopped', function () {
        $h = player();
        orvo_stop_module($h);
        return [orvo_play_frame($h), frame($h)];
    }, [-1, [0, 0, 2, true]]],
    ['ended', function () {
        $h = player();
        orvo_end_player($h);
        return [frame($h), orvo_play_frame($h), orvo_end_player($h), module($h)];
    }, [[0, 0, 1, true], ORVO_STATE, null, 'orvo basic']],
    ['released while playing', function () {
        $h = player();
        orvo_release_module($h);
        return [frame($h), module($h), orvo_play_frame($h), orvo_start_player($h, 44100, 0)];
    }, [[0, 0, 0, true], false, ORVO_STATE, ORVO_STATE]],
    ['reloaded while playing', function () {
        $h = player();
        return [orvo_load_module($h, fixture('envelopes.xm')), frame($h), module($h)];
    }, [0, [0, 0, 1, true], 'orvo envelopes']],
    // A load libxmp fails has released the module before; one the guard refuses leaves it.
    ['a failed load after playing', function () use ($junk) {
        $h = player();
        return [orvo_load_module($h, $junk), frame($h), module($h)];
    }, [ORVO_FORMAT, [0, 0, 0, true], false]],
    ['a refused load (directory) while playing', function () {
        $h = player();
        return [orvo_load_module($h, __DIR__), frame($h), module($h)];
    }, [ORVO_SYSTEM, [2940, 2940, 2, true], 'orvo basic']],
    ['from memory while playing, then a frame', function () {
        $h = player();
        $r = orvo_load_module_from_memory($h, file_get_contents(fixture('keymap.it')));
        $loaded = frame($h);
        orvo_start_player($h, 44100, 0);
        orvo_play_frame($h);
        return [$r, $loaded, module($h), frame($h)];
    }, [0, [0, 0, 1, true], 'orvo keymap', [3528, 3528, 2, true]]],
    ['empty image from memory: libxmp refuses, the module stays', function () {
        $h = player();
        return [orvo_load_module_from_memory($h, ''), module($h)];
    }, [ORVO_INVALID, 'orvo basic']],
    // libxmp gives an IT song message of length 0 a 0-byte comment with no terminating zero:
    // read as a C string it runs on into the heap.
    ['IT with a song message of length 0: no comment', function () {
        $image = substr_replace(file_get_contents(fixture('keymap.it')), "\0\0", 54, 2);
        $h = orvo_create_context();
        $file = orvo_load_module($h, scratch_file('nomsg.it', $image));
        $fromFile = orvo_get_module_info($h)['comment'];
        $memory = orvo_load_module_from_memory($h, $image);
        return [$file, $fromFile, $memory, orvo_get_module_info($h)['comment']];
    }, [0, '', 0, '']],
    // libxmp allocates the patterns of a module without channels without their first track index.
    ['a module without channels: pattern 0 of 64 rows, track index 0; it plays', function () {
        $h = player_from(marker_s3m([0, 255], false));
        $mod = orvo_get_module_info($h)['mod'];
        return [$mod['chn'], $mod['xxp'], orvo_play_frame($h)];
    }, [0, [['rows' => 64, 'index' => 0]], 0]],
    ['samples skipped: a module without samples plays', function () {
        $h = orvo_create_context();
        orvo_set_player($h, 6, 1);
        orvo_load_module($h, fixture('empty.xm'));
        return [orvo_start_player($h, 44100, 0), orvo_play_frame($h)];
    }, [0, 0]],
    // libxmp takes the sample control only without a module.
    ['samples skipped, then loaded again with them: it plays', function () {
        $h = orvo_create_context();
        orvo_set_player($h, 6, 1);
        orvo_load_module($h, fixture('basic.mod'));
        orvo_release_module($h);
        orvo_set_player($h, 6, 0);
        orvo_load_module($h, fixture('basic.mod'));
        $start = orvo_start_player($h, 44100, 0);
        orvo_inject_event($h, 0, ['fxt' => 0x0e, 'fxp' => 0xff]);
        render($h, 30);
        return [$start, frame($h)];
    }, [0, [2940, 2940, 2, true]]],
    ['freed', function () {
        $h = player();
        orvo_free_context($h);
        return orvo_get_frame_info($h);
    }, 'TypeError: orvo_get_frame_info(): supplied resource is not a valid orvo_context resource'],
];
check_rows('player', $rows);
?>
--EXPECT--
player: all rows as expected
