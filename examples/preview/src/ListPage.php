<?php

declare(strict_types=1);

namespace Orvo\Preview;

/** GET / — the modules of the configured folder, and the upload form. */
final class ListPage
{
    /**
     * Files of $folder that libxmp recognises, by name, and how many other files it holds.
     * @return array{0: array<string, array{name: string, type: string}>, 1: int}
     */
    private static function modules(string $folder): array
    {
        $modules = [];
        $others = 0;
        foreach (scandir($folder) ?: [] as $entry) {
            $path = ModuleRef::isPlainName($entry) ? ModuleRef::resolveInside($folder, $entry) : null;
            if ($path === null) {
                continue;
            }
            $test = orvo_test_module($path);
            if (is_array($test)) {
                $modules[$entry] = $test;
            } else {
                $others++;
            }
        }
        return [$modules, $others];
    }

    public static function handle(PreviewConfig $config): void
    {
        [$modules, $others] = self::modules($config->moduleDir);
        $form = UploadForm::prepare($config);
        Layout::pageStart('Modules');
        // The folder by its own name only: where it lies on the server is nobody's business.
        echo '<h1>Modules</h1>', "\n",
            '<p class="folder">From the folder <code>', Http::h(basename($config->moduleDir)), '</code></p>', "\n";
        if ($modules === []) {
            echo '<p>No modules in this folder.</p>', "\n";
        } else {
            echo '<table class="modules">', "\n",
                '<thead><tr><th>File</th><th>Title</th><th>Format</th></tr></thead>', "\n<tbody>\n";
            foreach ($modules as $file => $test) {
                $href = '/module?' . http_build_query(['name' => $file]);
                echo '<tr><td><a href="', Http::h($href), '">', Http::h((string) $file), '</a></td>',
                    '<td>', Http::h($test['name']), '</td><td>', Http::h($test['type']), "</td></tr>\n";
            }
            echo "</tbody>\n</table>\n";
        }
        if ($others > 0) {
            echo '<p class="note">', $others, ' other file', $others === 1 ? ' is' : 's are',
                ' not a module libxmp recognises.</p>', "\n";
        }
        $form->render();
        Layout::pageEnd();
    }
}
