// Where the server under test is and what it serves; scripts/browser-test.sh sets these.
import { join } from 'node:path';

function required(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set; run the tests through scripts/browser-test.sh`);
  return value;
}

export const baseUrl = required('ORVO_PREVIEW_URL');
export const servedDir = required('ORVO_PREVIEW_DIR');
export const fixturesDir = required('ORVO_FIXTURES');
export const extension = required('ORVO_SO');
export const chromiumPath = required('CHROMIUM_PATH');
export const uploadLimit = Number(required('ORVO_PREVIEW_MAX_UPLOAD'));
/** Which server scripts/browser-test.sh runs: 'builtin' (PHP's own) or 'fpm' (nginx with php-fpm). */
export const serverKind = process.env.ORVO_PREVIEW_SERVER === 'fpm' ? 'fpm' : 'builtin';
export const projectRoot = new URL('../../../', import.meta.url).pathname;
export const artifactsDir = new URL('../artifacts/', import.meta.url).pathname;

export const fixture = (name) => join(fixturesDir, name);
export const url = (path) => new URL(path, baseUrl).href;
