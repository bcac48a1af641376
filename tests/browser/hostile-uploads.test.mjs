import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { chmodSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { randomBytes } from 'node:crypto';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { useBrowser } from './support/browser.mjs';
import { extension, fixture } from './support/env.mjs';
import { visitor } from './support/form.mjs';
import { descendants, folderUsage } from './support/processes.mjs';
import { startServer } from './support/server.mjs';

// A server of its own, with fake unrar and unmo3 first on its PATH that record being
// run, a store quota of a few files, and a temp folder nothing else uses.
const newPage = useBrowser();
const work = mkdtempSync(join(tmpdir(), 'orvo-hostile-'));
const bin = join(work, 'bin');
const calls = join(work, 'external-calls');
const storeFiles = 4;
const realModule = process.env.ORVO_REAL_MODULE || fixture('demo.mod');
let server;

const rar = Buffer.concat([Buffer.from('Rar!\x1a\x07\x00'), randomBytes(2048)]);
const mo3 = Buffer.concat([Buffer.from('MO3\x05'), randomBytes(2048)]);

before(async () => {
  execFileSync('mkdir', [bin]);
  for (const tool of ['unrar', 'unmo3']) {
    const path = join(bin, tool);
    writeFileSync(path, `#!/bin/sh\necho "${tool} $*" >>'${calls}'\n`);
    chmodSync(path, 0o755);
  }
  server = await startServer({
    PATH: `${bin}:${process.env.PATH}`,
    ORVO_PREVIEW_MAX_UPLOAD: String(2 * 1024 * 1024),
    ORVO_PREVIEW_STORE_FILES: String(storeFiles),
  });
});
after(async () => {
  await server?.stop();
  rmSync(work, { recursive: true, force: true });
});

const storeDir = () => join(server.temp, `orvo-preview-uploads-${process.getuid()}`);
const isUpload = (path) => /\/[0-9a-f]{32}$/.test(path);
const storeUsage = () => (existsSync(storeDir()) ? folderUsage(storeDir(), isUpload) : { bytes: 0, files: 0 });
/** The temp folder but the upload store: what a request might leave behind by mistake. */
const scratchUsage = () => folderUsage(server.temp, (path) => !path.startsWith(storeDir() + '/'));

test('the fake unrar is what libxmp runs when it loads RAR magic by path', () => {
  const file = join(work, 'probe.rar');
  writeFileSync(file, rar);
  execFileSync('php', ['-n', '-d', `extension=${extension}`, '-r', 'orvo_test_module($argv[1]);', file], {
    env: { ...process.env, PATH: `${bin}:${process.env.PATH}` },
  });
  assert.match(readFileSync(calls, 'utf8'), /^unrar p .*probe\.rar$/m);
  rmSync(calls);
});

test('a real module upload plays in the browser', async () => {
  const page = await newPage();
  await page.goto(server.url);
  await page.setInputFiles('input[name="module"]', realModule);
  await Promise.all([page.waitForURL(/\/module\?upload=[0-9a-f]{32}$/), page.click('form.upload button')]);
  await page.click('#play');
  await page.waitForFunction(() => document.getElementById('audio').currentTime > 0.5, null, { timeout: 30000 });
  assert.equal(await page.evaluate(() => document.getElementById('audio').error), null);
  await page.close();
});

test('a bzip2 bomb, RAR and MO3 magic and a flood leave disk, memory and processes as they were', async (t) => {
  const bomb = join(work, 'bomb.mod.bz2');
  // The module followed by 1 GiB of zeros: a few KB packed.
  execFileSync('sh', ['-c', `{ cat "$1"; head -c 1073741824 /dev/zero; } | bzip2 -9 >"$2"`, 'sh', fixture('demo.mod'), bomb]);
  const bombBytes = readFileSync(bomb);
  assert.ok(bombBytes.length < 64 * 1024, `the bomb is ${bombBytes.length} bytes`);

  const guest = await visitor(server.url);
  // Every worker has served a few requests before the first measure.
  await Promise.all(Array.from({ length: 16 }, () => fetch(server.url).then((r) => r.text())));
  const processesBefore = descendants(server.pid);
  const scratchBefore = scratchUsage();
  const storeBefore = storeUsage();

  for (const [label, bytes] of [['bzip2 bomb', bombBytes], ['RAR', rar], ['MO3', mo3]]) {
    for (let i = 0; i < 3; i++) {
      const answer = await guest.upload(bytes, `hostile-${i}.mod`);
      assert.equal(answer.status, 415, label);
      assert.match(answer.text, /not a module orvo can play/, label);
    }
  }
  assert.deepEqual(storeUsage(), storeBefore, 'no hostile file is kept');

  const demo = readFileSync(fixture('demo.mod'));
  const flood = await Promise.all(Array.from({ length: 40 }, () => guest.upload(demo)));
  const statuses = flood.map((answer) => answer.status);
  assert.equal(statuses.filter((s) => s === 303).length, storeFiles - storeBefore.files, statuses.join(' '));
  for (const answer of flood.filter((a) => a.status !== 303)) {
    assert.equal(answer.status, 429);
    assert.match(answer.text, /already keeps its most uploads \(4\)/);
    assert.ok(Number(answer.headers.get('retry-after')) > 0);
  }
  const taken = storeFiles - storeBefore.files;
  assert.deepEqual(storeUsage(), { bytes: storeBefore.bytes + taken * demo.length, files: storeFiles });

  assert.equal(existsSync(calls), false, 'no outside program ran');
  assert.deepEqual(scratchUsage(), scratchBefore, 'nothing left in the temp folder');
  const processesAfter = descendants(server.pid);
  t.diagnostic(`temp folder but the store: ${JSON.stringify(scratchBefore)} before, ${JSON.stringify(scratchUsage())} after`);
  t.diagnostic(`store: ${JSON.stringify(storeBefore)} before, ${JSON.stringify(storeUsage())} after; flood: ${statuses.join(' ')}`);
  t.diagnostic(`processes (pid name KiB): ${processesBefore.map((p) => `${p.pid} ${p.name} ${p.rssKiB}`).join(', ')} before; `
    + `${processesAfter.map((p) => `${p.pid} ${p.name} ${p.rssKiB}`).join(', ')} after`);
  assert.deepEqual(processesAfter.map((p) => [p.pid, p.name]), processesBefore.map((p) => [p.pid, p.name]),
    'the same processes, none spawned or replaced');
  for (const [i, process] of processesAfter.entries()) {
    const grownKiB = process.rssKiB - processesBefore[i].rssKiB;
    assert.ok(grownKiB < 16 * 1024, `${process.name} ${process.pid} grew by ${grownKiB} KiB`);
  }
});
