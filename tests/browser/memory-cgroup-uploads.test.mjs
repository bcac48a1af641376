import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { memoryCgroup } from './support/cgroup.mjs';
import { projectRoot, serverKind } from './support/env.mjs';
import { visitor } from './support/form.mjs';
import { startServer } from './support/server.mjs';

// A server whose processes share 1 GiB, bounded by the kernel, takes 20 uploads of the MMD3
// whose block array makes libxmp allocate 1 GiB from 98 KB. Each upload is refused on the
// preview's 64 MiB bound for one module, the front page answers after each, and the kernel
// ends no process of the server.
const cgroup = memoryCgroup(1024 * 1024 * 1024);
const skip = typeof cgroup === 'string' ? `no memory cgroup to run the server in: ${cgroup}` : false;
const shapes = mkdtempSync(join(tmpdir(), 'orvo-loader-shapes-'));
let server;

before(async () => {
  if (skip) return;
  execFileSync('php', [join(projectRoot, 'tests/bombs/loader_shapes.php'), shapes]);
  server = await startServer({ ORVO_PREVIEW_UPLOAD_MEMORY: String(64 * 1024 * 1024) }, { cgroupProcs: cgroup.procs });
});
after(async () => {
  await server?.stop();
  rmSync(shapes, { recursive: true, force: true });
  if (skip) return;
  // The server's processes leave the group as they are reaped.
  for (let i = 0; ; i++) {
    try {
      cgroup.remove();
      break;
    } catch (error) {
      if (i === 50) throw error;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
});

test('20 uploads of the MMD3 block-array shape in a 1 GiB cgroup: each refused, no process killed', { skip }, async (t) => {
  const bytes = readFileSync(join(shapes, 'mmd3-blocks.med'));
  const guest = await visitor(server.url);
  const faults = [];
  for (let i = 1; i <= 20; i++) {
    const began = Date.now();
    const answer = await guest.upload(bytes, 'mmd3-blocks.med')
      .catch((error) => ({ status: 'no answer', text: String(error.cause ?? error) }));
    t.diagnostic(`upload ${i}: ${answer.status} in ${Date.now() - began} ms`);
    if (answer.status !== 413 || !/needs more than the 64.0 MiB of memory this server gives one module/.test(answer.text)) {
      faults.push(`upload ${i}: ${answer.status} ${(answer.text.split('\n').find((l) => /<h1>|<title>|Error/.test(l)) ?? answer.text.slice(0, 120)).trim()}`);
    }
    const front = await fetch(server.url).catch((error) => ({ status: `no answer (${error.cause ?? error})` }));
    if (front.status !== 200) faults.push(`the front page after upload ${i}: ${front.status}`);
  }
  t.diagnostic(`the cgroup's peak: ${Math.round(cgroup.peak() / 1048576)} MiB`);
  const kills = cgroup.oomKills();
  if (kills !== 0) faults.push(`processes the OOM killer ended: ${kills}`);
  const ended = serverKind === 'fpm' ? /exited on signal|exited with code [1-9]/ : /a server process ended/;
  faults.push(...server.log().split('\n').filter((line) => ended.test(line)));
  assert.deepEqual(faults, []);
});
