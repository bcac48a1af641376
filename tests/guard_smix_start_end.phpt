--TEST--
Guards of orvo_start_smix(), orvo_end_smix() and the start with the mixer's channels on every release: counts in range, no end while playing
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/players_and_crafted_files.inc';

$beep = fixture('beep16.wav');
$loaded = fn () => player('basic.mod', false);
$virt = fn ($h) => orvo_get_frame_info($h)['virt_channels'];
$state = fn ($h) => orvo_get_player($h, ORVO_PLAYER_STATE);

$rows = [];
foreach ([[-1, 0], [65, 0], [0, -1], [0, 257], [-2147483648, 2147483647], [2147483647, 1]] as [$nch, $nsmp]) {
    // A refused start leaves no mixer: the player then starts with the module's 4 channels alone.
    $rows[] = ["start_smix($nch, $nsmp)", function () use ($loaded, $nch, $nsmp, $virt) {
        $h = $loaded();
        $r = orvo_start_smix($h, $nch, $nsmp);
        $start = orvo_start_player($h, 44100, 0);
        render($h, 10);
        return [$r, $start, $virt($h)];
    }, [ORVO_INVALID, 0, 4]];
}
$rows = array_merge($rows, [
    ['start_smix(60, 256), then the start: 64 channels', function () use ($loaded, $virt) {
        $h = $loaded();
        $r = orvo_start_smix($h, 60, 256);
        $start = orvo_start_player($h, 44100, 0);
        render($h, 10);
        return [$r, $start, $virt($h)];
    }, [0, 0, 64]],
    ['start_smix(61, 1): 65 channels, the start is refused', function () use ($loaded, $state) {
        $h = $loaded();
        return [orvo_start_smix($h, 61, 1), orvo_start_player($h, 44100, 0), $state($h)];
    }, [0, ORVO_INVALID, 1]],
    ['start_smix(64, 0) before a module: the start with it is refused', function () use ($state) {
        $h = orvo_create_context();
        $r = orvo_start_smix($h, 64, 0);
        orvo_load_module($h, fixture('basic.mod'));
        return [$r, orvo_start_player($h, 44100, 0), $state($h)];
    }, [0, ORVO_INVALID, 1]],
    ['start_smix(61, 1), end_smix: the start goes ahead', function () use ($loaded, $virt) {
        $h = $loaded();
        orvo_start_smix($h, 61, 1);
        orvo_end_smix($h);
        $start = orvo_start_player($h, 44100, 0);
        render($h, 2);
        return [$start, $virt($h)];
    }, [0, 4]],
    ['start_smix(64, 256) on a fresh context', fn () => orvo_start_smix(orvo_create_context(), 64, 256), 0],
    ['start_smix while playing: libxmp refuses', fn () => orvo_start_smix(player(), 1, 1), ORVO_STATE],
    ['start_smix(-1, 0) while playing', fn () => orvo_start_smix(player(), -1, 0), ORVO_INVALID],

    ['end_smix twice, then a start', function () use ($loaded, $beep) {
        $h = $loaded();
        orvo_start_smix($h, 1, 2);
        orvo_smix_load_sample($h, 0, $beep);
        return [orvo_end_smix($h), orvo_end_smix($h), orvo_start_smix($h, 1, 2), orvo_smix_load_sample($h, 0, $beep)];
    }, [null, null, 0, 0]],
    ['end_smix on a fresh context', fn () => orvo_end_smix(orvo_create_context()), null],
    ['end_smix after end_player: the mixer is gone', function () use ($beep) {
        $h = mixer('basic.mod', 1, 2, true, [0]);
        orvo_smix_play_sample($h, 0, 60, 64, 0);
        render($h, 5);
        orvo_end_player($h);
        $r = orvo_end_smix($h);
        $load = orvo_smix_load_sample($h, 1, $beep);
        $release = orvo_smix_release_sample($h, 0);
        $start = orvo_start_player($h, 44100, 0);
        render($h, 5);
        return [$r, $load, $release, $start, orvo_smix_play_sample($h, 0, 60, 64, 0),
            orvo_smix_channel_pan($h, 0, 128)];
    }, [null, ORVO_STATE, ORVO_STATE, 0, ORVO_STATE, ORVO_STATE]],
    ['end_smix, then a start with a new mixer', function () use ($beep, $virt) {
        $h = mixer('basic.mod', 2, 2, false, [0, 1]);
        orvo_end_smix($h);
        $r = orvo_start_smix($h, 3, 1);
        $load = orvo_smix_load_sample($h, 0, $beep);
        orvo_start_player($h, 44100, 0);
        $play = orvo_smix_play_sample($h, 0, 60, 64, 2);
        render($h, 10);
        return [$r, $load, $play, $virt($h)];
    }, [0, 0, 0, 7]],
]);
check_rows('smix start/end', $rows);
?>
--EXPECT--
smix start/end: all rows as expected
