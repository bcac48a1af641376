--TEST--
Megatracker pattern track fields: 0 (no track) and past the tracks are refused at load, by path and from memory; a module of valid fields exports and plays
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
require __DIR__ . '/crafted/mgt.php';

/* The loader stores a field of 0 as track -1, which every reader of the pattern would index the
 * track table with; only the module whose fields name real tracks may load. */
$load = -ORVO_ERROR_LOAD;
$rows = [
    ['tracks loaded and empty', 0],
    ['track field 0', $load],
    ['track fields 0', $load],
    ['track field past the tracks', $load],
];
foreach ($rows as [$name, $want]) {
    $bytes = mgt_cases()[$name];
    $path = scratch_file('module', $bytes);
    $test = orvo_test_module($path);
    $h = orvo_create_context();
    $got = [orvo_load_module($h, $path), orvo_load_module_from_memory($h, $bytes)];
    $state = $want === 0 ? 'loaded' : (orvo_get_module_info($h) === false && orvo_start_player($h, 44100, 0) === -ORVO_ERROR_STATE
        ? 'nothing loaded' : 'a module loaded');
    orvo_free_context($h);
    printf("%s: test %s, by path %d, from memory %d, %s\n", $name,
        is_array($test) ? "{$test['type']} \"{$test['name']}\"" : $test, $got[0], $got[1], $state);
}

/* The module that loads: its pattern names track 1 (the note) and track 0 (the loader's empty
 * track); it exports, plays the note, and plays again from position 0. */
$h = player_from(mgt_cases()['tracks loaded and empty'], false);
$data = orvo_get_module_data($h);
echo 'pattern tracks: ', json_encode($data['mod']['xxp'][0]['index']), ', track rows: ',
    json_encode(array_column($data['mod']['xxt'], 'rows')), ', first notes: ',
    json_encode(array_map(fn (array $t) => $t['events'][0]['note'], $data['mod']['xxt'])), "\n";
orvo_start_player($h, 44100, 0);
$sound = 0;
for ($i = 0; $i < 20 && orvo_play_frame($h) === 0; $i++) {
    $sound += trim(orvo_get_frame_info($h)['buffer'], "\0") !== '';
}
$row = orvo_get_frame_info($h)['row'];
$position = orvo_set_position($h, 0);
$frame = orvo_play_frame($h);
$info = orvo_get_frame_info($h);
printf("sounding frames: %s, then at row %d set_position 0: %s, then frame %d at position %d row %d\n",
    $sound > 0 ? 'some' : 'none', $row, $position < -1 ? $position : 'accepted', $frame, $info['pos'], $info['row']);
?>
--EXPECT--
tracks loaded and empty: test Megatracker "orvo", by path 0, from memory 0, loaded
track field 0: test Megatracker "orvo", by path -4, from memory -4, nothing loaded
track fields 0: test Megatracker "orvo", by path -4, from memory -4, nothing loaded
track field past the tracks: test Megatracker "orvo", by path -4, from memory -4, nothing loaded
pattern tracks: [1,0], track rows: [64,64], first notes: [0,50]
sounding frames: some, then at row 3 set_position 0: accepted, then frame 0 at position 0 row 0
