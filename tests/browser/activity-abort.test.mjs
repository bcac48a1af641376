import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { busyModule } from './support/mod-file.mjs';
import { startServer } from './support/server.mjs';

// A folder with one module that takes seconds to render in full, served with no cap on
// the audio length that would cut the work short.
const folder = mkdtempSync(join(tmpdir(), 'orvo-busy-'));
let server;

before(async () => {
  writeFileSync(join(folder, 'busy.mod'), busyModule());
  server = await startServer({ ORVO_PREVIEW_DIR: folder, ORVO_PREVIEW_MAX_SECONDS: '1000' });
});
after(async () => {
  await server?.stop();
  rmSync(folder, { recursive: true, force: true });
});

const waitFor = async (check, ms) => {
  for (const end = Date.now() + ms; Date.now() < end;) {
    const found = check();
    if (found) return found;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return null;
};

test('the activity of a whole busy song takes seconds, and arrives as JSON after whitespace', async () => {
  const began = Date.now();
  const response = await fetch(`${server.url}/activity?name=busy.mod`);
  const text = await response.text();
  const elapsed = Date.now() - began;
  assert.equal(response.status, 200);
  assert.match(text, /^ +\{"step":50,"duration":983040,"channels":32,/);
  assert.ok(elapsed > 1500, `the full activity took ${elapsed} ms`);
});

test('the activity stops rendering once its client has gone', async () => {
  const abort = new AbortController();
  const request = fetch(`${server.url}/activity?name=busy.mod`, { signal: abort.signal })
    .then((response) => response.text());
  await new Promise((resolve) => setTimeout(resolve, 500));
  abort.abort();
  await assert.rejects(request);
  const stopped = await waitFor(() => /activity stopped at (\d+) ms: the client has gone/.exec(server.log()), 3000);
  assert.ok(stopped, `the server logged the stop:\n${server.log()}`);
  assert.ok(Number(stopped[1]) < 983040 / 2, `stopped at ${stopped[1]} ms of 983040`);
});
