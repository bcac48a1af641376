--TEST--
Orvo\Player gives the frame records the functions give and wraps muting, seeking, events and the second mixer, throwing on refusals; WavWriter's header on a stream that cannot seek; the progress bar on a terminal; ModuleInfo as JSON
--EXTENSIONS--
orvo
--FILE--
<?php
declare(strict_types=1);
require __DIR__ . '/lib.inc';

use Orvo\{Module, WavWriter};
use Orvo\Cli\Progress;

$bytes = file_get_contents(FIXTURES . '/basic.mod');
$module = Module::fromString($bytes);

// Frame records, as orvo_get_frame_info() gives them, up to the end of the first pass.
$player = $module->player();
$frames = [];
while (($fi = $player->frame()) !== null) {
    $frames[] = $fi;
}
$h = orvo_create_context();
orvo_load_module_from_memory($h, $bytes);
orvo_start_player($h, 44100, 0);
$expected = [];
while (orvo_play_frame($h) === 0 && ($fi = orvo_get_frame_info($h))['loop_count'] === 0) {
    $expected[] = $fi;
}
echo count($frames), ' frames, the functions\' records: ', var_export($frames === $expected, true), "\n";

// A muted channel changes the audio; a seek moves the player.
$plain = $module->player()->buffer(44100 * 4);
$player = $module->player();
echo 'channel 0 was muted: ', var_export($player->mute(0), true), ', now: ', var_export($player->mute(0), true),
    ', muting changes the audio: ', var_export($player->buffer(44100 * 4) !== $plain, true), "\n";
$player = $module->player();
$player->seek(2000);
$player->frame();
echo 'after a seek to 2 s the frame is at ', intdiv(orvo_get_frame_info($module->context())['time'], 100) * 100, " ms\n";

// The second mixer plays a WAV sample over the module.
$plain = $module->player()->buffer(8192);
$smix = $module->player(44100, 0, 1, [FIXTURES . '/beep16.wav']);
$smix->playSample(0, 60, 64, 0);
echo 'a sample over the music changes it: ', var_export($smix->buffer(8192) !== $plain, true), "\n";
$smix->end();

foreach ([
    'mute channel 99' => fn () => $module->player()->mute(99),
    'sample slot 5' => fn () => $module->player(44100, 0, 1, [FIXTURES . '/beep16.wav'])->playSample(5, 60, 64, 0),
    'a module as a sample' => fn () => $module->player(44100, 0, 1, [FIXTURES . '/basic.mod']),
    'rate 1' => fn () => $module->player(1),
] as $label => $case) {
    try {
        $case();
        echo "$label: accepted\n";
    } catch (Orvo\Exception $e) {
        echo "$label: ", $e::class, " ({$e->getCode()})\n";
    }
}

// A WAV to a stream that cannot seek: the sizes given, or the largest when none are.
foreach ([400, null] as $size) {
    ob_start();
    $wav = new WavWriter('php://output', 8000, 1, 8, $size);
    $wav->write(str_repeat("\x80", 400));
    $wav->close();
    $out = ob_get_clean();
    echo 'php://output, ', $size === null ? 'no size' : "$size bytes", ': ', bin2hex(substr($out, 4, 4)), ' ', bin2hex(substr($out, 40, 4)), ', ', strlen($out), " bytes\n";
}

$stream = fopen('php://memory', 'w+b');
$bar = (new Progress($stream, true))->callback('song');
$bar(30000, 60000);
$bar(60000, 60000);
rewind($stream);
echo 'progress: ', json_encode(stream_get_contents($stream)), "\n";
echo 'off a terminal: ', var_export(Progress::on(fopen('php://memory', 'w'))->callback('x'), true), "\n";

echo json_encode(array_diff_key((array) Module::open(FIXTURES . '/envelopes.xm')->info(), ['sampleNames' => 0, 'instrumentNames' => 0])), "\n";
?>
--EXPECT--
288 frames, the functions' records: true
channel 0 was muted: false, now: true, muting changes the audio: true
after a seek to 2 s the frame is at 1600 ms
a sample over the music changes it: true
mute channel 99: Orvo\PlayerException (-7)
sample slot 5: Orvo\PlayerException (-7)
a module as a sample: Orvo\PlayerException (-3)
rate 1: Orvo\PlayerException (-7)
php://output, 400 bytes: b4010000 90010000, 444 bytes
php://output, no size: ffffffff ffffffff, 444 bytes
progress: "\rsong [####################....................] 0:30 \/ 1:00\rsong [########################################] 1:00 \/ 1:00"
off a terminal: NULL
{"title":"orvo envelopes","type":"FastTracker v2.00 XM 1.04","tracker":"FastTracker 2","channels":4,"patterns":3,"instruments":3,"samples":4,"message":"","durationMs":5120,"subsongs":[{"index":0,"entryPoint":0,"durationMs":5120}]}
