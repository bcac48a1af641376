--TEST--
orvo_load_module_from_memory(): whole images (zero bytes included) load; truncated and empty ones give libxmp's codes
--EXTENSIONS--
orvo
--FILE--
<?php
$h = orvo_create_context();
foreach (['basic.mod', 'demo.mod', 'envelopes.xm', 'keymap.it', 'empty.xm'] as $file) {
    $image = file_get_contents(__DIR__ . "/fixtures/$file");
    $whole = orvo_load_module_from_memory($h, $image);
    $info = orvo_get_module_info($h);
    $same = $info !== false && bin2hex($info['md5']) === md5($image);
    // A module image cut after 100 bytes: the MOD signature at offset 1080 is gone, so no loader takes it
    // (-3, XMP_ERROR_FORMAT); XM and IT keep their signature, and their loaders fail (-4, XMP_ERROR_LOAD).
    $cut = orvo_load_module_from_memory($h, substr($image, 0, 100));
    printf("%-13s zero bytes %s, whole %d (%s, md5 %s), first 100 bytes %d, then loaded: %s\n", $file,
        str_contains($image, "\0") ? 'yes' : 'no', $whole, $info['mod']['name'], $same ? 'same' : 'differs', $cut,
        var_export(orvo_get_module_info($h) !== false, true));
}
// An empty image is refused by libxmp as an invalid size (-7).
echo "empty image: ", orvo_load_module_from_memory($h, ''), "\n";
// libxmp copies what it needs while loading: the module plays after the script's string is gone.
$image = file_get_contents(__DIR__ . '/fixtures/basic.mod');
orvo_load_module_from_memory($h, $image);
unset($image);
orvo_start_player($h, 44100, 0);
orvo_play_frame($h);
$fi = orvo_get_frame_info($h);
echo "plays after the string is gone: speed {$fi['speed']}, bpm {$fi['bpm']}, first note {$fi['channel_info'][0]['note']}\n";
?>
--EXPECT--
basic.mod     zero bytes yes, whole 0 (orvo basic, md5 same), first 100 bytes -3, then loaded: false
demo.mod      zero bytes yes, whole 0 (orvo demo, md5 same), first 100 bytes -3, then loaded: false
envelopes.xm  zero bytes yes, whole 0 (orvo envelopes, md5 same), first 100 bytes -4, then loaded: false
keymap.it     zero bytes yes, whole 0 (orvo keymap, md5 same), first 100 bytes -4, then loaded: false
empty.xm      zero bytes yes, whole 0 (orvo empty, md5 same), first 100 bytes -4, then loaded: false
empty image: -7
plays after the string is gone: speed 3, bpm 150, first note 60
