--TEST--
orvo_get_frame_info(): arrays and strings a script keeps never change when later frames are rendered or when one is modified
--EXTENSIONS--
orvo
--FILE--
<?php
$h = orvo_create_context();
orvo_load_module($h, __DIR__ . '/fixtures/basic.mod');
orvo_start_player($h, 44100, 0);

// Keep every frame's whole array, and separately the buffer and channel 0 of frames whose array is let go.
$kept = $snapshots = [];
$buffers = $bufferCopies = $channels = $channelSnapshots = [];
for ($i = 0; $i < 50; $i++) {
    orvo_play_frame($h);
    $kept[$i] = orvo_get_frame_info($h);
    $snapshots[$i] = serialize($kept[$i]);

    orvo_play_frame($h);
    $fi = orvo_get_frame_info($h);
    $buffers[$i] = $fi['buffer'];
    $bufferCopies[$i] = bin2hex($fi['buffer']);
    $channels[$i] = $fi['channel_info'][0];
    $channelSnapshots[$i] = serialize($fi['channel_info'][0]);
    unset($fi);
}

echo "distinct frames kept: ", count(array_unique($snapshots)), ", distinct buffers: ",
    count(array_unique($bufferCopies)), ", channel 0 records vary: ",
    var_export(count(array_unique($channelSnapshots)) > 1, true), "\n";

$changed = array_keys(array_filter($kept, fn ($fi, $i) => serialize($fi) !== $snapshots[$i], ARRAY_FILTER_USE_BOTH));
echo "kept arrays changed since received: ", $changed ? implode(',', $changed) : 'none', "\n";
$changed = array_keys(array_filter($buffers, fn ($b, $i) => bin2hex($b) !== $bufferCopies[$i], ARRAY_FILTER_USE_BOTH));
echo "kept buffers changed: ", $changed ? implode(',', $changed) : 'none', "\n";
$changed = array_keys(array_filter($channels, fn ($c, $i) => serialize($c) !== $channelSnapshots[$i], ARRAY_FILTER_USE_BOTH));
echo "kept channel records changed: ", $changed ? implode(',', $changed) : 'none', "\n";

// Writing into one kept array touches that array only: not the others (which shared an all-zero channel 10), not
// the next frame.
$kept[20]['channel_info'][10]['volume'] = 99;
$kept[20]['channel_info'][10]['event']['note'] = 61;
$kept[21]['buffer'][0] = 'x';
orvo_play_frame($h);
$next = orvo_get_frame_info($h);
echo "modified: ", $kept[20]['channel_info'][10]['volume'], '/', $kept[20]['channel_info'][10]['event']['note'],
    ", frame 21's buffer starts with ", $kept[21]['buffer'][0], "\n";
$changed = array_keys(array_filter($kept, fn ($fi, $i) => serialize($fi) !== $snapshots[$i], ARRAY_FILTER_USE_BOTH));
echo "kept arrays differing now: ", implode(',', $changed), "\n";
echo "next frame's channel 10: volume ", $next['channel_info'][10]['volume'], ", event note ",
    $next['channel_info'][10]['event']['note'], ", whole frame 19 untouched: ",
    var_export(serialize($kept[19]['channel_info'][10]) === serialize($next['channel_info'][10]), true), "\n";
$kept[20]['channel_info'][10]['volume'] = 0;
$kept[20]['channel_info'][10]['event']['note'] = 0;
echo "written back: ", var_export(serialize($kept[20]) === $snapshots[20], true), "\n";
?>
--EXPECT--
distinct frames kept: 50, distinct buffers: 50, channel 0 records vary: true
kept arrays changed since received: none
kept buffers changed: none
kept channel records changed: none
modified: 99/61, frame 21's buffer starts with x
kept arrays differing now: 20,21
next frame's channel 10: volume 0, event note 0, whole frame 19 untouched: true
written back: true
