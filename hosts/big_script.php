<?php
/*
 * Writes a PHP script the size of a large application to stdout: FUNCTIONS functions and CLASSES
 * classes (with static variables, static properties, closures and an interface, whose memory the
 * engine frees at the end of a request), then code that calls every one of them and prints their
 * sum. With a module path, the script also loads that module with orvo and renders a few frames;
 * with --declare-only, it calls nothing and only says what it declared.
 *   php big_script.php FUNCTIONS CLASSES [MODULE | --declare-only] > big.php
 */

declare(strict_types=1);

[$functions, $classes] = [(int) ($argv[1] ?? 3000), (int) ($argv[2] ?? 300)];
$declare_only = ($argv[3] ?? null) === '--declare-only';
$module = $declare_only ? null : $argv[3] ?? null;

echo "<?php\ndeclare(strict_types=1);\n\n";
echo "interface Valued\n{\n\tpublic function value(): int;\n}\n\n";
for ($i = 0; $i < $functions; $i++) {
    echo "function w$i(int \$x): int\n{\n\tstatic \$calls = 0;\n\t\$calls++;\n",
        "\t\$add = fn (int \$y): int => \$y + $i;\n\treturn \$add(\$x) + \$calls - 1;\n}\n\n";
}
for ($i = 0; $i < $classes; $i++) {
    echo "final class K$i implements Valued\n{\n\tpublic static int \$made = 0;\n\n",
        "\tpublic function __construct(private readonly int \$base)\n\t{\n\t\tself::\$made++;\n\t}\n\n",
        "\tpublic function value(): int\n\t{\n\t\treturn \$this->base * 2 + $i;\n\t}\n}\n\n";
}

if ($declare_only) {
    echo "printf(\"%d functions, %d classes declared\\n\", $functions, $classes);\n";
    exit;
}

echo <<<PHP
\$sum = 0;
for (\$i = 0; \$i < $functions; \$i++) {
    \$sum += ('w' . \$i)(1);
}
\$objects = [];
for (\$i = 0; \$i < $classes; \$i++) {
    \$class = 'K' . \$i;
    \$objects[] = new \$class(\$i);
}
\$sum += array_sum(array_map(fn (Valued \$v): int => \$v->value(), \$objects));
printf("%d functions, %d classes: sum %d\\n", $functions, $classes, \$sum);

PHP;

if ($module !== null) {
    $path = var_export($module, true);
    echo <<<PHP
\$context = orvo_create_context();
printf("formats listed: %s\\n", in_array('Amiga Protracker/Compatible', orvo_get_format_list(), true) ? 'yes' : 'no');
printf("load: %d\\n", orvo_load_module(\$context, $path));
orvo_start_player(\$context, 44100, 0);
\$bytes = 0;
for (\$frame = 0; \$frame < 10 && orvo_play_frame(\$context) === 0; \$frame++) {
    \$bytes += orvo_get_frame_info(\$context)['buffer_size'];
}
printf("rendered: %d bytes\\n", \$bytes);
orvo_end_player(\$context);
orvo_free_context(\$context);

PHP;
}
