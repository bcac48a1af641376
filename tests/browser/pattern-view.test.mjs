import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { useBrowser } from './support/browser.mjs';
import { artifactsDir } from './support/env.mjs';
import { wideModule } from './support/mod-file.mjs';
import { startServer } from './support/server.mjs';

// A 32-channel module on a laptop-sized page (1280 x 720): compact cells show every channel at
// once; full cells scroll sideways to the notes that play.
const newPage = useBrowser();
const folder = mkdtempSync(join(tmpdir(), 'orvo-wide-'));
let server;

before(async () => {
  writeFileSync(join(folder, 'wide.mod'), wideModule());
  server = await startServer({ ORVO_PREVIEW_DIR: folder });
});
after(async () => {
  await server?.stop();
  rmSync(folder, { recursive: true, force: true });
});

/** Plays from $seconds until the audio has moved on $played seconds, then pauses. */
async function playFrom(page, seconds, played) {
  await page.fill('#start', String(seconds));
  await page.click('#play');
  await page.waitForFunction((s) => document.getElementById('audio').currentTime > s, played);
  await page.evaluate(() => document.getElementById('audio').pause());
  await page.waitForTimeout(100);
}

/** The marked row, and whether its cell on channel $channel(row) is inside the pattern box. */
function playingCell(page, channelOf) {
  return page.evaluate((source) => {
    const channel = new Function('row', `return ${source};`);
    const table = document.getElementById('pattern-view');
    const box = table.parentElement.getBoundingClientRect();
    const row = Number(table.dataset.row);
    const td = table.tBodies[0].querySelector('tr.current').cells[channel(row) + 1];
    const at = td.getBoundingClientRect();
    return {
      row,
      text: td.textContent,
      inView: at.left >= box.left && at.right <= box.right && at.top >= box.top && at.bottom <= box.bottom,
    };
  }, channelOf);
}

test('32 channels: compact cells fit the screen and follow the playing row; full cells keep the playing notes in view', async () => {
  const page = await newPage();
  await page.setViewportSize({ width: 1280, height: 720 });
  const response = await page.goto(`${server.url}/module?name=wide.mod`);
  assert.equal(response.status(), 200);
  await page.locator('#activity[data-state="drawn"]').waitFor();
  await page.waitForFunction(() => document.getElementById('pattern-view').dataset.row === '0');

  const layout = await page.evaluate(() => {
    const table = document.getElementById('pattern-view');
    const box = table.parentElement;
    return {
      compact: table.classList.contains('compact') && document.getElementById('pattern-compact').checked,
      headers: table.tHead.rows[0].cells.length,
      fits: box.scrollWidth <= box.clientWidth && table.getBoundingClientRect().right <= window.innerWidth,
      pageScrolls: document.documentElement.scrollWidth > window.innerWidth,
      intro: document.querySelector('section.patterns p.note').textContent,
    };
  });
  assert.deepEqual(
    { compact: layout.compact, headers: layout.headers, fits: layout.fits, pageScrolls: layout.pageScrolls },
    { compact: true, headers: 33, fits: true, pageScrolls: false },
  );
  assert.match(layout.intro, /as ProTracker shows it/);

  // Each cell's title is the endpoint's cell; a compact cell shows its note (ProTracker's C-2).
  const pattern = await (await fetch(`${server.url}/pattern?name=wide.mod&pattern=0`)).json();
  assert.equal(pattern.tracker, 'ProTracker');
  assert.equal(pattern.cells[5][5], 'C-2 01 .. C20');
  const cells = await page.locator('#pattern-view tbody tr').evaluateAll((trs) =>
    trs.map((tr) => [...tr.cells].slice(1).map((td) => [td.title, td.textContent])),
  );
  assert.deepEqual(cells.map((row) => row.map(([title]) => title)), pattern.cells);
  assert.deepEqual(cells[5][5], ['C-2 01 .. C20', 'C-2']);
  assert.deepEqual(cells[5][6], ['... .. .. ...', '...']);

  // At 2.4 s (row 20) the marked row r's note, on channel r of 32, is on screen.
  await playFrom(page, 2.4, 0.25);
  const compactPlaying = await playingCell(page, 'row');
  assert.ok(compactPlaying.row >= 20 && compactPlaying.row <= 24, `row ${compactPlaying.row}`);
  assert.deepEqual({ text: compactPlaying.text, inView: compactPlaying.inView }, { text: 'C-2', inView: true });
  mkdirSync(artifactsDir, { recursive: true });
  await page.locator('section.patterns').screenshot({ path: join(artifactsDir, 'pattern-view-32.png') });

  // Full cells are wider than the box: it scrolls sideways, to channel 31 when only it plays (row 40).
  await page.uncheck('#pattern-compact');
  const full = await page.evaluate(() => {
    const table = document.getElementById('pattern-view');
    const box = table.parentElement;
    return { scrolls: box.scrollWidth > box.clientWidth, text: table.tBodies[0].rows[5].cells[6].textContent };
  });
  assert.deepEqual(full, { scrolls: true, text: 'C-2 01 .. C20' });
  await playFrom(page, 4.8, 0.2);
  // The marked row has moved past row 40; channel 31, whose note played last, stays in view.
  const last = await playingCell(page, '31');
  assert.ok(last.row >= 40 && last.row <= 44, `row ${last.row}`);
  assert.equal(last.inView, true);
  assert.equal(await page.locator('#pattern-view tbody tr:nth-child(41) td:nth-child(33)').textContent(), 'C-3 01 .. ...');
  await page.close();
});
