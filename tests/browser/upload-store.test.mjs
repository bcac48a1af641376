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

// Each case gives a client a share of a store of 6 files: 3 files, or the bytes of 3 uploads.
// One client floods it with 20 uploads at once while another uploads 3 times: the flood
// fills its own share and is refused with 429, the other client's uploads are all taken,
// and a third client then meets the store's own quota. Once the flood's oldest upload is
// past the kept minimum, the flooding client's next upload sweeps it, not another's.
const shares = [
  ['files', { ORVO_PREVIEW_CLIENT_FILES: '3' }, /you already keep your most uploads \(3\)/],
  ['bytes', { ORVO_PREVIEW_CLIENT_BYTES: String(3 * demo.length + 1000) },
    /your uploads already take your share of the upload space \([0-9.]+ KiB\)/],
];

for (const [label, share, message] of shares) {
  test(`a client's share of the store: ${label}`, async () => {
    const server = await startServer({ ORVO_PREVIEW_STORE_FILES: '6', ...share });
    try {
      const store = join(server.temp, `orvo-preview-uploads-${process.getuid()}`);
      const uploads = () => readdirSync(store).filter((name) => /^[0-9a-f]{32}$/.test(name)).sort();
      const tokenOf = (answer) => /upload=([0-9a-f]{32})/.exec(answer.headers.get('location'))?.[1];
      const [flooder, other, third] = await Promise.all(
        ['127.0.0.2', '127.0.0.3', '127.0.0.4'].map((address) => visitor(server.url, address)));

      const [flood, others] = await Promise.all([
        Promise.all(Array.from({ length: 20 }, () => flooder.upload(demo))),
        (async () => {
          const answers = [];
          for (let i = 0; i < 3; i++) answers.push(await other.upload(demo));
          return answers;
        })(),
      ]);
      assert.deepEqual(others.map((a) => a.status), [303, 303, 303], others.map((a) => a.text).join('\n'));
      const taken = flood.filter((a) => a.status === 303);
      assert.equal(taken.length, 3, flood.map((a) => a.status).join(' '));
      for (const refused of flood.filter((a) => a.status !== 303)) {
        assert.equal(refused.status, 429);
        assert.match(refused.text, message);
        const wait = Number(refused.headers.get('retry-after'));
        assert.ok(wait > 590 && wait <= 600, `Retry-After ${wait}`);
      }
      assert.deepEqual(uploads(), [...taken, ...others].map(tokenOf).sort());

      const outer = await third.upload(basic);
      assert.equal(outer.status, 429);
      assert.match(outer.text, /the server already keeps its most uploads \(6\)/);

      const elevenMinutesAgo = Date.now() / 1000 - 660;
      for (const answer of [taken[0], others[0]]) {
        utimesSync(join(store, tokenOf(answer)), elevenMinutesAgo, elevenMinutesAgo);
      }
      const again = await flooder.upload(demo);
      assert.equal(again.status, 303, again.text);
      assert.deepEqual(uploads(), [...taken.slice(1), ...others, again].map(tokenOf).sort(),
        'the flooding client\'s own oldest upload made room');
    } finally {
      await server.stop();
    }
  });
}
