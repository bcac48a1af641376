--TEST--
orvo_get_module_data(): every sequence (sub-song), each played from its entry point for its duration
--EXTENSIONS--
orvo
--FILE--
<?php
/* A ProTracker cell: Amiga period, sample number, effect and parameter. */
function cell(int $period, int $sample, int $fx, int $param): string
{
    return chr(($sample & 0xf0) | ($period >> 8)) . chr($period & 0xff) . chr((($sample & 0x0f) << 4) | $fx) . chr($param);
}

/* 64 rows of 4 channels, empty but for $cells[row][channel]. */
function pattern(array $cells): string
{
    $p = '';
    for ($row = 0; $row < 64; $row++) {
        for ($c = 0; $c < 4; $c++) {
            $p .= $cells[$row][$c] ?? "\0\0\0\0";
        }
    }
    return $p;
}

// Orders 0 1. Pattern 0 jumps back to order 0 after 16 rows (B00), so order 1 is never reached
// from the start and is a second sequence: pattern 1 breaks after 8 rows (D00) and the song ends.
// Default speed 6 and tempo 125: 20 ms a frame, 120 ms a row.
$mod = str_pad('two songs', 20, "\0")
    . str_pad('beep', 22, "\0") . pack('n', 16) . "\x00\x40" . pack('nn', 0, 16)
    . str_repeat(str_repeat("\0", 22) . "\0\0\0\0\0\0\0\1", 30)
    . chr(2) . chr(127) . str_pad("\x00\x01", 128, "\0") . 'M.K.'
    . pattern([0 => [cell(428, 1, 0, 0)], 15 => [3 => cell(0, 0, 0xB, 0)]])
    . pattern([0 => [cell(214, 1, 0, 0)], 7 => [3 => cell(0, 0, 0xD, 0)]])
    . str_repeat("\x40\xc0", 16);

$h = orvo_create_context();
echo "load: ", orvo_load_module_from_memory($h, $mod), "\n";
$data = orvo_get_module_data($h, false);
echo "num_sequences {$data['num_sequences']}, seq_data ", json_encode($data['seq_data']), "\n";
echo "first-only record: ", json_encode(orvo_get_module_info($h)['seq_data']), "\n";

foreach ($data['seq_data'] as $n => $seq) {
    orvo_start_player($h, 8000, 0);
    orvo_set_position($h, $seq['entry_point']);
    $frames = 0;
    $positions = $sequences = [];
    while (orvo_play_frame($h) === 0) {
        $fi = orvo_get_frame_info($h);
        if ($fi['loop_count'] > 0) {
            break;
        }
        $frames++;
        $positions[$fi['pos']] = true;
        $sequences[$fi['sequence']] = true;
    }
    printf("sequence %d: %d frames of %d ms = %d ms, positions %s, frame sequence %s\n", $n, $frames, $fi['frame_time'] / 1000,
        $frames * $fi['frame_time'] / 1000, implode(',', array_keys($positions)), implode(',', array_keys($sequences)));
    orvo_end_player($h);
}
?>
--EXPECT--
load: 0
num_sequences 2, seq_data [{"entry_point":0,"duration":1920},{"entry_point":1,"duration":960}]
first-only record: {"entry_point":0,"duration":1920}
sequence 0: 96 frames of 20 ms = 1920 ms, positions 0, frame sequence 0
sequence 1: 48 frames of 20 ms = 960 ms, positions 1, frame sequence 1
