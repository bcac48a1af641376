<?php

declare(strict_types=1);

require_once __DIR__ . '/../lib/form_token.php';
require_once __DIR__ . '/../lib/layout.php';
require_once __DIR__ . '/../lib/libxmp_version.php';
require_once __DIR__ . '/../lib/uploads.php';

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
        $offReason = uploads_off_reason($config);
        $token = $offReason === null ? FormToken::forForm(UploadStore::open()) : null;
        return new self($config->effectiveUploadLimit(), $token, $offReason);
    }

    public function render(): void
    {
        if ($this->token === null) {
            echo '<p class="note" id="uploads-off">', h((string) $this->offReason), "</p>\n";
            return;
        }
        echo '<form class="upload" method="post" action="/upload" enctype="multipart/form-data">', "\n",
            '<input type="hidden" name="token" value="', h($this->token), '">', "\n",
            '<input type="hidden" name="MAX_FILE_SIZE" value="', $this->limit, '">', "\n",
            '<label>Open a module of your own (up to ', h(format_bytes($this->limit)), '): ',
            '<input type="file" name="module" required></label>', "\n",
            '<button type="submit">Upload</button>', "\n",
            "</form>\n";
    }
}
