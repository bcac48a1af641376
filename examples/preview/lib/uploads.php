<?php

declare(strict_types=1);

/**
 * Uploaded modules live in one private folder under the system temp folder (mode 0700,
 * owned by the server's user), each under a random 32-hex-digit name. An upload stays
 * there while its page and audio may still be asked for, and is deleted by the sweep
 * that every new upload runs first, once it is older than the configured age.
 */
final class UploadStore
{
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

    public function pathOf(string $token): ?string
    {
        $path = $this->dir . '/' . $token;
        return self::isToken($token) && is_file($path) && !is_link($path) ? $path : null;
    }

    /** Moves a file PHP received into the store; returns its token. */
    public function keep(string $uploadedTmpFile): string
    {
        $token = bin2hex(random_bytes(16));
        $path = $this->dir . '/' . $token;
        if (!move_uploaded_file($uploadedTmpFile, $path)) {
            throw new RuntimeException('could not store the upload');
        }
        chmod($path, 0600);
        return $token;
    }

    public function remove(string $token): void
    {
        $path = $this->pathOf($token);
        if ($path !== null) {
            unlink($path);
        }
    }

    /** Deletes uploads older than $maxAge seconds. */
    public function sweep(int $maxAge): void
    {
        $limit = time() - $maxAge;
        foreach (scandir($this->dir) ?: [] as $entry) {
            $path = $this->dir . '/' . $entry;
            if (self::isToken($entry) && is_file($path) && filemtime($path) < $limit) {
                @unlink($path);
            }
        }
    }
}
