--TEST--
configure --with-libxmp-dir: builds against the libxmp under the prefix with an rpath to it, and stops when the prefix holds none
--SKIPIF--
<?php
exec('command -v phpize 2>/dev/null', $out, $status);
if ($status !== 0) {
    die('skip phpize is not installed (php-dev)');
}
?>
--FILE--
<?php
declare(strict_types=1);

$work = sys_get_temp_dir() . '/orvo-configure-' . getmypid() . '-' . bin2hex(random_bytes(4));
$root = dirname(__DIR__);
/** Runs a shell command in $dir: [exit code, output]. */
function run_in(string $dir, string $command): array
{
    exec('cd ' . escapeshellarg($dir) . " && $command 2>&1", $out, $status);
    return [$status, implode("\n", $out)];
}
function pkg_variable(string $name): string
{
    return trim((string) shell_exec('pkg-config --variable=' . $name . ' libxmp'));
}
/** A prefix of links to the system's libxmp: its header in include/, its library in $libdir/. */
function linked_prefix(string $dir, string $libdir): string
{
    mkdir("$dir/include", 0755, true);
    mkdir("$dir/$libdir", 0755, true);
    symlink(pkg_variable('includedir') . '/xmp.h', "$dir/include/xmp.h");
    symlink(pkg_variable('libdir') . '/libxmp.so', "$dir/$libdir/libxmp.so");
    return $dir;
}
function pc_file(string $dir, string $vars): void
{
    mkdir("$dir/lib/pkgconfig", 0755, true);
    file_put_contents("$dir/lib/pkgconfig/libxmp.pc", "$vars\nName: libxmp\nDescription: libxmp\nVersion: 4.5.0\n"
        . "Libs: -L\${libdir} -lxmp\nCflags: -I\${includedir}\n");
}

try {
    mkdir("$work/build/src", 0755, true);
    copy("$root/config.m4", "$work/build/config.m4");
    foreach (glob("$root/src/*") as $file) {
        copy($file, "$work/build/src/" . basename($file));
    }
    [$status, $out] = run_in("$work/build", 'phpize');
    echo "phpize: ", $status === 0 ? 'ok' : "failed\n$out", "\n";

    // Installed under another prefix and moved, as a package unpacked with dpkg -x is.
    pc_file($moved = linked_prefix("$work/moved", 'lib'), "prefix=/usr\nlibdir=\${prefix}/lib\nincludedir=\${prefix}/include\n");
    $multiarch = linked_prefix("$work/multiarch", 'lib/x86_64-linux-gnu');
    // Its only libxmp.pc names the system's folders, which must not be taken instead.
    pc_file($foreign = "$work/foreign", "libdir=/usr/lib\nincludedir=/usr/include\n");
    mkdir("$work/empty");

    $cases = [
        'a moved prefix with its libxmp.pc' => $moved,
        'a prefix without libxmp.pc, library in lib/<arch>' => $multiarch,
        'a prefix whose libxmp.pc names /usr' => $foreign,
        'an empty folder' => "$work/empty",
        'a folder that does not exist' => "$work/missing",
    ];
    foreach ($cases as $what => $dir) {
        [$status, $out] = run_in("$work/build", './configure --enable-orvo --with-libxmp-dir=' . escapeshellarg($dir));
        preg_match('/^configure: error: (.*)$/m', $out, $error);
        echo "$what: ", $status === 0 ? 'configured' : 'refused: ' . str_replace($work, 'WORK', $error[1] ?? 'no message'), "\n";
        if ($status === 0) {
            $makefile = file_get_contents("$work/build/Makefile");
            preg_match('/^ORVO_SHARED_LIBADD = (.*)$/m', $makefile, $libadd);
            preg_match('/^INCLUDES = (.*)$/m', $makefile, $includes);
            echo "  links: ", str_replace($work, 'WORK', trim($libadd[1])), "\n";
            echo "  the prefix's headers come first among libxmp's: ",
                var_export(array_values(preg_grep('/-I(\/usr\/include$|' . preg_quote($work, '/') . ')/', explode(' ', $includes[1])))
                    === ["-I$dir/include"], true), "\n";
        }
    }
} finally {
    exec('rm -rf ' . escapeshellarg($work));
}
?>
--EXPECT--
phpize: ok
a moved prefix with its libxmp.pc: configured
  links: -Wl,-rpath,WORK/moved/lib -LWORK/moved/lib -lxmp
  the prefix's headers come first among libxmp's: true
a prefix without libxmp.pc, library in lib/<arch>: configured
  links: -Wl,-rpath,WORK/multiarch/lib/x86_64-linux-gnu -LWORK/multiarch/lib/x86_64-linux-gnu -lxmp
  the prefix's headers come first among libxmp's: true
a prefix whose libxmp.pc names /usr: refused: no libxmp under WORK/foreign: expected include/xmp.h and libxmp.so in lib, lib64 or lib/<arch> (with or without lib/pkgconfig/libxmp.pc)
an empty folder: refused: no libxmp under WORK/empty: expected include/xmp.h and libxmp.so in lib, lib64 or lib/<arch> (with or without lib/pkgconfig/libxmp.pc)
a folder that does not exist: refused: --with-libxmp-dir=WORK/missing: no such folder
