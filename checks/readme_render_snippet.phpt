--TEST--
README's rendering snippet runs as written and streams the whole pass of a module to its file
--EXTENSIONS--
orvo
--FILE--
<?php
declare(strict_types=1);

$readme = file_get_contents(dirname(__DIR__) . '/README.md');
$section = substr($readme, (int) strpos($readme, "\n## Rendering a module\n"));
if (!preg_match('/^```php\n(.*?)^```/ms', $section, $m)) {
    exit("no php block under \"Rendering a module\"\n");
}
$module = dirname(__DIR__) . '/tests/fixtures/basic.mod';
$pcm = tempnam(sys_get_temp_dir(), 'orvo-readme-');
$code = str_replace(["'song.mod'", "'song.pcm'"], [var_export($module, true), var_export($pcm, true)], $m[1]);
echo str_contains($code, $pcm) && str_contains($code, $module) ? 'paths replaced' : 'the snippet names other files', "\n";
echo str_contains($code, '.= $fi[') ? 'collects the audio in a string' : 'streams', "\n";

eval($code);

$h = orvo_create_context();
orvo_load_module($h, $module);
orvo_start_player($h, 44100, 0);
$expected = '';
while (orvo_play_frame($h) === 0 && ($fi = orvo_get_frame_info($h))['loop_count'] === 0) {
    $expected .= $fi['buffer'];
}
orvo_free_context($h);
echo 'wrote ', strlen($expected) > 0 && file_get_contents($pcm) === $expected ? 'the whole pass' : filesize($pcm) . ' bytes', "\n";
unlink($pcm);
?>
--EXPECT--
paths replaced
streams
wrote the whole pass
