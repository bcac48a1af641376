--TEST--
A whole pass rendered through the extension is byte-identical to libxmp's, for every module fixture
--EXTENSIONS--
orvo
--FILE--
<?php
declare(strict_types=1);
require __DIR__ . '/render_pass.inc';

// Frame counts from the fixtures' README; empty.xm plays only silence.
foreach (['basic.mod' => 288, 'demo.mod' => 1728, 'envelopes.xm' => 256, 'keymap.it' => 384, 'empty.xm' => 96] as $file => $expected) {
    [$pcm, $frames] = render_pass(render_open($file));
    $path = orvo_fixture($file);
    $ref = orvo_ref_run("load $path\npcm @PCM@\nstart_player 44100 0\nplay_all\n");
    printf("%-12s frames %d (%s), reference \"%s\", audio %s, %s\n", $file, $frames,
        $frames === $expected ? 'as documented' : "documented $expected", end($ref['lines']),
        trim($pcm, "\0") === '' ? 'silent' : 'sound', render_compare($pcm, $ref['pcm']));
}
?>
--EXPECT--
basic.mod    frames 288 (as documented), reference "play_all 288", audio sound, identical (846720 bytes)
demo.mod     frames 1728 (as documented), reference "play_all 1728", audio sound, identical (6096384 bytes)
envelopes.xm frames 256 (as documented), reference "play_all 256", audio sound, identical (903168 bytes)
keymap.it    frames 384 (as documented), reference "play_all 384", audio sound, identical (1354752 bytes)
empty.xm     frames 96 (as documented), reference "play_all 96", audio silent, identical (338688 bytes)
