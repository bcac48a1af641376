--TEST--
scripts/setup.sh takes the PHP that ORVO_PHP names: its phpize, php-config and Debian packages, never the metapackages
--SKIPIF--
<?php
if (!is_file(dirname(__DIR__) . '/scripts/setup.sh')) {
    die('skip not a source checkout: scripts/ is not in the PECL package');
}
?>
--FILE--
<?php
declare(strict_types=1);

$setup = dirname(__DIR__) . '/scripts/setup.sh';
$cases = [
    'unset' => null,
    'a Debian binary by name' => 'php8.5',
    'a Debian binary by path' => '/usr/bin/php8.6',
    'a PHP of ones own' => '/opt/php-zts/bin/php-zts',
    'an unversioned PHP elsewhere' => '/opt/php/bin/php',
    'a name that is not php' => 'python3',
];
foreach ($cases as $what => $php) {
    $env = getenv();
    unset($env['ORVO_PHP']);
    if ($php !== null) {
        $env['ORVO_PHP'] = $php;
    }
    $proc = proc_open(['bash', '-c', '. "$0" && echo "$ORVO_PHP_BIN | $ORVO_PHPIZE | $ORVO_PHP_CONFIG | $ORVO_PACKAGES"', $setup],
        [1 => ['pipe', 'w'], 2 => ['pipe', 'w']], $pipes, sys_get_temp_dir(), $env);
    $out = trim(stream_get_contents($pipes[1]));
    $err = trim(stream_get_contents($pipes[2]));
    $status = proc_close($proc);
    echo "$what: ", $status === 0 ? $out : "exit $status: $err", "\n";
}
?>
--EXPECT--
unset: php | phpize | php-config | php-cli php-dev libxmp-dev pkg-config g++ make
a Debian binary by name: php8.5 | phpize8.5 | php-config8.5 | php8.5-cli php8.5-dev libxmp-dev pkg-config g++ make
a Debian binary by path: /usr/bin/php8.6 | /usr/bin/phpize8.6 | /usr/bin/php-config8.6 | php8.6-cli php8.6-dev libxmp-dev pkg-config g++ make
a PHP of ones own: /opt/php-zts/bin/php-zts | /opt/php-zts/bin/phpize-zts | /opt/php-zts/bin/php-config-zts | libxmp-dev pkg-config g++ make
an unversioned PHP elsewhere: /opt/php/bin/php | /opt/php/bin/phpize | /opt/php/bin/php-config | libxmp-dev pkg-config g++ make
a name that is not php: exit 1: ORVO_PHP=python3: the binary's name must start with php (php8.5, php-zts)
