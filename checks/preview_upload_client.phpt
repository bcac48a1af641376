--TEST--
The preview counts uploads by peer address: IPv4 whole, IPv6 by its /64, IPv4-mapped as IPv4
--FILE--
<?php
declare(strict_types=1);
require dirname(__DIR__) . '/lib/autoload.php';
Orvo\Autoloader::register('Orvo\\Preview\\', dirname(__DIR__) . '/examples/preview/src');
use Orvo\Preview\UploadClient;

// Pairs of addresses, and whether they count as one client.
$pairs = [
    ['127.0.0.2', '127.0.0.2', true],
    ['127.0.0.2', '127.0.0.3', false],
    ['2001:db8:1:2::1', '2001:db8:1:2:ffff:ffff:ffff:ffff', true],
    ['2001:db8:1:2::1', '2001:0DB8:0001:0002:0:0:0:9', true],
    ['2001:db8:1:2::1', '2001:db8:1:3::1', false],
    ['::ffff:192.0.2.7', '192.0.2.7', true],
    ['::ffff:192.0.2.7', '::ffff:192.0.2.8', false],
    ['192.0.2.7', '::c000:207', false],
    [null, 'not an address', true],
    ['', '127.0.0.2', false],
];
foreach ($pairs as [$a, $b, $same]) {
    $ka = UploadClient::of($a);
    $kb = UploadClient::of($b);
    if (($ka === $kb) !== $same) {
        echo var_export($a, true), ' and ', var_export($b, true), " count as $ka and $kb\n";
    }
}
// What the index holds: an address, never more than the /64 of an IPv6 one.
foreach (['192.0.2.7', '2001:db8:1:2:3:4:5:6', '::ffff:10.0.0.1', '1.2.3.4, 5.6.7.8', []] as $addr) {
    echo json_encode($addr), ' => ', UploadClient::of($addr), "\n";
}
?>
--EXPECT--
"192.0.2.7" => ipv4 192.0.2.7
"2001:db8:1:2:3:4:5:6" => ipv6 2001:db8:1:2::/64
"::ffff:10.0.0.1" => ipv4 10.0.0.1
"1.2.3.4, 5.6.7.8" => unknown
[] => unknown
