import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { useBrowser } from './support/browser.mjs';
import { artifactsDir, fixture, servedDir, url } from './support/env.mjs';

const newPage = useBrowser();

async function openModule(page, name) {
  const response = await page.goto(url(`/module?name=${encodeURIComponent(name)}`));
  assert.equal(response.status(), 200, `page of ${name}`);
}

const facts = (page) =>
  page.locator('dl.facts:not(.sample) dd').evaluateAll((dds) =>
    Object.fromEntries(dds.map((dd) => [dd.dataset.fact, dd.textContent])),
  );

test('the demo module page shows its title, layout, instruments and duration', async () => {
  const page = await newPage();
  await openModule(page, 'demo.mod');
  assert.equal(await page.locator('#title').textContent(), 'orvo demo');
  const shown = await facts(page);
  // demo.mod: 4 channels, order 0 1 2 1 3 over 4 patterns, 288 rows of 120 ms.
  assert.equal(shown.format, 'Protracker M.K.');
  assert.equal(shown.channels, '4');
  assert.equal(shown.orders, '5');
  assert.equal(shown.patterns, '4');
  assert.equal(shown.initial, '6 / 125');
  assert.equal(shown.duration, '0:34.6');
  const instruments = await page.locator('#instruments tbody tr').evaluateAll((trs) =>
    trs.map((tr) => [tr.cells[1].textContent, Number(tr.cells[2].textContent)]),
  );
  // The six samples the generator writes, with their volumes; the other 25 MOD slots are blank.
  assert.deepEqual(instruments, [
    ['bass', 64], ['lead', 40], ['chord arp', 22], ['kick', 64], ['snare', 44], ['hihat', 26],
  ]);
  assert.match(await page.locator('#instruments + p.note').textContent(), /^25 empty instrument slots/);
  assert.match(await page.locator('main').textContent(), /No song message\./);

  // Wait for the activity picture so the screenshot shows the whole page as a visitor sees it.
  await page.locator('#activity[data-state="drawn"]').waitFor();
  mkdirSync(artifactsDir, { recursive: true });
  await page.screenshot({ path: join(artifactsDir, 'module-page.png'), fullPage: true });
  await page.close();
});

test('every sample is listed with its length, bit depth and loop', async () => {
  const page = await newPage();
  for (const [name, count, rows, note] of [
    // MOD keeps sample names as instrument names, which name the samples here. The generator's
    // bass, lead and chord samples loop over their last 128, 128 and 64 frames; the drums do not.
    ['demo.mod', '31 samples.', [
      ['1', 'bass', '4096', '8', '3968–4096'], ['2', 'lead', '6144', '8', '6016–6144'], ['3', 'chord arp', '3072', '8', '3008–3072'],
      ['4', 'kick', '4000', '8', '—'], ['5', 'snare', '3300', '8', '—'], ['6', 'hihat', '1200', '8', '—'],
    ], /^25 empty sample slots not shown/],
    ['envelopes.xm', '4 samples.', [
      ['1', 'pad (16-bit)', '2048', '16', '0–2048'], ['2', 'low square (8-bit)', '512', '8', '0–512'],
      ['3', 'high saw (16-bit)', '1024', '16', '0–1024'], ['4', 'hit (8-bit)', '1500', '8', '—'],
    ], null],
  ]) {
    await openModule(page, name);
    assert.equal(await page.locator('h2:text("Samples") + p').textContent(), count, name);
    const shown = await page.locator('#samples tbody tr').evaluateAll((trs) =>
      trs.map((tr) => [...tr.cells].map((td) => td.textContent)),
    );
    assert.deepEqual(shown, rows, name);
    const after = page.locator('#samples + p.note');
    if (note === null) assert.equal(await after.count(), 0, name);
    else assert.match(await after.textContent(), note, name);
  }
  await page.close();
});

test('instruments show their envelopes, and a module without samples says so', async () => {
  const page = await newPage();
  for (const [name, expected] of [
    ['envelopes.xm', [['pad', 'volume, pan'], ['split keys', 'volume, pan'], ['hit', '—']]],
    ['keymap.it', [['lead, 25-point envelope', 'volume'], ['bass, keys C-4..B-5 -12', '—'], ['noise', '—']]],
    ['empty.xm', [['no samples 1', '—'], ['no samples 2', '—']]],
  ]) {
    await openModule(page, name);
    const rows = await page.locator('#instruments tbody tr').evaluateAll((trs) =>
      trs.map((tr) => [tr.cells[1].textContent, tr.cells[5].textContent]),
    );
    assert.deepEqual(rows, expected, name);
  }
  assert.equal(await page.locator('h2:text("Samples") + p').textContent(), '0 samples.');
  assert.equal(await page.locator('#samples').count(), 0);
  await page.close();
});

test('the song message is shown as text', async () => {
  const page = await newPage();
  await openModule(page, 'keymap.it');
  assert.equal(
    await page.locator('#message').textContent(),
    'orvo keymap fixture\nInstrument 2 maps keys C-4..B-5 an octave down;\nevery other key of it is unmapped.\n',
  );
  await page.close();
});

const markupTitle = '<i>x</i>&"\'<b>';
const markupFile = join(servedDir, 'markup-title.mod');
after(() => rmSync(markupFile, { force: true }));

test('module texts are escaped, not read as markup', async () => {
  // A MOD title is the file's first 20 bytes.
  const bytes = readFileSync(fixture('demo.mod'));
  bytes.fill(0, 0, 20);
  bytes.write(markupTitle, 0, 'latin1');
  writeFileSync(markupFile, bytes);
  const page = await newPage();
  await openModule(page, 'markup-title.mod');
  assert.equal(await page.locator('#title').textContent(), markupTitle);
  assert.equal(await page.locator('#title *').count(), 0);
  assert.equal(await page.title(), `${markupTitle} — orvo preview`);
  await page.close();
});
