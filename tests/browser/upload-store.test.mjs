import assert from 'node:assert/strict';
import { readdirSync, readFileSync, utimesSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { fixture } from './support/env.mjs';
import { visitor } from './support/form.mjs';
import { startServer } from './support/server.mjs';

const demo = readFileSync(fixture('demo.mod'));
const basic = readFileSync(fixture('basic.mod'));

// Each case fills a small store with two uploads, then sends a third: it is refused while
// both are younger than the kept minimum (10 minutes), and taken once the oldest is older
// (it is swept first), within the quota.
const cases = [
  ['file quota', { ORVO_PREVIEW_STORE_FILES: '2' }, demo, 429, /already keeps its most uploads \(2\)/],
  ['byte quota', { ORVO_PREVIEW_STORE_BYTES: String(demo.length + basic.length + 1000) }, demo, 507,
    /upload space of the server is full/],
];

for (const [label, quota, third, status, message] of cases) {
  test(`a full store: ${label}`, async () => {
    const server = await startServer(quota);
    try {
      const guest = await visitor(server.url);
      const store = join(server.temp, `orvo-preview-uploads-${process.getuid()}`);
      const uploads = () => readdirSync(store).filter((name) => /^[0-9a-f]{32}$/.test(name)).sort();
      const tokenOf = (answer) => /upload=([0-9a-f]{32})/.exec(answer.headers.get('location'))?.[1];

      const first = await guest.upload(demo);
      const second = await guest.upload(basic);
      assert.deepEqual([first.status, second.status], [303, 303]);
      const refused = await guest.upload(third);
      assert.equal(refused.status, status);
      assert.match(refused.text, message);
      const wait = Number(refused.headers.get('retry-after'));
      assert.ok(wait > 590 && wait <= 600, `Retry-After ${wait}`);
      assert.deepEqual(uploads(), [tokenOf(first), tokenOf(second)].sort());

      const elevenMinutesAgo = Date.now() / 1000 - 660;
      utimesSync(join(store, tokenOf(first)), elevenMinutesAgo, elevenMinutesAgo);
      const taken = await guest.upload(third);
      assert.equal(taken.status, 303);
      assert.deepEqual(uploads(), [tokenOf(second), tokenOf(taken)].sort(), 'the oldest made room');
    } finally {
      await server.stop();
    }
  });
}
