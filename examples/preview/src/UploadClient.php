<?php

declare(strict_types=1);

namespace Orvo\Preview;

/** Who an upload counts against. */
final class UploadClient
{
    /**
     * The client an upload counts against: the peer address the server saw (REMOTE_ADDR, never a
     * header the client sends), an IPv4 address whole and an IPv6 address by its /64, which one
     * subscriber usually holds whole. An IPv4-mapped IPv6 address counts as the IPv4 address.
     * Anything else counts as one client, "unknown".
     */
    public static function of(mixed $remoteAddr): string
    {
        $packed = is_string($remoteAddr) ? @inet_pton($remoteAddr) : false;
        if ($packed === false) {
            return 'unknown';
        }
        if (strlen($packed) === 16 && str_starts_with($packed, str_repeat("\0", 10) . "\xff\xff")) {
            $packed = substr($packed, 12);
        }
        return strlen($packed) === 4
            ? 'ipv4 ' . inet_ntop($packed)
            : 'ipv6 ' . inet_ntop(substr($packed, 0, 8) . str_repeat("\0", 8)) . '/64';
    }
}
