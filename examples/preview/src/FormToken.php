<?php

declare(strict_types=1);

namespace Orvo\Preview;

use RuntimeException;

/**
 * The upload form's token against posts from other sites. Each browser gets a random id in
 * a SameSite=Strict, HttpOnly cookie; the form carries the HMAC of that id under a secret
 * kept in the private upload folder, so another site can neither read nor forge it.
 */
final class FormToken
{
    private const COOKIE = 'orvo_form';
    private const SECRET = 'form-secret';

    /** The token for this browser's form; sets the cookie first when it has none. Call before any output. */
    public static function forForm(UploadStore $store): string
    {
        $id = self::browserId();
        if ($id === null) {
            $id = bin2hex(random_bytes(16));
            setcookie(self::COOKIE, $id, [
                'path' => '/',
                'httponly' => true,
                'samesite' => 'Strict',
                'secure' => ($_SERVER['HTTPS'] ?? '') !== '' && $_SERVER['HTTPS'] !== 'off',
            ]);
        }
        return self::sign($store, $id);
    }

    public static function isValid(UploadStore $store, mixed $sent): bool
    {
        $id = self::browserId();
        return $id !== null && is_string($sent) && hash_equals(self::sign($store, $id), $sent);
    }

    private static function browserId(): ?string
    {
        $id = $_COOKIE[self::COOKIE] ?? null;
        return is_string($id) && preg_match('/^[0-9a-f]{32}$/D', $id) ? $id : null;
    }

    private static function sign(UploadStore $store, string $id): string
    {
        return hash_hmac('sha256', $id, self::secret($store));
    }

    /** The server's secret, made once; link() makes sure concurrent workers agree on one. */
    private static function secret(UploadStore $store): string
    {
        $path = $store->privateFile(self::SECRET);
        if (!is_file($path)) {
            $draft = $path . '.' . bin2hex(random_bytes(8));
            if (file_put_contents($draft, random_bytes(32)) !== 32) {
                throw new RuntimeException('could not write the form secret');
            }
            chmod($draft, 0600);
            @link($draft, $path);
            unlink($draft);
        }
        $secret = file_get_contents($path);
        if ($secret === false || strlen($secret) !== 32) {
            throw new RuntimeException('the form secret is unreadable');
        }
        return $secret;
    }
}
