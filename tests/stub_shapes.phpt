--TEST--
The stub's array shapes describe what the functions return for every fixture, and inject_event's event keys
--EXTENSIONS--
orvo
--FILE--
<?php
declare(strict_types=1);
require __DIR__ . '/stub.inc';

/* Where $value departs from $type, as "path: problem" lines; [] when it matches. */
function mismatches(array $type, mixed $value, string $path): array
{
    switch ($type[0]) {
        case 'int':
        case 'string':
            return get_debug_type($value) === $type[0] ? [] : ["$path: " . get_debug_type($value) . ", not $type[0]"];
        case 'false':
            return $value === false ? [] : ["$path: not false"];
        case 'union':
            $all = [];
            foreach ($type[1] as $member) {
                $found = mismatches($member, $value, $path);
                if ($found === []) {
                    return [];
                }
                $all = array_merge($all, $found);
            }
            return $all;
        case 'list':
            if (!is_array($value) || !array_is_list($value)) {
                return ["$path: not a list"];
            }
            $found = [];
            foreach ($value as $i => $element) {
                $found = array_merge($found, mismatches($type[1], $element, "{$path}[$i]"));
            }
            return $found;
        case 'shape':
            if (!is_array($value)) {
                return ["$path: " . get_debug_type($value) . ', not an array'];
            }
            $found = [];
            foreach (array_diff_key($value, $type[1]) as $key => $unused) {
                $found[] = "$path: key \"$key\" is not in the shape";
            }
            foreach ($type[1] as $key => [$entry, $optional]) {
                if (!array_key_exists($key, $value)) {
                    if (!$optional) {
                        $found[] = "$path: no key \"$key\"";
                    }
                    continue;
                }
                $found = array_merge($found, mismatches($entry, $value[$key], "{$path}[$key]"));
            }
            return $found;
    }
    return ["$path: the reader has no check for $type[0]"];
}

$shapes = stub_shapes(stub_text());
$problems = [];
$compared = 0;
$check = function (string $function, mixed $value, string $what) use ($shapes, &$problems, &$compared): void {
    $compared++;
    foreach (mismatches($shapes[$function]['@return'], $value, $what) as $problem) {
        $problems[] = $problem;
    }
};

$check('orvo_get_format_list', orvo_get_format_list(), 'format list');
$check('orvo_test_module', orvo_test_module(__FILE__), 'test of a PHP file');
$fixtures = glob(__DIR__ . '/fixtures/*.{mod,xm,it}', GLOB_BRACE);
foreach ($fixtures as $path) {
    $name = basename($path);
    $check('orvo_test_module', orvo_test_module($path), "test of $name");
    $h = orvo_create_context();
    $check('orvo_get_module_info', orvo_get_module_info($h), 'module info with nothing loaded');
    $check('orvo_get_frame_info', orvo_get_frame_info($h), 'frame before loading');
    orvo_load_module($h, $path);
    $check('orvo_get_module_info', orvo_get_module_info($h), "module info of $name");
    orvo_start_player($h, 8000, ORVO_FORMAT_MONO);
    for ($i = 0; $i < 50 && orvo_play_frame($h) === 0; $i++) {
        $check('orvo_get_frame_info', orvo_get_frame_info($h), "frame $i of $name");
    }
    orvo_free_context($h);
}

/* inject_event's event keys are the event keys the frame record's channels give. */
$event = $shapes['orvo_inject_event']['@psalm-param'];
$frameEvent = $shapes['orvo_get_frame_info']['@return'][1]['channel_info'][0][1][1]['event'][0];
if (array_keys($event[1]) !== array_keys($frameEvent[1]) || array_filter(array_column($event[1], 1), fn ($o) => !$o)) {
    $problems[] = 'inject_event: the event keys are not the frame event keys, all optional';
}

echo $problems === [] ? 'ok' : implode("\n", array_slice(array_unique($problems), 0, 20)), "\n";
printf("%s module fixtures, %s values compared\n", count($fixtures) >= 5 ? 'at least 5' : count($fixtures),
    $compared > 5 * count($fixtures) ? 'over 5 per fixture' : $compared);

/* The reader itself notices a departure. */
echo implode("\n", mismatches(ShapeReader::read('array{a: int, b?: list<string>}|false'), ['a' => '1', 'b' => [1], 'c' => 0], 'v')), "\n";
?>
--EXPECT--
ok
at least 5 module fixtures, over 5 per fixture values compared
v: key "c" is not in the shape
v[a]: string, not int
v[b][0]: int, not string
v: not false
