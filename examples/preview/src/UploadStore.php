<?php

declare(strict_types=1);

namespace Orvo\Preview;

use RuntimeException;

/**
 * Uploaded modules live in one private folder under the system temp folder (mode 0700,
 * owned by the server's user), each under a random 32-hex-digit name. The folder has a
 * quota in bytes and in files, and each client a share of it, in bytes and in files; an
 * index in the folder names the client of each upload. Storing an upload first sweeps those
 * older than the upload lifetime, then, while the new one does not fit the client's share,
 * the oldest of the client's own past their kept minimum, then, while it does not fit the
 * quota, the oldest of all past their kept minimum. When it still does not fit, the upload
 * is refused: 429 for the client's share, and for the quota 429 for files, 507 for bytes.
 * One lock file serialises the stores of concurrent workers.
 */
final class UploadStore
{
    private const LOCK = 'lock';
    private const CLIENTS = 'clients';

    private function __construct(private readonly string $dir)
    {
    }

    public static function open(): self
    {
        $dir = sys_get_temp_dir() . '/orvo-preview-uploads-' . posix_geteuid();
        if (!file_exists($dir) && !is_link($dir)) {
            // Another worker may create it at the same moment; the checks below decide.
            @mkdir($dir, 0700);
        }
        $stat = @lstat($dir);
        if ($stat === false
            || ($stat['mode'] & 0170000) !== 0040000
            || $stat['uid'] !== posix_geteuid()
            || ($stat['mode'] & 0777) !== 0700) {
            throw new RuntimeException("upload folder $dir is not a private folder of this user");
        }
        return new self($dir);
    }

    public static function isToken(string $token): bool
    {
        return (bool) preg_match('/^[0-9a-f]{32}$/D', $token);
    }

    /** A file of this folder that is not an upload, such as the form-token secret. */
    public function privateFile(string $name): string
    {
        return $this->dir . '/.' . $name;
    }

    public function pathOf(string $token): ?string
    {
        $path = $this->dir . '/' . $token;
        return self::isToken($token) && is_file($path) && !is_link($path) ? $path : null;
    }

    /**
     * Stores $bytes as a new upload of $client (upload_client()) within the quota and the
     * client's share; returns its token.
     * @throws HttpError 507 or 429 when the store has no room for it yet
     */
    public function keep(string $bytes, UploadQuota $quota, string $client): string
    {
        $lock = fopen($this->privateFile(self::LOCK), 'c');
        if ($lock === false || !flock($lock, LOCK_EX)) {
            throw new RuntimeException('could not lock the upload folder');
        }
        try {
            $clients = $this->makeRoom(strlen($bytes), $quota, $client);
            $token = bin2hex(random_bytes(16));
            $path = $this->dir . '/' . $token;
            $file = fopen($path, 'x');
            if ($file === false) {
                throw new RuntimeException('could not create the upload file');
            }
            chmod($path, 0600);
            $written = fwrite($file, $bytes);
            fclose($file);
            $clients[$token] = $client;
            if ($written !== strlen($bytes) || !$this->writeClients($clients)) {
                @unlink($path);
                throw new HttpError(507, 'the server could not store the file');
            }
            return $token;
        } finally {
            flock($lock, LOCK_UN);
            fclose($lock);
        }
    }

    public function remove(string $token): void
    {
        $path = $this->pathOf($token);
        if ($path !== null) {
            unlink($path);
        }
    }

    /**
     * Sweeps what the lifetime, the client's share and the quota ask for; throws when $size
     * still does not fit. Gives the client of each upload kept.
     * @return array<string, string> token => client
     */
    private function makeRoom(int $size, UploadQuota $quota, string $client): array
    {
        $now = time();
        $clients = $this->readClients();
        $kept = [];
        foreach ($this->uploads() as $path => [$mtime, $bytes]) {
            if ($mtime < $now - $quota->ttl) {
                @unlink($path);
            } else {
                // An upload the index does not name counts against the quota alone.
                $kept[$path] = [$mtime, $bytes, $clients[basename($path)] ?? ''];
            }
        }
        $full = self::sweepToFit($kept, $size, $quota->clientFiles, $quota->clientBytes, $client, $quota->keep, $now);
        if ($full !== null) {
            [$files, $wait] = $full;
            throw self::full(429, $files
                ? "you already keep your most uploads ($quota->clientFiles)"
                : 'your uploads already take your share of the upload space (' . Layout::formatBytes($quota->clientBytes) . ')', $wait);
        }
        $full = self::sweepToFit($kept, $size, $quota->files, $quota->bytes, null, $quota->keep, $now);
        if ($full !== null) {
            [$files, $wait] = $full;
            throw $files
                ? self::full(429, "the server already keeps its most uploads ($quota->files)", $wait)
                : self::full(507, 'the upload space of the server is full', $wait);
        }
        $left = [];
        foreach ($kept as $path => [, , $owner]) {
            $left[basename($path)] = $owner;
        }
        return $left;
    }

    /**
     * Sweeps the oldest uploads of $client (of all when null) past their kept minimum while
     * $size does not fit beside them in $files and $bytes. Gives null once it fits, or whether
     * the files (not the bytes) are full and the seconds until the oldest comes free.
     * @param array<string, array{0: int, 1: int, 2: string}> $kept path => [mtime, size, client], oldest first
     * @return ?array{0: bool, 1: int}
     */
    private static function sweepToFit(array &$kept, int $size, int $files, int $bytes, ?string $client, int $keep, int $now): ?array
    {
        $mine = $client === null ? $kept : array_filter($kept, fn(array $upload): bool => $upload[2] === $client);
        $total = array_sum(array_column($mine, 1));
        foreach ($mine as $path => [$mtime, $taken]) {
            if (count($mine) < $files && $total + $size <= $bytes) {
                return null;
            }
            if ($mtime > $now - $keep) {
                break;
            }
            @unlink($path);
            unset($mine[$path], $kept[$path]);
            $total -= $taken;
        }
        if (count($mine) < $files && $total + $size <= $bytes) {
            return null;
        }
        $wait = max(1, (int) (reset($mine)[0] ?? $now) + $keep - $now);
        return [count($mine) >= $files, $wait];
    }

    private static function full(int $status, string $what, int $wait): HttpError
    {
        return new HttpError($status, "$what; try again in $wait seconds", ['Retry-After' => (string) $wait]);
    }

    /** @return array<string, string> token => client, as the index last named them */
    private function readClients(): array
    {
        $index = json_decode((string) @file_get_contents($this->privateFile(self::CLIENTS)), true);
        return is_array($index) ? array_filter($index, 'is_string') : [];
    }

    /** Replaces the index whole, so that a reader never sees half of it. */
    private function writeClients(array $clients): bool
    {
        $path = $this->privateFile(self::CLIENTS);
        $draft = $path . '.new';
        $json = json_encode($clients, JSON_THROW_ON_ERROR);
        return file_put_contents($draft, $json) === strlen($json) && rename($draft, $path);
    }

    /**
     * The uploads, oldest first.
     * @return array<string, array{0: int, 1: int}> path => [mtime, size]
     */
    private function uploads(): array
    {
        $found = [];
        foreach (scandir($this->dir) ?: [] as $entry) {
            $path = $this->dir . '/' . $entry;
            $stat = self::isToken($entry) ? @lstat($path) : false;
            if ($stat !== false && ($stat['mode'] & 0170000) === 0100000) {
                $found[$path] = [$stat['mtime'], $stat['size']];
            }
        }
        uasort($found, fn(array $a, array $b): int => $a[0] <=> $b[0]);
        return $found;
    }
}
