--TEST--
docs/functions.md documents each orvo function as PHP reflects it, in order, and in its list at the top, as README's table does, each newer release's functions as the extension has them, the arrays as returned, each constant with libxmp's value, and the failure codes by constant
--EXTENSIONS--
orvo
--FILE--
<?php
declare(strict_types=1);

/* A type as its sorted members, so "int|array" and "array|int" compare equal. */
function type_key(?string $type): string
{
    if ($type === null || $type === '') {
        return '(none)';
    }
    $parts = explode('|', $type);
    sort($parts);
    return implode('|', $parts);
}

/* The types only the stub's docblocks give (resources): [function][parameter or '@return']. */
function stub_doc_types(string $stub): array
{
    preg_match_all('~(/\*\*(?:(?!\*/).)*\*/)\s*function\s+(\w+)~s', $stub, $m, PREG_SET_ORDER);
    $types = [];
    foreach ($m as [, $docblock, $name]) {
        preg_match_all('/@param\s+(\S+)\s+\$(\w+)/', $docblock, $params, PREG_SET_ORDER);
        foreach ($params as [, $type, $param]) {
            $types[$name][$param] = $type;
        }
        if (preg_match('/@return\s+(\S+)/', $docblock, $ret)) {
            $types[$name]['@return'] = $ret[1];
        }
    }
    return $types;
}

/* A signature as [name, [[parameter, type key, optional], ...], return type key]. */
function reflected(ReflectionFunction $f, array $docTypes): array
{
    $name = $f->getName();
    $params = [];
    foreach ($f->getParameters() as $p) {
        $type = $p->hasType() ? (string) $p->getType() : ($docTypes[$name][$p->getName()] ?? null);
        $params[] = [$p->getName(), type_key($type), $p->isOptional()];
    }
    $return = $f->hasReturnType() ? (string) $f->getReturnType() : ($docTypes[$name]['@return'] ?? null);
    return [$name, $params, type_key($return)];
}

/* The signature a documentation line states, in the same form; null when the line is not one. */
function documented(string $line): ?array
{
    if (!preg_match('/^(orvo_\w+)\((.*)\)(?::\s*(\S+))?$/', $line, $m)) {
        return null;
    }
    $params = [];
    foreach ($m[2] === '' ? [] : explode(',', $m[2]) as $param) {
        if (!preg_match('/^\s*(\S+)\s+\$(\w+)\s*(=.*)?$/', $param, $p)) {
            return null;
        }
        $params[] = [$p[2], type_key($p[1]), isset($p[3])];
    }
    return [$m[1], $params, type_key($m[3] ?? null)];
}

function show(array $sig): string
{
    $params = array_map(fn ($p) => "$p[1] \$$p[0]" . ($p[2] ? ' = ...' : ''), $sig[1]);
    return "$sig[0](" . implode(', ', $params) . "): $sig[2]";
}

/* [key, type] rows of the first table after an anchor; type null where the table has no Type column. */
function table_rows(string $doc, string $anchor): array
{
    $at = strpos($doc, "<a id=\"$anchor\"></a>");
    if ($at === false || !preg_match('/^(\|[^\n]*)\n\|---[^\n]*\n((?:\|[^\n]*\n)+)/m', $doc, $m, 0, $at)) {
        return [];
    }
    $header = array_map('trim', explode('|', trim($m[1], '|')));
    $typeColumn = array_search('Type', $header, true);
    $rows = [];
    foreach (explode("\n", trim($m[2])) as $line) {
        $cells = array_map('trim', explode('|', trim($line, '|')));
        $key = $cells[0] === '0 (integer key)' ? 0 : trim($cells[0], '"');
        $rows[] = [$key, $typeColumn === false ? null : $cells[$typeColumn]];
    }
    return $rows;
}

/* Whether a value is of a documented type: int, string, bytes (", N" for an exact length), array, list. */
function type_matches(string $type, mixed $value): bool
{
    return match (true) {
        $type === 'int' => is_int($value),
        $type === 'string' => is_string($value),
        str_starts_with($type, 'bytes') => is_string($value)
            && (!preg_match('/^bytes, (\d+)$/', $type, $n) || strlen($value) === (int) $n[1]),
        $type === 'array', $type === 'list' => is_array($value),
        default => false,
    };
}

/* The stub's constants: [constant => the libxmp macro it holds]. */
function stub_constants(string $stub): array
{
    preg_match_all('/@cvalue\s+(\w+)\s*\*\/\s*const\s+(\w+)\s*=/', $stub, $m);
    return array_combine($m[2], $m[1]);
}

/* Whether a @cvalue names one of libxmp's variables (xmp_vercode), read from the running library,
 * rather than one of its macros. */
function is_library_variable(string $cvalue): bool
{
    return preg_match('/^[a-z]/', $cvalue) === 1;
}

/* The values a documentation table row gives a constant, written in decimal or hex, each as an int. */
function documented_values(string $cell): array
{
    preg_match_all('/-?0x[0-9a-f]+|-?\d+/i', $cell, $m);
    return array_map(fn ($v) => intval($v, 0), $m[0]);
}

require dirname(__DIR__) . '/tests/ref.inc';
require dirname(__DIR__) . '/tests/stub.inc';

$root = dirname(__DIR__);
$doc = file_get_contents("$root/docs/functions.md");
$docTypes = stub_doc_types(file_get_contents("$root/src/orvo.stub.php"));
$expected = array_values(array_map(
    fn ($f) => reflected($f, $docTypes),
    (new ReflectionExtension('orvo'))->getFunctions()
));
$expectedNames = array_column($expected, 0);
/* The page documents every function of the stub, those the running libxmp lacks (and the extension
 * then leaves out) included. */
$stubNames = array_keys(stub_functions());
$problems = [];

/* Function sections: a "### orvo_..." heading, then a php block whose first line is the signature. */
preg_match_all('/^### (orvo_\w+)[ \t]*\n(.*?)(?=^#{1,3} |\z)/ms', $doc, $sections, PREG_SET_ORDER);
$found = [];
foreach ($sections as [, $heading, $body]) {
    if (!preg_match('/^```php\n([^\n]*)\n/m', $body, $block) || ($sig = documented(trim($block[1]))) === null) {
        $problems[] = "$heading: no signature line";
        continue;
    }
    if ($sig[0] !== $heading) {
        $problems[] = "$heading: signature names $sig[0]";
    }
    $found[] = $sig;
}
if (array_column($found, 0) !== $stubNames) {
    $problems[] = 'documented order: ' . implode(' ', array_column($found, 0));
    $problems[] = 'stub order:       ' . implode(' ', $stubNames);
}
$byName = array_column($found, null, 0);
foreach ($expected as $sig) {
    if (isset($byName[$sig[0]]) && $byName[$sig[0]] !== $sig) {
        $problems[] = 'documented ' . show($byName[$sig[0]]) . "\n  reflected  " . show($sig);
    }
}

/* Every function the text names anywhere (prose, examples) exists. */
preg_match_all('/\b(orvo_\w+)\s*\(/', $doc, $calls);
foreach (array_unique(array_diff($calls[1], $stubNames)) as $unknown) {
    $problems[] = "names a function the extension does not have: $unknown";
}

/* Every in-page link has its anchor, and every function has one under its own name. */
preg_match_all('/<a id="([^"]+)"><\/a>/', $doc, $anchors);
preg_match_all('/\]\(#([^)]+)\)/', $doc, $links);
$missing = array_merge(array_diff($links[1], $anchors[1]), array_diff($stubNames, $anchors[1]));
foreach (array_unique($missing) as $anchor) {
    $problems[] = "no anchor \"$anchor\"";
}

echo $problems === [] ? 'ok' : implode("\n", $problems), "\n";
echo "functions documented: ", count($found) === count($stubNames) ? 'as many as the stub declares' : count($found)
    . ' of ' . count($stubNames), "\n";

/* The functions a newer libxmp brings: each section that begins "From libxmp X: defined only where
 * the running libxmp has `xmp_...`" gives [function => X]. The extension has each exactly from X
 * on, and leaves out no other. */
$newer = [];
foreach ($sections as [, $heading, $body]) {
    if (preg_match('/^From libxmp (\d+)\.(\d+)\.(\d+): defined only where the running libxmp has `xmp_\w+`/m', $body, $v)) {
        $newer[$heading] = [sprintf('%s.%s.%s', $v[1], $v[2], $v[3]), ($v[1] << 16) | ($v[2] << 8) | $v[3]];
    }
}
$problems = [];
foreach ($stubNames as $name) {
    $expectedHere = !isset($newer[$name]) || ORVO_LIBXMP_VERCODE >= $newer[$name][1];
    if (in_array($name, $expectedNames, true) !== $expectedHere) {
        $problems[] = "$name is " . ($expectedHere ? 'left out' : 'there') . ' on libxmp ' . ORVO_LIBXMP_VERSION
            . (isset($newer[$name]) ? ", documented from {$newer[$name][0]}" : ', documented for every release');
    }
}

/* README's table of functions: a row for each in the stub's order, its parameters as the stub names
 * them with their defaults, marked "(libxmp X and later only)" exactly where the section says so. */
$readme = file_get_contents("$root/README.md");
preg_match('/^## Functions\n(.*?)(?=^## )/ms', $readme, $part);
preg_match_all('/^\| `(orvo_\w+)\((.*?)\)`( \(libxmp (\S+) and later only\))? \|/m', $part[1] ?? '', $rows, PREG_SET_ORDER);
$tabled = array_column($rows, 1);
if ($tabled !== $stubNames) {
    $problems[] = "README's table lacks " . (implode(' ', array_diff($stubNames, $tabled)) ?: 'none') . ', adds '
        . (implode(' ', array_diff($tabled, $stubNames)) ?: 'none') . ', in the order ' . implode(' ', $tabled);
}
foreach ($rows as $row) {
    [, $name, $list] = $row;
    $stubbed = implode(', ', array_map(fn ($p) => "\$$p[0]" . ($p[2] === null ? '' : " = $p[2]"), stub_functions()[$name] ?? []));
    if ($list !== $stubbed) {
        $problems[] = "README's table gives $name($list), the stub $name($stubbed)";
    }
    if (($row[4] ?? null) !== ($newer[$name][0] ?? null)) {
        $problems[] = "README's table marks $name for " . ($row[4] ?? 'every release') . ', its section for '
            . ($newer[$name][0] ?? 'every release');
    }
}

/* The list at the top of the page links every function once, and ends with the newer releases' own. */
$top = substr($doc, 0, (int) strpos($doc, '<a id="conventions"></a>'));
preg_match_all('/\[(orvo_\w+)\]\(#(orvo_\w+)\)/', $top, $links, PREG_SET_ORDER);
$linked = array_column($links, 1);
sort($linked);
$sorted = $stubNames;
sort($sorted);
if ($linked !== $sorted) {
    $problems[] = 'the list at the top links ' . implode(' ', array_diff($linked, $sorted)) . ' and misses '
        . implode(' ', array_diff($sorted, $linked)) . (count(array_unique($linked)) < count($linked) ? ', some twice' : '');
}
foreach ($links as [, $text, $target]) {
    if ($text !== $target) {
        $problems[] = "the list at the top links $text to #$target";
    }
}
foreach (array_unique(array_column($newer, 0)) as $release) {
    $fromRelease = array_keys(array_filter($newer, fn ($n) => $n[0] === $release));
    preg_match('/from libxmp ' . preg_quote($release) . '\s+only,((?:\s*\[orvo_\w+\]\(#orvo_\w+\),?)+)/', $top, $group);
    preg_match_all('/\[(orvo_\w+)\]/', $group[1] ?? '', $grouped);
    if ($grouped[1] !== $fromRelease) {
        $problems[] = "the list at the top gives as from libxmp $release only: " . implode(' ', $grouped[1]);
    }
}
echo $problems === [] ? 'ok' : implode("\n", $problems), "\n";
printf("README's table, the list at the top and %d functions of newer releases compared\n", count($newer));

/* The array formats' tables against what the extension returns for a module fixture. */
$module = dirname(__DIR__) . '/tests/fixtures/keymap.it';
$h = orvo_create_context();
orvo_load_module($h, $module);
$info = orvo_get_module_info($h);
$data = orvo_get_module_data($h);
orvo_start_player($h, 44100, 0);
orvo_play_frame($h);
$frame = orvo_get_frame_info($h);
$mod = $info['mod'];
$arrays = [
    'frame-record' => $frame,
    'channel-state' => $frame['channel_info'][0],
    'module-record' => $info,
    'module-array' => $mod,
    'pattern-array' => $mod['xxp'][0],
    'track-array' => $mod['xxt'][0],
    'instrument-array' => $mod['xxi'][0],
    'envelope-array' => $mod['xxi'][0]['aei'],
    'key-map-array' => $mod['xxi'][0]['map'][0],
    'sub-instrument-array' => $mod['xxi'][0]['sub'],
    'sample-array' => $mod['xxs'],
    'channel-array' => $mod['xxc'][0],
    'event-array' => $frame['channel_info'][0]['event'],
    'test-result' => orvo_test_module($module),
    'complete-pattern-array' => $data['mod']['xxp'][0],
    'complete-track-array' => $data['mod']['xxt'][0],
    'sequence-array' => $data['seq_data'][0],
];
$problems = [];
foreach ($arrays as $anchor => $array) {
    $rows = table_rows($doc, $anchor);
    if (array_column($rows, 0) !== array_keys($array)) {
        $problems[] = "$anchor: documented keys " . json_encode(array_column($rows, 0))
            . ', returned ' . json_encode(array_keys($array));
        continue;
    }
    // The text before the table, where it counts the keys, counts them right.
    $intro = substr($doc, (int) strpos($doc, "<a id=\"$anchor\"></a>"));
    if (preg_match('/\A(?:(?!\n\|).)*?\b(\d+) keys\b/s', $intro, $n) && (int) $n[1] !== count($array)) {
        $problems[] = "$anchor: the text says $n[1] keys, the record has " . count($array);
    }
    foreach ($rows as [$key, $type]) {
        $value = $array[$key];
        if ($type !== null && !type_matches($type, $value)) {
            $returned = is_string($value) ? 'string(' . strlen($value) . ')' : get_debug_type($value);
            $problems[] = "$anchor: \"$key\" is documented as $type, returned $returned";
        }
    }
}

echo $problems === [] ? 'ok' : implode("\n", $problems), "\n";
printf("%d array formats compared\n", count($arrays));

/* Constants: each the stub declares is registered exactly when xmp.h has its macro, with the
 * macro's value, and has a row in the constants tables giving that value. */
$declared = stub_constants(file_get_contents("$root/src/orvo_constants.stub.php"));
$macros = orvo_ref_macro_values(array_values(array_filter($declared, fn ($m) => !is_library_variable($m))));
$registered = get_defined_constants(true)['orvo'] ?? [];
$constantsDoc = substr($doc, (int) strpos($doc, '<a id="constants"></a>'));
preg_match_all('/^\| `(ORVO_\w+)` \| ([^|]*) \|/m', $constantsDoc, $rows);
$rows = array_combine($rows[1], $rows[2]);
$problems = [];
foreach ($declared as $constant => $macro) {
    if (!isset($rows[$constant])) {
        $problems[] = "$constant is not documented";
    }
    if (is_library_variable($macro)) {
        if (!defined($constant)) {
            $problems[] = "$constant, libxmp's $macro, is not registered";
        }
        continue;
    }
    if (!array_key_exists($macro, $macros)) {
        if (defined($constant)) {
            $problems[] = "$constant is registered, but xmp.h has no $macro";
        }
        continue;
    }
    if (!defined($constant) || constant($constant) !== $macros[$macro]) {
        $problems[] = "$constant is " . var_export($registered[$constant] ?? null, true) . ", $macro is $macros[$macro]";
    }
    if (isset($rows[$constant]) && !in_array($macros[$macro], documented_values($rows[$constant]), true)) {
        $problems[] = "$constant is documented as \"{$rows[$constant]}\", $macro is $macros[$macro]";
    }
}
foreach (array_diff(array_keys($registered), array_keys($declared)) as $constant) {
    $problems[] = "$constant is registered but not declared in the stub";
}
foreach (array_diff(array_keys($rows), array_keys($declared)) as $constant) {
    $problems[] = "$constant is documented but not declared in the stub";
}
/* Each function's "Returns" and "Refused" name their codes by constant: a negative number there
 * only follows its constant, as "`-ORVO_ERROR_STATE` (-8", and agrees with the constant's value. */
preg_match_all('/^\*\*(?:Returns|Refused)\*\*(?:(?!\n\n).)*/ms', $doc, $paragraphs);
foreach ($paragraphs[0] as $paragraph) {
    preg_match_all('/`-(ORVO_\w+)`\s+\(-(\d+)/', $paragraph, $pairs, PREG_SET_ORDER);
    foreach ($pairs as [, $constant, $value]) {
        if (!defined($constant) || constant($constant) !== (int) $value) {
            $problems[] = "gives -$constant as -$value: " . strtok($paragraph, "\n");
        }
    }
    if (preg_match('/(?<![\w.])-\d/', preg_replace('/`-ORVO_\w+`\s+\(-\d+/', '', $paragraph))) {
        $problems[] = 'a code by number only: ' . strtok($paragraph, "\n");
    }
}

/* Every ORVO_ constant the page names anywhere (prose, examples) is one the stub declares; the
 * scripts' environment variables (ORVO_SO=...) are not constants. */
preg_match_all('/\bORVO_[A-Z0-9_]+\b(?!=)/', $doc, $named);
foreach (array_unique(array_diff($named[0], array_keys($declared))) as $unknown) {
    $problems[] = "names a constant the extension does not declare: $unknown";
}

echo $problems === [] ? 'ok' : implode("\n", $problems), "\n";
$fromMacros = array_diff_key($registered, array_filter($declared, fn ($m) => is_library_variable($m)));
if (count($fromMacros) !== count($macros)) {
    echo count($fromMacros), " constants registered for ", count($macros), " macros in xmp.h\n";
}
echo "constants declared: ", count($declared) > 90 ? 'over 90' : count($declared), "\n";
?>
--EXPECT--
ok
functions documented: as many as the stub declares
ok
README's table, the list at the top and 4 functions of newer releases compared
ok
17 array formats compared
ok
constants declared: over 90
