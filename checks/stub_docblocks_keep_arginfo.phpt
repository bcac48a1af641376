--TEST--
The stub's array-shape docblocks leave the generated arginfo as it is without them
--SKIPIF--
<?php
$root = dirname(__DIR__);
if (!is_file("$root/scripts/gen-arginfo.sh")) {
    die('skip not a source checkout: scripts/ is not in the PECL package');
}
exec('php-config --extension-dir 2>/dev/null', $dir, $status);
if ($status !== 0 || !is_file("$dir[0]/build/gen_stub.php") || !is_dir('/usr/share/php/PhpParser')) {
    die('skip needs gen_stub.php (php-dev) and PHP-Parser (php-parser)');
}
?>
--FILE--
<?php
declare(strict_types=1);

/* $stub without the type tags only analysers read: @psalm-* and @phpstan-* tags, and @return tags
 * whose type has a shape or a list; a docblock left with no tag goes too. */
function without_shapes(string $stub): string
{
    $stub = preg_replace('~^/\*\* @return [^\n]*[{<][^\n]* \*/\n~m', '', $stub);
    return preg_replace_callback('~/\*\*(?:(?!\*/).)*\*/\n~s', function (array $m): string {
        $sections = preg_split('/(?=\n \* @|\n \*\/)/', $m[0]);
        $kept = array_filter($sections, fn ($s) => !preg_match('/^\n \* @((?:psalm|phpstan)-\w+|return\s+[^\n]*[{<])/', $s));
        $docblock = implode('', $kept);
        return str_contains($docblock, '@') ? $docblock : '';
    }, $stub);
}

/* The arginfo gen_stub makes of $stub, without the line that records the stub's hash. */
function arginfo(string $stub): string
{
    $dir = sys_get_temp_dir() . '/orvo-stub-' . getmypid() . '-' . bin2hex(random_bytes(4));
    mkdir($dir);
    try {
        file_put_contents("$dir/orvo.stub.php", $stub);
        exec('sh ' . escapeshellarg(dirname(__DIR__) . '/scripts/gen-arginfo.sh') . ' ' . escapeshellarg($dir) . ' 2>&1', $out, $status);
        if ($status !== 0) {
            throw new RuntimeException("gen-arginfo.sh failed:\n" . implode("\n", $out));
        }
        return preg_replace('/^ \* Stub hash: .*\n/m', '', file_get_contents("$dir/orvo_arginfo.h"));
    } finally {
        array_map('unlink', glob("$dir/*"));
        rmdir($dir);
    }
}

$stub = file_get_contents(dirname(__DIR__) . '/src/orvo.stub.php');
$plain = without_shapes($stub);
preg_match_all('/@(?:return|psalm-param)\s+[^\n]*[{<]/', $stub, $shapes);
echo count($shapes[0]) > 3 ? 'the stub has shapes' : 'the stub has few shapes: ' . count($shapes[0]), "\n";
preg_match_all('~/\*\*(?:(?!\*/).)*\*/~s', $plain, $docblocks);
echo preg_grep('/[{<]/', $docblocks[0]) ? "shapes left:\n$plain" : 'stripped', "\n";
echo arginfo($stub) === arginfo($plain) ? 'same arginfo' : 'the docblocks change the arginfo', "\n";
?>
--EXPECT--
the stub has shapes
stripped
same arginfo
