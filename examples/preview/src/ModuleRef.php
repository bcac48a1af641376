<?php

declare(strict_types=1);

namespace Orvo\Preview;

/**
 * A module a request points at: either a file of the configured folder (?name=) or an
 * upload (?upload=). Only names that resolve to a regular file directly inside the
 * folder (after following symlinks) are accepted. Uploads are strangers' files and are
 * loaded from memory only.
 */
final class ModuleRef
{
    private function __construct(
        public readonly string $path,
        public readonly string $label,
        public readonly string $queryKey,
        public readonly string $queryValue,
        public readonly bool $fromMemory,
    ) {
    }

    /** The query string that points at this module again, for links the pages build. */
    public function query(): string
    {
        return http_build_query([$this->queryKey => $this->queryValue]);
    }

    public static function fromRequest(PreviewConfig $config): self
    {
        $name = Http::queryString('name');
        $upload = Http::queryString('upload');
        if (($name === null) === ($upload === null)) {
            throw HttpError::badRequest('give either name or upload');
        }
        return $name !== null
            ? self::fromFolder($config->moduleDir, $name)
            : self::fromUpload(UploadStore::open(), $upload);
    }

    public static function fromFolder(string $folder, string $name): self
    {
        if (!self::isPlainName($name)) {
            throw HttpError::badRequest('not a module name');
        }
        $path = self::resolveInside($folder, $name);
        if ($path === null) {
            throw HttpError::notFound('no such module');
        }
        return new self($path, $name, 'name', $name, false);
    }

    public static function fromUpload(UploadStore $store, string $token): self
    {
        if (!UploadStore::isToken($token)) {
            throw HttpError::badRequest('not an upload id');
        }
        $path = $store->pathOf($token);
        if ($path === null) {
            throw HttpError::notFound('no such upload (uploads are kept for a limited time)');
        }
        return new self($path, 'uploaded module', 'upload', $token, true);
    }

    /** A bare file name: no folder parts, no leading dot, no control characters. */
    public static function isPlainName(string $name): bool
    {
        return $name !== ''
            && strlen($name) <= 255
            && $name[0] !== '.'
            && !preg_match('~[/\\\\\x00-\x1F\x7F]~', $name);
    }

    /** The real path of $name when it is a regular file directly inside $folder, else null. */
    public static function resolveInside(string $folder, string $name): ?string
    {
        $root = realpath($folder);
        if ($root === false || !is_dir($root)) {
            return null;
        }
        $real = realpath($root . '/' . $name);
        if ($real === false || dirname($real) !== $root || !is_file($real)) {
            return null;
        }
        return $real;
    }
}
