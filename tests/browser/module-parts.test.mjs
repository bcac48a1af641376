import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { useBrowser } from './support/browser.mjs';
import { artifactsDir, fixture } from './support/env.mjs';
import { bigSamplesModule, twoSongModule } from './support/mod-file.mjs';
import { startServer } from './support/server.mjs';

// A server of its own whose PHP has 4 MiB of memory, serving the demo, a module with two
// sub-songs and one with 4 MiB of sample data: the page must list its samples without
// copying their bytes into PHP. libxmp's own memory for the samples is counted apart, within
// orvo.memory_limit.
const newPage = useBrowser();
const folder = mkdtempSync(join(tmpdir(), 'orvo-parts-'));
let server;

before(async () => {
  writeFileSync(join(folder, 'demo.mod'), readFileSync(fixture('demo.mod')));
  writeFileSync(join(folder, 'two-songs.mod'), twoSongModule());
  writeFileSync(join(folder, 'big-samples.mod'), bigSamplesModule());
  server = await startServer({ ORVO_PREVIEW_DIR: folder, ORVO_PREVIEW_MEMORY_LIMIT: '4M', ORVO_PREVIEW_LIBXMP_MEMORY: String(16 << 20) });
});
after(async () => {
  await server?.stop();
  rmSync(folder, { recursive: true, force: true });
});

async function openModule(page, name) {
  const response = await page.goto(`${server.url}/module?name=${name}`);
  assert.equal(response.status(), 200, name);
  await page.locator('#activity[data-state="drawn"]').waitFor();
}

test('all 31 samples of 128 KiB are listed in 4 MiB of PHP memory', async () => {
  const page = await newPage();
  await openModule(page, 'big-samples.mod');
  const rows = await page.locator('#samples tbody tr').evaluateAll((trs) =>
    trs.map((tr) => [tr.cells[0].textContent, tr.cells[2].textContent]),
  );
  assert.deepEqual(rows, Array.from({ length: 31 }, (_, i) => [String(i + 1), '131070']));
  // MOD keeps the sample names as instrument names.
  assert.equal(await page.locator('#instruments tbody tr:nth-child(31) td.name').textContent(), 'big 31');
  await page.close();
});

test('the sub-song chooser lists each sub-song, and Play plays the chosen one', async () => {
  const page = await newPage();
  await openModule(page, 'two-songs.mod');
  const options = await page.locator('#subsong option').allTextContents();
  assert.deepEqual(options, ['0 — 0:01.9, from order 0', '1 — 0:01.0, from order 1']);

  const rendered = {};
  for (const [value, seconds] of [['0', 1.92], ['1', 0.96]]) {
    await page.selectOption('#subsong', value);
    await page.locator('#activity[data-state="drawn"]').waitFor();
    await page.click('#play');
    await page.waitForFunction(() => Number.isFinite(document.getElementById('audio').duration));
    const { duration, src } = await page.evaluate(() => {
      const audio = document.getElementById('audio');
      return { duration: audio.duration, src: audio.currentSrc };
    });
    assert.ok(Math.abs(duration - seconds) < 0.03, `sub-song ${value}: ${duration} s`);
    rendered[value] = Buffer.from(await (await fetch(src)).arrayBuffer());
    // The activity is the chosen sub-song's: only its channel sounds.
    const activity = await (await fetch(`${server.url}/activity?name=two-songs.mod&sequence=${value}`)).json();
    const loud = activity.volumes.map((steps) => Math.max(...steps) > 0);
    assert.deepEqual(loud, value === '0' ? [true, false, false, false] : [false, true, false, false]);
    assert.ok(activity.rows.every(({ order }) => order === Number(value)), 'rows of its own orders only');
  }
  // Sub-song 1 is the same render as playing its orders on their own: an octave above sub-song 0.
  assert.notDeepEqual(rendered['1'].subarray(44, 4000), rendered['0'].subarray(44, 4000));
  const refused = await fetch(`${server.url}/render?name=two-songs.mod&sequence=2`);
  assert.equal(refused.status, 400);
  assert.match(await refused.text(), /sequence must be one of the module's 2 sub-songs/);
  await page.close();
});

test('the pattern view shows the playing pattern and follows the playing row', async () => {
  const page = await newPage();
  await openModule(page, 'demo.mod');
  const view = page.locator('#pattern-view');
  // Before playing: the first order's pattern, row 0.
  await page.waitForFunction(() => document.getElementById('pattern-view').dataset.row === '0');
  assert.equal(await view.getAttribute('data-pattern'), '0');

  // demo.mod plays patterns 0 1 2 1 3 of 64 rows at 120 ms a row: 8 s is order 1 (pattern 1), row 2.
  await page.fill('#start', '8');
  await page.click('#play');
  await page.waitForFunction(() => document.getElementById('audio').currentTime > 0.6);
  await page.evaluate(() => document.getElementById('audio').pause());
  await page.waitForTimeout(100);
  const state = await page.evaluate(() => {
    const table = document.getElementById('pattern-view');
    const current = [...table.tBodies[0].rows].filter((tr) => tr.classList.contains('current'));
    return {
      pattern: table.dataset.pattern,
      order: table.dataset.order,
      row: Number(table.dataset.row),
      marked: current.map((tr) => tr.cells[0].textContent),
      rows: table.tBodies[0].rows.length,
      positionMs: Number(document.getElementById('activity').dataset.positionMs),
      heading: document.getElementById('pattern-number').textContent,
    };
  });
  assert.equal(state.pattern, '1');
  assert.equal(state.order, '1');
  assert.equal(state.heading, '1');
  assert.equal(state.rows, 64);
  assert.deepEqual(state.marked, [String(state.row)], 'one row is marked: the playing one');
  const expectedRow = Math.floor((state.positionMs - 7680) / 120);
  assert.ok(Math.abs(state.row - expectedRow) <= 1, `row ${state.row} at ${state.positionMs} ms`);
  assert.ok(state.row >= 7, `the view moved on from row 2 while playing (row ${state.row})`);

  // The cells are the pattern's notes in tracker notation, as the pattern endpoint gives them.
  const pattern = await (await fetch(`${server.url}/pattern?name=demo.mod&pattern=1`)).json();
  const shown = await page.locator('#pattern-view tbody tr').evaluateAll((trs) =>
    trs.map((tr) => [...tr.cells].slice(1).map((td) => td.textContent)),
  );
  assert.deepEqual(shown, pattern.cells);
  assert.match(pattern.cells[0].join(' '), /[A-G][-#][0-9] [0-9A-F]{2} /);
  mkdirSync(artifactsDir, { recursive: true });
  await page.locator('section.patterns').screenshot({ path: join(artifactsDir, 'pattern-view.png') });
  await page.close();
});
