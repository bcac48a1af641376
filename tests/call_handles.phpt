--TEST--
Handles: foreign and freed resources throw TypeError; freeing returns null once and closes every copy
--EXTENSIONS--
orvo
--FILE--
<?php
$fixture = __DIR__ . '/fixtures/basic.mod';

function attempt(string $label, callable $call): void
{
    try {
        $result = $call();
        echo "$label = ", var_export($result, true), "\n";
    } catch (Throwable $e) {
        echo "$label: ", get_class($e), ": ", $e->getMessage(), "\n";
    }
}

// Calls that take a handle, each with otherwise valid arguments.
$calls = [
    'orvo_play_frame' => fn ($h) => orvo_play_frame($h),
    'orvo_get_frame_info' => fn ($h) => orvo_get_frame_info($h),
    'orvo_get_module_data' => fn ($h) => orvo_get_module_data($h, false),
    'orvo_load_module' => fn ($h) => orvo_load_module($h, $fixture),
    'orvo_channel_vol' => fn ($h) => orvo_channel_vol($h, 0, 50),
    'orvo_inject_event' => fn ($h) => orvo_inject_event($h, 0, ['note' => 61]),
    'orvo_end_smix' => fn ($h) => orvo_end_smix($h),
    'orvo_free_context' => fn ($h) => orvo_free_context($h),
];

$foreign = fopen('php://memory', 'r');
echo "foreign handle (", get_resource_type($foreign), "):\n";
foreach ($calls as $name => $call) {
    attempt("  $name", fn () => $call($foreign));
}
echo "  foreign stream still open: ", get_resource_type($foreign), "\n";

$h = orvo_create_context();
$copy = $h;
echo "load = ", orvo_load_module($h, $fixture), ", start = ", orvo_start_player($h, 44100, 0), "\n";
attempt('first free', fn () => orvo_free_context($h));
echo "gettype: ", gettype($h), ", copy: ", gettype($copy), ", type: ", get_resource_type($h), "\n";
echo "freed handle:\n";
foreach ($calls as $name => $call) {
    attempt("  $name", fn () => $call($copy));
}

$other = orvo_create_context();
echo "a new handle works: load = ", orvo_load_module($other, $fixture), "\n";
?>
--EXPECT--
foreign handle (stream):
  orvo_play_frame: TypeError: orvo_play_frame(): supplied resource is not a valid orvo_context resource
  orvo_get_frame_info: TypeError: orvo_get_frame_info(): supplied resource is not a valid orvo_context resource
  orvo_get_module_data: TypeError: orvo_get_module_data(): supplied resource is not a valid orvo_context resource
  orvo_load_module: TypeError: orvo_load_module(): supplied resource is not a valid orvo_context resource
  orvo_channel_vol: TypeError: orvo_channel_vol(): supplied resource is not a valid orvo_context resource
  orvo_inject_event: TypeError: orvo_inject_event(): supplied resource is not a valid orvo_context resource
  orvo_end_smix: TypeError: orvo_end_smix(): supplied resource is not a valid orvo_context resource
  orvo_free_context: TypeError: orvo_free_context(): supplied resource is not a valid orvo_context resource
  foreign stream still open: stream
load = 0, start = 0
first free = NULL
gettype: resource (closed), copy: resource (closed), type: Unknown
freed handle:
  orvo_play_frame: TypeError: orvo_play_frame(): supplied resource is not a valid orvo_context resource
  orvo_get_frame_info: TypeError: orvo_get_frame_info(): supplied resource is not a valid orvo_context resource
  orvo_get_module_data: TypeError: orvo_get_module_data(): supplied resource is not a valid orvo_context resource
  orvo_load_module: TypeError: orvo_load_module(): supplied resource is not a valid orvo_context resource
  orvo_channel_vol: TypeError: orvo_channel_vol(): supplied resource is not a valid orvo_context resource
  orvo_inject_event: TypeError: orvo_inject_event(): supplied resource is not a valid orvo_context resource
  orvo_end_smix: TypeError: orvo_end_smix(): supplied resource is not a valid orvo_context resource
  orvo_free_context: TypeError: orvo_free_context(): supplied resource is not a valid orvo_context resource
a new handle works: load = 0
