<?php

declare(strict_types=1);

namespace Orvo\Preview;

use RuntimeException;

/**
 * Settings of the preview, read from the environment once per request.
 *
 * ORVO_PREVIEW_DIR            folder whose modules are listed (default: the project's tests/fixtures)
 * ORVO_PREVIEW_MAX_UPLOAD     largest accepted upload in bytes (default 8 MiB)
 * ORVO_PREVIEW_MAX_SECONDS    longest stretch of audio one request renders (default 180)
 * ORVO_PREVIEW_RENDER_BUDGET  seconds of rendering work one request may spend (default 20)
 * ORVO_PREVIEW_UPLOAD_TTL     seconds an upload is kept before it is swept (default 3600)
 * ORVO_PREVIEW_UPLOAD_KEEP    seconds an upload is kept at least, even when the store is full (default 600)
 * ORVO_PREVIEW_STORE_BYTES    most bytes all kept uploads may take together (default 64 MiB)
 * ORVO_PREVIEW_STORE_FILES    most uploads kept at once (default 100)
 * ORVO_PREVIEW_ALLOW_OLD_LIBXMP  1 takes uploads even on a libxmp older than 4.6.2 (default 0)
 * ORVO_PREVIEW_UPLOAD_MEMORY  most bytes libxmp may hold for one upload once loaded (default 64 MiB)
 * ORVO_PREVIEW_CLIENT_BYTES   most bytes the kept uploads of one client address may take (default 16 MiB)
 * ORVO_PREVIEW_CLIENT_FILES   most uploads kept at once for one client address (default 10)
 * ORVO_PREVIEW_LIBXMP_MEMORY  most bytes libxmp may hold in a worker, as orvo.memory_limit (default:
 *                             orvo.memory_limit as PHP's settings give it)
 */
final class PreviewConfig
{
    public function __construct(
        public readonly string $moduleDir,
        public readonly int $maxUploadBytes,
        public readonly int $maxSeconds,
        public readonly float $renderBudget,
        public readonly int $uploadTtl,
        public readonly int $uploadKeep,
        public readonly int $storeBytes,
        public readonly int $storeFiles,
        public readonly bool $allowOldLibxmp,
        public readonly int $uploadMemory,
        public readonly int $clientBytes,
        public readonly int $clientFiles,
        public readonly ?int $libxmpMemory = null,
    ) {
    }

    public static function fromEnvironment(): self
    {
        $dir = getenv('ORVO_PREVIEW_DIR');
        if ($dir === false || $dir === '') {
            $dir = dirname(__DIR__, 3) . '/tests/fixtures';
        }
        return new self(
            $dir,
            self::positiveInt('ORVO_PREVIEW_MAX_UPLOAD', 8 * 1024 * 1024),
            self::positiveInt('ORVO_PREVIEW_MAX_SECONDS', 180),
            (float) self::positiveInt('ORVO_PREVIEW_RENDER_BUDGET', 20),
            self::positiveInt('ORVO_PREVIEW_UPLOAD_TTL', 3600),
            self::positiveInt('ORVO_PREVIEW_UPLOAD_KEEP', 600),
            self::positiveInt('ORVO_PREVIEW_STORE_BYTES', 64 * 1024 * 1024),
            self::positiveInt('ORVO_PREVIEW_STORE_FILES', 100),
            self::flag('ORVO_PREVIEW_ALLOW_OLD_LIBXMP'),
            self::positiveInt('ORVO_PREVIEW_UPLOAD_MEMORY', 64 * 1024 * 1024),
            self::positiveInt('ORVO_PREVIEW_CLIENT_BYTES', 16 * 1024 * 1024),
            self::positiveInt('ORVO_PREVIEW_CLIENT_FILES', 10),
            getenv('ORVO_PREVIEW_LIBXMP_MEMORY') ? self::positiveInt('ORVO_PREVIEW_LIBXMP_MEMORY', 0) : null,
        );
    }

    /** The upload limit in force: ours, or PHP's own, the whole store's or a client's share if that is lower. */
    public function effectiveUploadLimit(): int
    {
        $limit = min($this->maxUploadBytes, $this->storeBytes, $this->clientBytes);
        foreach (['upload_max_filesize', 'post_max_size'] as $key) {
            $php = ini_parse_quantity((string) ini_get($key));
            if ($php > 0) {
                $limit = min($limit, $php);
            }
        }
        return $limit;
    }

    private static function flag(string $name): bool
    {
        $value = getenv($name);
        if ($value === false || $value === '' || $value === '0') {
            return false;
        }
        if ($value !== '1') {
            throw new RuntimeException("$name must be 0 or 1");
        }
        return true;
    }

    private static function positiveInt(string $name, int $default): int
    {
        $value = getenv($name);
        if ($value === false || $value === '') {
            return $default;
        }
        if (!preg_match('/^[1-9][0-9]{0,9}$/', $value)) {
            throw new RuntimeException("$name must be a positive whole number");
        }
        return (int) $value;
    }
}
