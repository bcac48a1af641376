<?php

declare(strict_types=1);

namespace Orvo\Preview;

/** How much the upload store keeps, for how long, and how much of it for one client. */
final class UploadQuota
{
    public function __construct(
        public readonly int $bytes,
        public readonly int $files,
        public readonly int $ttl,
        public readonly int $keep,
        public readonly int $clientBytes,
        public readonly int $clientFiles,
    ) {
    }

    public static function of(PreviewConfig $config): self
    {
        return new self($config->storeBytes, $config->storeFiles, $config->uploadTtl, $config->uploadKeep,
            $config->clientBytes, $config->clientFiles);
    }
}
