<?php

declare(strict_types=1);

require_once __DIR__ . '/http.php';
require_once __DIR__ . '/player.php';

/**
 * Tests an upload's bytes from memory for a module format libxmp reads, before anything loads
 * it: no depacker runs and nothing is written. Gives libxmp's test result (title and format).
 * @return array{name: string, type: string}
 * @throws HttpError 415 when libxmp recognises no module in the bytes
 */
function test_upload(string $bytes): array
{
    $test = orvo_test_module_from_memory($bytes);
    if (is_int($test)) {
        throw new HttpError(415, 'not a module orvo can play (' . xmp_error_text($test) . ')');
    }
    return $test;
}

/**
 * Uploaded modules live in one private folder under the system temp folder (mode 0700,
 * owned by the server's user), each under a random 32-hex-digit name. The folder has a
 * quota in bytes and in files. Storing an upload first sweeps those older than the upload
 * lifetime, then, while the new one does not fit, the oldest of those past their kept
 * minimum; when it still does not fit, the upload is refused (507 for bytes, 429 for files).
 * One lock file serialises the stores of concurrent workers.
 */
final class UploadStore
{
    private const LOCK = 'lock';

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
     * Stores $bytes as a new upload within the quota; returns its token.
     * @throws HttpError 507 or 429 when the store has no room for it yet
     */
    public function keep(string $bytes, UploadQuota $quota): string
    {
        $lock = fopen($this->privateFile(self::LOCK), 'c');
        if ($lock === false || !flock($lock, LOCK_EX)) {
            throw new RuntimeException('could not lock the upload folder');
        }
        try {
            $this->makeRoom(strlen($bytes), $quota);
            $token = bin2hex(random_bytes(16));
            $path = $this->dir . '/' . $token;
            $file = fopen($path, 'x');
            if ($file === false) {
                throw new RuntimeException('could not create the upload file');
            }
            chmod($path, 0600);
            $written = fwrite($file, $bytes);
            fclose($file);
            if ($written !== strlen($bytes)) {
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

    /** Sweeps what the lifetime and the quota ask for; throws when $size still does not fit. */
    private function makeRoom(int $size, UploadQuota $quota): void
    {
        $now = time();
        $kept = [];
        foreach ($this->uploads() as $path => [$mtime, $bytes]) {
            if ($mtime < $now - $quota->ttl) {
                @unlink($path);
            } else {
                $kept[$path] = [$mtime, $bytes];
            }
        }
        $total = array_sum(array_column($kept, 1));
        foreach ($kept as $path => [$mtime, $bytes]) {
            if (count($kept) < $quota->files && $total + $size <= $quota->bytes) {
                return;
            }
            if ($mtime > $now - $quota->keep) {
                break;
            }
            @unlink($path);
            unset($kept[$path]);
            $total -= $bytes;
        }
        if (count($kept) < $quota->files && $total + $size <= $quota->bytes) {
            return;
        }
        // The oldest remaining upload is the first to come free.
        $wait = max(1, (int) (reset($kept)[0] ?? $now) + $quota->keep - $now);
        $retry = ['Retry-After' => (string) $wait];
        if (count($kept) >= $quota->files) {
            throw new HttpError(429, "the server already keeps its most uploads ($quota->files); try again in $wait seconds", $retry);
        }
        throw new HttpError(507, 'the upload space of the server is full; try again in ' . $wait . ' seconds', $retry);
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

/** How much the upload store keeps, and for how long. */
final class UploadQuota
{
    public function __construct(
        public readonly int $bytes,
        public readonly int $files,
        public readonly int $ttl,
        public readonly int $keep,
    ) {
    }

    public static function of(PreviewConfig $config): self
    {
        return new self($config->storeBytes, $config->storeFiles, $config->uploadTtl, $config->uploadKeep);
    }
}
