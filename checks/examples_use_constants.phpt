--TEST--
The examples, the preview, the docs' and README's code and the tests' helpers use the ORVO_ constants rather than copies or bare libxmp numbers
--FILE--
<?php
declare(strict_types=1);

$root = dirname(__DIR__);

/* The PHP code of a file: the whole file for .php and .inc, the ```php blocks of a Markdown page. */
function code_of(string $path): string
{
    $text = file_get_contents($path);
    if (!str_ends_with($path, '.md')) {
        return $text;
    }
    preg_match_all('/^```php\n(.*?)^```/ms', $text, $blocks);
    return implode("\n", $blocks[1]);
}

/* Where code uses a number for a libxmp constant, as [what, line] pairs. */
function bare_numbers(string $code): array
{
    $patterns = [
        'a copy of a libxmp constant' => '/^[ \t]*(?:const\s+(?:XMP|ORVO)_\w+\s*=\s*-?\d|define\(\s*[\'"](?:XMP|ORVO)_\w+[\'"],\s*-?\d)/m',
        'a player parameter by number' => '/orvo_[gs]et_player\([^,()]+,\s*-?\d/',
        'an error code by number' => '/[!=]==\s*-\d\b/',
        'a format by number' => '/orvo_start_player\([^,()]+,[^,()]+,\s*[1-9]/',
        'a flag by number' => '/\[\'flg\'\]\s*&\s*\d/',
    ];
    $found = [];
    foreach ($patterns as $what => $pattern) {
        preg_match_all($pattern, $code, $m, PREG_OFFSET_CAPTURE);
        foreach ($m[0] as [$text, $at]) {
            $found[] = [$what, substr_count($code, "\n", 0, $at) + 1, trim($text)];
        }
    }
    return $found;
}

$files = array_merge(
    glob("$root/examples/*.php"),
    glob("$root/examples/preview/*.php"),
    glob("$root/examples/preview/*/*.php"),
    glob("$root/tests/*.inc"),
    glob("$root/checks/*.inc"),
    ["$root/docs/functions.md", "$root/README.md"],
);
$problems = [];
foreach ($files as $path) {
    foreach (bare_numbers(code_of($path)) as [$what, $line, $text]) {
        $where = str_ends_with($path, '.md') ? " (code block line $line)" : ":$line";
        $problems[] = substr($path, strlen($root) + 1) . "$where: $what: $text";
    }
}
echo $problems === [] ? 'ok' : implode("\n", $problems), "\n";
printf("%s files read\n", count($files) > 15 ? 'over 15' : count($files));

/* The check itself finds each kind. */
foreach (bare_numbers(<<<'PHP'
const XMP_FORMAT_MONO = 4;
orvo_set_player($h, 2, 2);
if ($rc === -3) {}
orvo_start_player($h, 44100, 4);
$s['flg'] & 1;
orvo_set_player($h, ORVO_PLAYER_INTERP, 2);
PHP) as [$what, $line]) {
    echo "line $line: $what\n";
}
?>
--EXPECT--
ok
over 15 files read
line 1: a copy of a libxmp constant
line 2: a player parameter by number
line 3: an error code by number
line 4: a format by number
line 5: a flag by number
