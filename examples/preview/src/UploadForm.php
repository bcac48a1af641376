<?php

declare(strict_types=1);

namespace Orvo\Preview;

/** The upload form as this request shows it: with its token, or why uploads are off. */
final class UploadForm
{
    private function __construct(
        private readonly int $limit,
        private readonly ?string $token,
        private readonly ?string $offReason,
    ) {
    }

    /** Call before any output: the token may set a cookie. */
    public static function prepare(PreviewConfig $config): self
    {
        $offReason = LibxmpVersion::uploadsOffReason($config);
        $token = $offReason === null ? FormToken::forForm(UploadStore::open()) : null;
        return new self($config->effectiveUploadLimit(), $token, $offReason);
    }

    public function render(): void
    {
        if ($this->token === null) {
            echo '<p class="note" id="uploads-off">', Http::h((string) $this->offReason), "</p>\n";
            return;
        }
        echo '<form class="upload" method="post" action="/upload" enctype="multipart/form-data">', "\n",
            '<input type="hidden" name="token" value="', Http::h($this->token), '">', "\n",
            '<input type="hidden" name="MAX_FILE_SIZE" value="', $this->limit, '">', "\n",
            '<label>Open a module of your own (up to ', Http::h(Layout::formatBytes($this->limit)), '): ',
            '<input type="file" name="module" required></label>', "\n",
            '<button type="submit">Upload</button>', "\n",
            "</form>\n";
    }
}
