// Facts about a module read straight from the extension, without the web app in between.
import { execFileSync } from 'node:child_process';
import { extension } from './env.mjs';

const script = `
$h = orvo_create_context();
if (orvo_load_module($h, $argv[1]) !== 0) { exit(1); }
$info = orvo_get_module_info($h);
echo json_encode([
  'duration' => $info['seq_data']['duration'],
  'channels' => $info['mod']['chn'],
  'name' => $info['mod']['name'],
], JSON_INVALID_UTF8_SUBSTITUTE);
`;

export function moduleFacts(path) {
  const out = execFileSync('php', ['-n', '-d', `extension=${extension}`, '-r', script, path], {
    encoding: 'utf8',
  });
  return JSON.parse(out);
}
