import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { useBrowser } from './support/browser.mjs';
import { projectRoot, serverKind } from './support/env.mjs';
import { visitor } from './support/form.mjs';
import { startServer } from './support/server.mjs';

// The hostile shapes of tests/bombs, uploaded to a server of its own that takes 8 MiB files
// and gives libxmp 64 MiB for one. None may end a worker: each answer is a page, and the
// server's log shows no process that ended on a signal or an error.
const newPage = useBrowser();
const bombs = mkdtempSync(join(tmpdir(), 'orvo-bombs-'));
let server;
let outlinePage = null;

before(async () => {
  execFileSync('php', [join(projectRoot, 'tests/bombs/generate.php'), bombs]);
  server = await startServer({
    ORVO_PREVIEW_MAX_UPLOAD: String(8 * 1024 * 1024),
    ORVO_PREVIEW_UPLOAD_MEMORY: String(64 * 1024 * 1024),
  });
});
after(async () => {
  await server?.stop();
  rmSync(bombs, { recursive: true, force: true });
});

// What each shape is answered with: a page that leaves out the pattern data, a refusal
// naming the memory bound, or the whole page.
const cases = [
  { file: 'export-events.xm', outcome: 'outline' },
  { file: 'export-tracks.xm', outcome: 'outline' },
  { file: 'it-sample.it', outcome: 'refused' },
  { file: 'xm-patterns.xm', outcome: 'whole' },
];

test('each bomb is answered with a page, and no worker dies of it', async (t) => {
  const guest = await visitor(server.url);
  for (const { file, outcome } of cases) {
    const began = Date.now();
    const answer = await guest.upload(readFileSync(join(bombs, file)), file);
    t.diagnostic(`${file}: upload answered ${answer.status} in ${Date.now() - began} ms`);
    if (outcome === 'refused') {
      assert.equal(answer.status, 413, `${file}: ${answer.text}`);
      assert.match(answer.text, /needs more than the 64.0 MiB of memory this server gives one module/, file);
      continue;
    }
    assert.equal(answer.status, 303, `${file}: ${answer.text}`);
    const page = await fetch(new URL(answer.headers.get('location'), server.url));
    const html = await page.text();
    assert.equal(page.status, 200, `${file}: ${html}`);
    assert.match(html, /<dd data-fact="format">/, file);
    const query = answer.headers.get('location').split('?')[1];
    const pattern = await fetch(`${server.url}/pattern?${query}&pattern=0`);
    if (outcome === 'outline') {
      assert.match(html, /The pattern data is too large to show/, file);
      assert.doesNotMatch(html, /id="pattern-view"/, file);
      assert.equal(pattern.status, 507, file);
      assert.match(await pattern.text(), /pattern data is too large/, file);
      outlinePage ??= new URL(answer.headers.get('location'), server.url).href;
    } else {
      assert.match(html, /id="pattern-view"/, file);
      assert.equal(pattern.status, 200, file);
      assert.equal((await pattern.json()).channels, 64, file);
    }
    // The audio of a module whose record is left out still starts.
    const render = await fetch(`${server.url}/render?${query}`, { method: 'HEAD' });
    assert.equal(render.status, 200, file);
  }
  assert.equal((await fetch(server.url)).status, 200);
  const log = server.log();
  const ended = serverKind === 'fpm'
    ? /exited on signal|exited with code [1-9]/
    : /a server process ended/;
  assert.doesNotMatch(log, ended, log);
});

test('the page of a module whose pattern data is too large plays, with no script error', async () => {
  assert.ok(outlinePage, 'an upload got a page without its pattern data');
  const page = await newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(outlinePage);
  await page.click('#play');
  await page.waitForFunction(() => document.getElementById('audio').currentTime > 0.3, null, { timeout: 30000 });
  // A few position updates pass with no pattern view to follow.
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => document.getElementById('audio').error), null);
  assert.deepEqual(errors, []);
  assert.equal(await page.locator('#too-large').count(), 1);
  await page.close();
});
