--TEST--
libxmp 4.7's functions where the running libxmp has them: tempo factors read back and relative ones in each player state, and seeking to a frame
--EXTENSIONS--
orvo
--SKIPIF--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
if (!function_exists('orvo_get_tempo_factor')) {
    die('skip the running libxmp has no tempo-factor readers (from 4.7.0)');
}
?>
--FILE--
<?php
require __DIR__ . '/players_and_crafted_files.inc';

check_rows('tempo factor', [
    ['no module', fn () => orvo_get_tempo_factor(orvo_create_context()), -(float) ORVO_ERROR_STATE],
    ['loaded', fn () => orvo_get_tempo_factor(player('basic.mod', false)), 1.0],
    ['set, then read back', function () {
        $h = player();
        return [orvo_set_tempo_factor($h, 1.5), orvo_get_tempo_factor($h)];
    }, [0, 1.5]],
    ['a new load resets it', function () {
        $h = player();
        orvo_set_tempo_factor($h, 1.5);
        orvo_load_module($h, fixture('basic.mod'));
        return orvo_get_tempo_factor($h);
    }, 1.0],
]);

check_rows('relative tempo factor', [
    ['not started', fn () => [orvo_get_tempo_factor_relative(player('basic.mod', false)),
        orvo_set_tempo_factor_relative(player('basic.mod', false), 2.0)], [-(float) ORVO_ERROR_STATE, -ORVO_ERROR_STATE]],
    ['started', fn () => orvo_get_tempo_factor_relative(player()), 1.0],
    ['set, then read back; the pass takes twice as long', function () {
        $h = player('basic.mod', true, 0);
        $r = orvo_set_tempo_factor_relative($h, 2.0);
        $bytes = 0;
        while (is_string($chunk = orvo_play_buffer($h, 4096, 1))) {
            $bytes += strlen($chunk);
        }
        // basic.mod lasts 4.8 s: 9.6 s of 16-bit stereo at 44.1 kHz, to a chunk.
        return [$r, orvo_get_tempo_factor_relative($h), abs($bytes - 9.6 * 44100 * 4) < 4096 * 2];
    }, [0, 2.0, true]],
    ['refused values', function () {
        $h = player();
        return array_map(fn ($f) => orvo_set_tempo_factor_relative($h, $f), [0.0, -1.0, NAN, INF, 1e300]);
    }, [-1, -1, -1, -1, -1]],
]);

check_rows('seek_time_frame', [
    ['not started', fn () => orvo_seek_time_frame(player('basic.mod', false), 1000), -ORVO_ERROR_STATE],
    // demo.mod's rows last 120 ms: 2 s in is order 0, and the frame record says where it stopped.
    ['two seconds in', function () {
        $h = player('demo.mod');
        $pos = orvo_seek_time_frame($h, 2000);
        $chunk = orvo_play_buffer($h, 4096);
        $time = orvo_get_frame_info($h)['time'];
        return [$pos, is_string($chunk), $time >= 2000 && $time < 2200];
    }, [0, true, true]],
    ['past the end, and negative', function () {
        $h = player('demo.mod');
        return [orvo_seek_time_frame($h, 1 << 30) >= 0, orvo_seek_time_frame($h, -5000)];
    }, [true, 0]],
]);
?>
--EXPECT--
tempo factor: all rows as expected
relative tempo factor: all rows as expected
seek_time_frame: all rows as expected
