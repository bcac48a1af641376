<?php
/*
 * A real application's code in one request: WordPress's own library (wp-includes), the files that
 * wp-settings.php requires, in its order, included and run as far as they go without a database.
 * The options a site would read from the database come from a filter instead. Then a few of
 * WordPress's filters, formatters and escapers run on fixed inputs. Prints what holds on every
 * WordPress release since 6.1.
 *   php wordpress.php WORDPRESS_FOLDER   (the folder holding wp-settings.php)
 */

declare(strict_types=1);

$root = rtrim($argv[1] ?? getenv('ORVO_WORDPRESS_DIR') ?: '', '/') . '/';
if (!is_file($root . 'wp-settings.php')) {
    fwrite(STDERR, "wordpress: no wp-settings.php in '$root'\n");
    exit(1);
}
define('ABSPATH', $root);
define('WPINC', 'wp-includes');
$_SERVER += ['SERVER_SOFTWARE' => 'orvo-host-test', 'HTTP_USER_AGENT' => 'orvo-host-test', 'REQUEST_URI' => '/'];

// Multisite's files and the database's set-up are left out; the rest is included at the top
// level, as wp-settings.php does, so that the files' globals are globals.
preg_match_all("~^\s*require(?:_once)? ABSPATH \. WPINC \. '/([^']+)';~m", file_get_contents($root . 'wp-settings.php'), $m);
$files = array_values(array_unique(array_filter($m[1], fn (string $f): bool => !str_starts_with($f, 'ms-'))));
foreach ($files as $file) {
    require_once ABSPATH . WPINC . '/' . $file;
    if ($file === 'plugin.php') {
        wp_initial_constants();
    } elseif ($file === 'functions.php') {
        wp_start_object_cache();
    }
}
$options = ['blog_charset' => 'UTF-8', 'home' => 'http://localhost', 'siteurl' => 'http://localhost', 'use_smilies' => '0'];
wp_cache_set('alloptions', $options, 'options');
add_filter('pre_option', fn ($pre, string $option) => $options[$option] ?? '', 10, 2);

printf("included: %s files of wp-settings.php\n", count($files) > 150 ? 'over 150' : count($files));
printf("user functions: %s\n", count(get_defined_functions()['user']) > 2000 ? 'over 2000' : 'too few');
printf("classes: %s\n", class_exists('WP_Hook', false) && class_exists('WP_Query', false) ? 'WP_Hook, WP_Query, ...' : 'missing');

add_filter('orvo_title', fn (string $title): string => strtoupper($title));
echo apply_filters('orvo_title', 'tracker'), "\n";
echo esc_html('<b>Tom & "Jerry"</b>'), "\n";
echo esc_attr("it's <x>"), "\n";
echo wp_kses_post('<p onclick="x()">Hi <script>alert(1)</script><a href="javascript:x">a</a><a href="https://example.org/">b</a></p>'), "\n";
echo sanitize_title('Hello, Wörld: Module Player!'), "\n";
echo wpautop("one\n\ntwo");
add_shortcode('mod', fn ($atts): string => 'mod:' . ($atts['name'] ?? '?'));
echo do_shortcode('[mod name="basic"]'), "\n";
echo json_encode(wp_parse_args('a=1&b=2', ['b' => 0, 'c' => 3])), "\n";
$error = new WP_Error('orvo', 'no database');
echo $error->get_error_code(), ': ', $error->get_error_message(), "\n";
echo size_format(6460), "\n";
echo make_clickable('see https://example.org/x now'), "\n";
echo wptexturize('"quoted" -- text'), "\n";
echo wp_strip_all_tags('<p>a<br>b</p>'), "\n";
echo number_format_i18n(1234567.891, 2), "\n";
echo human_time_diff(0, 3600), "\n";
echo "done\n";
