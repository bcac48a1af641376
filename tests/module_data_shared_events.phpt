--TEST--
orvo_get_module_data(): events and tracks shared within a record behave as separate values when a script writes into one
--EXTENSIONS--
orvo
--FILE--
<?php
$h = orvo_create_context();
orvo_load_module($h, __DIR__ . '/fixtures/demo.mod');
$fresh = orvo_get_module_data($h, false);

/* "track:row:key" of every event value that differs between two records, and whether the rest is equal. */
function differences(array $a, array $b): string
{
    $found = [];
    foreach ($a['mod']['xxt'] as $t => $track) {
        foreach ($track['events'] as $r => $event) {
            foreach (array_keys(array_diff_assoc($event, $b['mod']['xxt'][$t]['events'][$r])) as $key) {
                $found[] = "$t:$r:$key";
            }
        }
    }
    $strip = function (array $record): array {
        foreach ($record['mod']['xxt'] as $t => $track) {
            $record['mod']['xxt'][$t]['events'] = count($track['events']);
        }
        return $record;
    };
    $rest = $strip($a) === $strip($b) ? 'rest equal' : 'rest DIFFERS';
    return ($found ? count($found) . ' (' . implode(' ', array_slice($found, 0, 3)) . (count($found) > 3 ? ' ...' : '') . ')' : 'none')
        . ", $rest";
}

// Places of the same non-zero event (the drum channel repeats its notes) and of empty rows, and
// the tracks that are copies of one another.
$places = [];
$copies = [];
foreach ($fresh['mod']['xxt'] as $t => $track) {
    $copies[json_encode($track)][] = $t;
    foreach ($track['events'] as $r => $event) {
        $places[json_encode($event)][] = [$t, $r];
    }
}
$zero = json_encode(array_fill_keys(['note', 'ins', 'vol', 'fxt', 'fxp', 'f2t', 'f2p', '_flag'], 0));
$empty = $places[$zero];
unset($places[$zero]);
uasort($places, fn ($a, $b) => count($b) <=> count($a));
$repeated = reset($places);
// Within the distinct tracks only: each of those is one array, which holds each of its events once a row.
$firsts = array_flip(array_map(fn ($ts) => $ts[0], $copies));
$inDistinct = count(array_filter($repeated, fn ($place) => isset($firsts[$place[0]])));
uasort($copies, fn ($a, $b) => count($b) <=> count($a));
$twins = reset($copies);
printf("most repeated event: %s at %d places, %d of them in distinct tracks; empty rows: %d\n", key($places),
    count($repeated), $inDistinct, count($empty));
printf("tracks: %d, distinct %d; the most copied one, track %d, has %d copies\n", count($fresh['mod']['xxt']),
    count($copies), $twins[0], count($twins));

/* How the engine holds an array: "interned" (immutable) or its reference count, less the two that
 * this function's parameter and the dump's argument take. */
function held(array $a): string
{
    ob_start();
    debug_zval_dump($a);
    preg_match('/^array\(\d+\) (?:refcount\((\d+)\)|(interned))/', ob_get_clean(), $m);
    return ($m[2] ?? '') === 'interned' ? 'immutable' : (string) ($m[1] - 2);
}

$data = orvo_get_module_data($h, false);
echo "unchanged: ", differences($data, $fresh), "\n";
echo "holders of the repeated event: ", held($data['mod']['xxt'][$repeated[0][0]]['events'][$repeated[0][1]]),
    ", of the most copied track: ", held($data['mod']['xxt'][$twins[0]]),
    ", of an empty row: ", held($data['mod']['xxt'][$empty[0][0]]['events'][$empty[0][1]]), "\n";

[$t, $r] = $repeated[1];
$data['mod']['xxt'][$t]['events'][$r]['vol'] = 33;
echo "one repeated event written: ", differences($data, $fresh), "; it holds vol ",
    $data['mod']['xxt'][$t]['events'][$r]['vol'], ", its twin ", $data['mod']['xxt'][$repeated[0][0]]['events'][$repeated[0][1]]['vol'], "\n";

$data = orvo_get_module_data($h, false);
[$t, $r] = $empty[5];
$data['mod']['xxt'][$t]['events'][$r]['note'] = 1;
echo "one empty row written: ", differences($data, $fresh), "\n";

$data = orvo_get_module_data($h, false);
[$t, $r] = $repeated[2];
$event = &$data['mod']['xxt'][$t]['events'][$r];
$event['ins'] = 9;
unset($event);
echo "through a reference: ", differences($data, $fresh), "\n";

// Track 1 is the most copied one: its copies keep their events.
$data = orvo_get_module_data($h, false);
foreach ($data['mod']['xxt'][1]['events'] as &$e) {
    $e['fxp'] = 200;
}
unset($e);
echo "a whole track by reference: ", differences($data, $fresh), " of ", count($data['mod']['xxt'][1]['events']), " rows\n";

$copy = $data['mod']['xxt'][1];
$copy['events'][0]['note'] = 5;
echo "a copied track written: the record's track keeps note ", $data['mod']['xxt'][1]['events'][0]['note'], "\n";

echo "a new export after all that: ", differences(orvo_get_module_data($h, false), $fresh), "\n";
?>
--EXPECT--
most repeated event: {"note":0,"ins":0,"vol":0,"fxt":0,"fxp":71,"f2t":0,"f2p":0,"_flag":0} at 108 places, 36 of them in distinct tracks; empty rows: 499
tracks: 16, distinct 12; the most copied one, track 1, has 3 copies
unchanged: none, rest equal
holders of the repeated event: 36, of the most copied track: 3, of an empty row: immutable
one repeated event written: 1 (3:18:vol), rest equal; it holds vol 33, its twin 0
one empty row written: 1 (0:9:note), rest equal
through a reference: 1 (3:19:ins), rest equal
a whole track by reference: 64 (1:0:fxp 1:1:fxp 1:2:fxp ...), rest equal of 64 rows
a copied track written: the record's track keeps note 58
a new export after all that: none, rest equal
