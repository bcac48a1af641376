import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { serverKind } from './support/env.mjs';
import { halfSentRequests, probe, slowReader, statusLine } from './support/load.mjs';
import { startServer } from './support/server.mjs';

// Slow readers and half-sent requests against nginx and php-fpm (the built-in server is for
// one machine): 8 readers taking a WAV render at 2 KB/s, twice as many as there are PHP
// workers, and 300 requests that stop half-way, each kind from an address of its own, while
// the front page is fetched from a third. A server of its own, with a client timeout of 3 s.
const onlyFpm = serverKind !== 'fpm' && 'the built-in server is for one machine';
const clientTimeout = 3;
const readers = 8;
const halfSent = 300;
const worstMs = 1000;
const perAddress = 16;
let server;

before(async () => {
  if (onlyFpm) return;
  server = await startServer({
    ORVO_PREVIEW_CLIENT_TIMEOUT: String(clientTimeout),
    ORVO_PREVIEW_WORKERS: '4',
    ORVO_PREVIEW_CONNECTIONS_PER_ADDRESS: String(perAddress),
  });
});
after(async () => {
  await server?.stop();
});

test('the front page answers in time under slow readers and half-sent requests', { skip: onlyFpm }, async (t) => {
  const port = Number(new URL(server.url).port);
  const slow = Array.from({ length: readers }, () => slowReader(port, '/render?name=demo.mod', 2048, '127.0.0.2'));
  let held = { open: () => 0, stop: () => {} };
  try {
    // The readers' renders are under way before the rest comes.
    for (const end = Date.now() + 3000; Date.now() < end && slow.some((r) => r.received() === 0);) {
      await new Promise((r) => setTimeout(r, 50));
    }
    held = halfSentRequests(port, halfSent, '127.0.0.3');
    const answers = await probe(`${server.url}/`, 6, 100, 3 * worstMs);
    const worst = Math.max(...answers.map((a) => a.ms));
    t.diagnostic(`front page: ${answers.length} answers, worst ${worst} ms, `
      + `statuses ${[...new Set(answers.map((a) => a.status))].join(' ')}`);
    t.diagnostic(`slow readers received ${slow.map((r) => r.received()).join(' ')} bytes`);
    assert.deepEqual([...new Set(answers.map((a) => a.status))], [200]);
    assert.ok(worst < worstMs, `the worst answer took ${worst} ms`);
    // The readers were answered, and are still being served at their pace.
    for (const reader of slow) {
      assert.ok(reader.received() > 1000, `a reader received ${reader.received()} bytes`);
    }
    // nginx closes every half-sent request once the client has been silent for the timeout.
    const closedBy = Date.now() + (clientTimeout + 3) * 1000;
    while (held.open() > 0 && Date.now() < closedBy) await new Promise((r) => setTimeout(r, 100));
    assert.equal(held.open(), 0, `${held.open()} half-sent requests are still open`);
  } finally {
    slow.forEach((reader) => reader.stop());
    held.stop();
  }
  assert.doesNotMatch(server.log(), /worker_connections are not enough|exited on signal/);
});

test('one address may hold a set number of renders, while its pages are not counted', { skip: onlyFpm }, async () => {
  const port = Number(new URL(server.url).port);
  const address = '127.0.0.4';
  const slow = Array.from({ length: perAddress }, () => slowReader(port, '/render?name=demo.mod', 2048, address));
  try {
    for (const end = Date.now() + 3000; Date.now() < end && slow.some((r) => r.received() === 0);) {
      await new Promise((r) => setTimeout(r, 50));
    }
    assert.ok(slow.every((r) => r.received() > 0), 'every reader within the limit is answered');
    assert.equal(await statusLine(port, '/render?name=demo.mod', address), 'HTTP/1.1 429 Too Many Requests');
    assert.equal(await statusLine(port, '/activity?name=demo.mod', address), 'HTTP/1.1 429 Too Many Requests');
    assert.equal(await statusLine(port, '/', address), 'HTTP/1.1 200 OK');
    assert.equal(await statusLine(port, '/render?name=demo.mod', '127.0.0.5'), 'HTTP/1.1 200 OK');
  } finally {
    slow.forEach((reader) => reader.stop());
  }
});
