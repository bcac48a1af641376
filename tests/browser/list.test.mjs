import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { useBrowser } from './support/browser.mjs';
import { projectRoot, servedDir, url } from './support/env.mjs';

const newPage = useBrowser();

test('the list shows each fixture module with its title and format, linked to its page', async () => {
  const page = await newPage();
  await page.goto(url('/'));
  const rows = await page.locator('table.modules tbody tr').evaluateAll((trs) =>
    trs.map((tr) => ({
      cells: [...tr.cells].map((td) => td.textContent),
      href: tr.querySelector('a').getAttribute('href'),
    })),
  );
  const byFile = Object.fromEntries(rows.map((row) => [row.cells[0], row]));
  for (const [file, title, format] of [
    ['demo.mod', 'orvo demo', 'Amiga Protracker/Compatible'],
    ['basic.mod', 'orvo basic', 'Amiga Protracker/Compatible'],
    ['envelopes.xm', 'orvo envelopes', 'Fast Tracker II'],
    ['keymap.it', 'orvo keymap', 'Impulse Tracker'],
  ]) {
    assert.ok(byFile[file], `${file} is listed`);
    assert.equal(byFile[file].cells[1], title);
    assert.equal(byFile[file].cells[2], format);
    assert.equal(byFile[file].href, `/module?name=${encodeURIComponent(file)}`);
  }
  // The folder also holds the generator and WAV files: none of them is a module.
  for (const other of ['generate.php', 'beep8.wav', 'beep16.wav']) {
    assert.ok(existsSync(join(servedDir, other)), `${other} is in the folder`);
    assert.equal(byFile[other], undefined, `${other} is not listed`);
  }
  assert.match(await page.locator('p.note').textContent(), /other files are not a module/);
  await page.close();
});

test('the list names its folder without saying where it lies on the server', async () => {
  const html = await (await fetch(url('/'))).text();
  assert.match(html, /From the folder <code>modules<\/code>/);
  for (const path of [servedDir, projectRoot, tmpdir()]) {
    assert.ok(!html.includes(path.replace(/\/$/, '')), `${path} is not shown`);
  }
});
