import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { serverKind } from './support/env.mjs';
import { descendants } from './support/processes.mjs';
import { startServer } from './support/server.mjs';

// PHP processes killed under a server of its own: the preview answers again within seconds,
// with as many PHP processes as before. Under the built-in server these are its first process
// and the workers it forked; under php-fpm, the pool's workers (its master replaces them).
let server;

before(async () => {
  server = await startServer({ PHP_CLI_SERVER_WORKERS: '4', ORVO_PREVIEW_WORKERS: '4' });
});
after(async () => {
  await server?.stop();
});

const php = () => descendants(server.pid).filter((p) => p.name.startsWith('php'));
const parents = (list) => new Set(list.map((p) => p.pid));
/** The processes that serve requests: the pool's workers, or every process of the built-in server. */
const serving = () => {
  const all = php();
  return serverKind === 'fpm' ? all.filter((p) => parents(all).has(p.ppid)) : all;
};

async function answersAgain(killed, count) {
  for (const end = Date.now() + 10000; Date.now() < end;) {
    const now = serving();
    const back = now.length === count && !now.some((p) => killed.includes(p.pid));
    const status = await fetch(server.url).then((r) => r.status, () => 0);
    if (back && status === 200) return true;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return false;
}

const cases = [
  ['one worker', (list) => list.slice(-1)],
  ['every serving process at once', (list) => list],
];

test('killed PHP processes are replaced and the preview answers again', async (t) => {
  const count = serverKind === 'fpm' ? 4 : 5;
  assert.ok(await answersAgain([], count), `the server did not start its ${count} processes`);
  for (const [label, pick] of cases) {
    const before = serving();
    assert.equal(before.length, count, JSON.stringify(before));
    const killed = pick(before).map((p) => p.pid);
    const began = Date.now();
    for (const pid of killed) process.kill(pid, 'SIGKILL');
    assert.ok(await answersAgain(killed, before.length), `${label}: the preview did not come back:\n${server.log()}`);
    t.diagnostic(`${label}: ${killed.length} killed, answering again after ${Date.now() - began} ms`);
  }
});
