--TEST--
Guards of orvo_inject_event(): only the module's channels of a playing player; effects that crash the player arrive as no effect
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/players_and_crafted_files.inc';

/** md5 of the audio of the next $frames frames. */
function audio($h, int $frames = 40): string
{
    $pcm = '';
    for ($i = 0; $i < $frames; $i++) {
        orvo_play_frame($h);
        $pcm .= orvo_get_frame_info($h)['buffer'];
    }
    return md5($pcm);
}

/** Whether two players made by $make sound the same after $a is done to one and $b to the other. */
function same_audio(callable $make, callable $a, callable $b): bool
{
    $x = $make();
    $y = $make();
    $a($x);
    $b($y);
    return audio($x) === audio($y);
}

/** Injects $event, renders a few frames, then injects a plain note two keys higher: what a new note
 * does to the one before depends on the new-note action an effect may have set. */
function with_next_note(int $chn, array $event): callable
{
    return function ($h) use ($chn, $event): void {
        orvo_inject_event($h, $chn, $event);
        render($h, 4);
        orvo_inject_event($h, $chn, ['note' => $event['note'] + 2, 'ins' => $event['ins']]);
    };
}

/** Rows seen over the next $frames frames. */
function rows($h, int $frames): array
{
    $rows = [];
    for ($i = 0; $i < $frames; $i++) {
        orvo_play_frame($h);
        $rows[] = orvo_get_frame_info($h)['row'];
    }
    return $rows;
}

$basic = fn () => player('basic.mod');
$nothing = function ($h): void {
};
$note = ['note' => 61, 'ins' => 2, 'vol' => 33];
// basic.mod with the magic of His Master's Noise, whose extra effects include 0xb2.
$hmn = fn () => player_from(substr_replace(file_get_contents(fixture('basic.mod')), 'FEST', 1080, 4));
$rowdelay = fn () => player_from(rowdelay_it());

$rows = [
    // Channels: the module's own take the event (instrument 2 is index 1), any other is ignored.
    ['channel 0 of 4', function () use ($note) {
        $h = player();
        $r = orvo_inject_event($h, 0, $note);
        orvo_play_frame($h);
        return [$r, orvo_get_frame_info($h)['channel_info'][0]['instrument']];
    }, [null, 1]],
    ['channel 3 of 4', function () use ($note) {
        $h = player();
        orvo_inject_event($h, 3, $note);
        orvo_play_frame($h);
        return orvo_get_frame_info($h)['channel_info'][3]['instrument'];
    }, 1],
];
foreach ([-1, 4, 63, 64, 70, 71, -2147483648, 2147483647] as $chn) {
    $rows[] = ["channel $chn is ignored", fn () => same_audio($basic,
        fn ($h) => orvo_inject_event($h, $chn, $note), $nothing), true];
}
$rows[] = ['loaded, not playing: ignored, nothing replays at the start', function () use ($note) {
    $h = player('basic.mod', false);
    $r = orvo_inject_event($h, 0, $note);
    orvo_start_player($h, 44100, 0);
    $twin = player('basic.mod', false);
    orvo_start_player($twin, 44100, 0);
    return [$r, audio($h) === audio($twin)];
}, [null, true]];
$rows[] = ['after end_player: ignored', function () use ($note) {
    $h = player();
    orvo_end_player($h);
    return [orvo_inject_event($h, 0, $note), orvo_get_player($h, ORVO_PLAYER_STATE)];
}, [null, 1]];
$rows[] = ['fresh context: ignored', fn () => orvo_inject_event(orvo_create_context(), 0, $note), null];

// Effects the player trusts arrive with type and parameter 0, in either effect column; the same
// event with both bytes 0 must sound the same. A tempo change shows that the comparison hears an
// effect at all.
$dangerous = [
    ['0xa2 0x10 (speed 0)', $basic, 0xa2, 0x10],
    ['0x88 0x02 (row delay)', $basic, 0x88, 0x02],
    ['0x87 0x40 (IT tempo)', $basic, 0x87, 0x40],
    ['0xb2 0xff (mega arpeggio)', $hmn, 0xb2, 0xff],
    ['0x15 0x10 (envelope position)', fn () => player('envelopes.xm'), 0x15, 0x10],
];
foreach ($dangerous as [$label, $make, $type, $param]) {
    foreach ([['fxt', 'fxp'], ['f2t', 'f2p']] as [$t, $p]) {
        $rows[] = ["$t $label is no effect", fn () => same_audio($make,
            fn ($h) => orvo_inject_event($h, 0, ['note' => 61, 'ins' => 1, $t => $type, $p => $param]),
            fn ($h) => orvo_inject_event($h, 0, ['note' => 61, 'ins' => 1, $t => 0, $p => 0])), true];
    }
}
$rows[] = ['fxt 0x0f 0x40 (tempo 64) is heard', fn () => same_audio($basic,
    fn ($h) => orvo_inject_event($h, 0, ['fxt' => 0x0f, 'fxp' => 0x40]),
    fn ($h) => orvo_inject_event($h, 0, ['fxt' => 0, 'fxp' => 0])), false];

// A new-note action set by 0x83 4..6 makes the next note look for a virtual channel, which only a
// player started with them has: elsewhere the effect is no effect; with virtual channels it works.
foreach (['demo.mod', 'envelopes.xm'] as $module) {
    foreach ([4, 5, 6] as $nna) {
        $rows[] = ["$module: 0x83 $nna without virtual channels is no effect", fn () => same_audio(
            fn () => player($module),
            with_next_note(0, ['note' => 61, 'ins' => 1, 'fxt' => 0x83, 'fxp' => $nna]),
            with_next_note(0, ['note' => 61, 'ins' => 1])), true];
    }
}
$rows[] = ['IT sample mode: 0x83 4 without virtual channels is no effect', fn () => same_audio($rowdelay,
    with_next_note(0, ['note' => 61, 'ins' => 1, 'f2t' => 0x83, 'f2p' => 4]),
    with_next_note(0, ['note' => 61, 'ins' => 1])), true];
$rows[] = ['keymap.it: 0x83 4 (continue) with virtual channels is heard', fn () => same_audio(
    fn () => player('keymap.it'),
    with_next_note(0, ['note' => 61, 'ins' => 1, 'fxt' => 0x83, 'fxp' => 4]),
    with_next_note(0, ['note' => 61, 'ins' => 1])), false];

// A pattern-loop end jumps to row "start - 1", -1 for a loop from row 0; a row delay on that row
// (the IT module's SE2) then holds the player on row -1, reading before every track.
$rows[] = ['loop end on a row with a row delay: never row -1', function () use ($rowdelay) {
    $h = $rowdelay();
    orvo_play_frame($h);
    orvo_inject_event($h, 0, ['fxt' => 0x0e, 'fxp' => 0x61]);
    return min(rows($h, 24));
}, 0];
// Without a row delay in the module the loop end is played: row 2 ends in a jump back to row 0.
$rows[] = ['loop end in basic.mod: back to row 0 after row 2', function () {
    $h = player('basic.mod', true, 7);
    orvo_inject_event($h, 0, ['fxt' => 0x0e, 'fxp' => 0x61]);
    return rows($h, 4);
}, [2, 2, 0, 0]];

// An event still pending when the player ends would replay at the next start, against whatever
// module is loaded by then: it is dropped. Here one that was safe for the module it was sent to
// would not be for the next.
$rows[] = ['loop end pending over a reload into a module with a row delay: never row -1', function () {
    $h = player('basic.mod');
    orvo_inject_event($h, 0, ['fxt' => 0x0e, 'fxp' => 0x61]);
    orvo_load_module_from_memory($h, rowdelay_it());
    orvo_start_player($h, 44100, 0);
    return min(rows($h, 24));
}, 0];
$rows[] = ['new-note action pending over a reload into a player without virtual channels', fn () => same_audio(
    fn () => player('keymap.it'),
    function ($h) {
        orvo_inject_event($h, 0, ['note' => 61, 'ins' => 1, 'fxt' => 0x83, 'fxp' => 4]);
        orvo_load_module($h, fixture('demo.mod'));
        orvo_start_player($h, 44100, 0);
        with_next_note(0, ['note' => 61, 'ins' => 1])($h);
    },
    function ($h) {
        orvo_inject_event($h, 0, []);
        orvo_load_module($h, fixture('demo.mod'));
        orvo_start_player($h, 44100, 0);
        with_next_note(0, ['note' => 61, 'ins' => 1])($h);
    }), true];

// libxmp's start keeps the row flow of the session before: a loop end played but not yet due, the
// player ended mid-row, then a module with a row delay on its first row.
$rows[] = ['loop end played, player ended mid-row, a module with a row delay next: never row -1', function () {
    $h = player('demo.mod');
    orvo_inject_event($h, 0, ['fxt' => 0x0e, 'fxp' => 0x6e]);
    orvo_play_frame($h);
    orvo_load_module_from_memory($h, rowdelay_it());
    orvo_start_player($h, 44100, 0);
    return min(rows($h, 24));
}, 0];

check_rows('inject', $rows);
?>
--EXPECT--
inject: all rows as expected
