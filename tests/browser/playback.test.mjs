import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { useBrowser } from './support/browser.mjs';
import { artifactsDir, fixture, url } from './support/env.mjs';
import { moduleFacts } from './support/module-facts.mjs';
import { parseWavHeader } from './support/wav.mjs';

const newPage = useBrowser();
const demo = moduleFacts(fixture('demo.mod'));
const bytesPerMs = (44100 * 4) / 1000;

async function openDemo(page) {
  await page.goto(url('/module?name=demo.mod'));
}

/** Plays from the page's controls and waits until the audio element knows its duration. */
async function playFrom(page, seconds) {
  await page.fill('#start', String(seconds));
  await page.click('#play');
  await page.waitForFunction(() => {
    const audio = document.getElementById('audio');
    return audio.readyState >= 1 && Number.isFinite(audio.duration);
  });
  return page.evaluate(() => {
    const audio = document.getElementById('audio');
    return { duration: audio.duration, src: audio.currentSrc };
  });
}

test('the demo module lasts 34.56 s by the extension (288 rows of 120 ms)', () => {
  assert.ok(Math.abs(demo.duration - 34560) < 100, `seq_data duration ${demo.duration} ms`);
});

test('the audio element plays the whole song, or the rest of it after a start point', async () => {
  const page = await newPage();
  await openDemo(page);
  for (const startSeconds of [0, 20]) {
    const { duration, src } = await playFrom(page, startSeconds);
    const expected = (demo.duration - startSeconds * 1000) / 1000;
    assert.ok(Math.abs(duration - expected) < 1, `start ${startSeconds}: ${duration} s, expected ${expected}`);
    assert.equal(new URL(src).searchParams.get('start'), startSeconds ? String(startSeconds * 1000) : null);
  }
  await page.close();
});

test('the position marker follows the playing audio', async () => {
  const page = await newPage();
  await openDemo(page);
  await page.locator('#activity[data-state="drawn"]').waitFor();
  await playFrom(page, 10);
  await page.waitForFunction(() => document.getElementById('audio').currentTime > 0.5, null, {
    timeout: 15000,
  });
  const { marker, current } = await page.evaluate(() => ({
    marker: Number(document.getElementById('activity').dataset.positionMs),
    current: document.getElementById('audio').currentTime * 1000,
  }));
  // The marker is redrawn every animation frame from 10 s + currentTime.
  assert.ok(Math.abs(marker - (10000 + current)) < 300, `marker ${marker} ms, audio at 10 s + ${current} ms`);
  await page.close();
});

test('clicking the activity picture plays from there, with the ticked channels muted', async () => {
  const page = await newPage();
  await openDemo(page);
  const canvas = page.locator('#activity[data-state="drawn"]');
  await canvas.waitFor();
  await page.check('.mute-channel[value="1"]');
  await page.check('.mute-channel[value="3"]');
  const box = await canvas.boundingBox();
  // The picture has a 28-pixel label column of its 960; click halfway along the time axis.
  const labels = (28 / 960) * box.width;
  await canvas.click({ position: { x: labels + (box.width - labels) / 2, y: box.height / 2 } });
  await page.waitForFunction(() => document.getElementById('audio').readyState >= 1);
  const src = new URL(await page.evaluate(() => document.getElementById('audio').currentSrc));
  assert.ok(Math.abs(Number(src.searchParams.get('start')) - demo.duration / 2) < 100, src.search);
  assert.equal(src.searchParams.get('mute'), '1,3');
  assert.equal(await page.inputValue('#start'), (Number(src.searchParams.get('start')) / 1000).toFixed(1));
  await page.waitForFunction(() => document.getElementById('audio').currentTime > 0.3);
  mkdirSync(artifactsDir, { recursive: true });
  await page.locator('#player').screenshot({ path: join(artifactsDir, 'player-muted.png') });
  await page.close();
});

test('muting channels changes the rendered audio and nothing else', async () => {
  const page = await newPage();
  await openDemo(page);
  const renders = await page.evaluate(async (queries) => {
    const hex = (buffer) => [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, '0')).join('');
    const out = {};
    for (const [label, query] of Object.entries(queries)) {
      const response = await fetch(`/render?name=demo.mod${query}`);
      const bytes = new Uint8Array(await response.arrayBuffer());
      const body = bytes.subarray(44);
      out[label] = {
        status: response.status,
        type: response.headers.get('content-type'),
        length: bytes.length,
        header: [...bytes.subarray(0, 44)],
        digest: hex(await crypto.subtle.digest('SHA-256', body)),
        silent: body.every((b) => b === 0),
      };
    }
    return out;
  }, { full: '', drumsMuted: '&mute=0', allMuted: '&mute=0,1,2,3' });

  for (const render of Object.values(renders)) {
    assert.equal(render.status, 200);
    assert.equal(render.type, 'audio/wav');
    assert.deepEqual(render.header, renders.full.header);
    assert.equal(render.length, renders.full.length);
  }
  const header = parseWavHeader(Uint8Array.from(renders.full.header));
  assert.deepEqual(
    [header.riff, header.wave, header.data, header.format, header.channels, header.rate, header.bits],
    ['RIFF', 'WAVE', 'data', 1, 2, 44100, 16],
  );
  assert.equal(header.dataSize, renders.full.length - 44);
  assert.ok(Math.abs(header.dataSize / bytesPerMs - demo.duration) < 1);
  assert.equal(renders.full.silent, false);
  assert.equal(renders.drumsMuted.silent, false);
  assert.notEqual(renders.drumsMuted.digest, renders.full.digest);
  assert.equal(renders.allMuted.silent, true);
  await page.close();
});

test('a render from a start point is the rest of the full render', async () => {
  // 19.2 s lies 32 rows into order 2: libxmp seeks to the order's start (15.36 s) and the
  // frames before 19.2 s are skipped. demo.mod's orders begin with fresh notes, so the
  // audio from there matches the full render's sample for sample.
  const page = await newPage();
  await openDemo(page);
  const same = await page.evaluate(async () => {
    const get = async (query) => new Uint8Array(await (await fetch(`/render?name=demo.mod${query}`)).arrayBuffer());
    const full = (await get('')).subarray(44);
    const rest = (await get('&start=19200')).subarray(44);
    const tail = full.subarray(19200 * 44.1 * 4);
    return { lengths: [rest.length, tail.length], equal: rest.every((b, i) => b === tail[i]) };
  });
  assert.equal(same.lengths[0], same.lengths[1]);
  assert.ok(same.equal, 'the samples match');
  await page.close();
});

test('a module with nothing to play renders silence of its length', async () => {
  const response = await fetch(url('/render?name=empty.xm'));
  const bytes = new Uint8Array(await response.arrayBuffer());
  assert.equal(response.status, 200);
  // empty.xm: 16 rows of 120 ms whose instruments have no samples.
  assert.equal(parseWavHeader(bytes).dataSize, 1920 * bytesPerMs);
  assert.equal(bytes.length, 44 + 1920 * bytesPerMs);
  assert.ok(bytes.subarray(44).every((b) => b === 0));
});

test('the activity data has one row per channel at 50 ms steps, drawn on the canvas', async () => {
  const page = await newPage();
  await openDemo(page);
  await page.locator('#activity[data-state="drawn"]').waitFor();
  const { data, colours } = await page.evaluate(async () => {
    const canvas = document.getElementById('activity');
    const data = await (await fetch('/activity?name=demo.mod')).json();
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const colours = new Set();
    for (let i = 0; i < pixels.length; i += 4) colours.add(pixels.slice(i, i + 3).join(','));
    return { data, colours: colours.size };
  });
  assert.equal(data.step, 50);
  assert.equal(data.channels, demo.channels);
  assert.equal(data.volumes.length, demo.channels);
  for (const [c, lane] of data.volumes.entries()) {
    assert.equal(lane.length, Math.ceil(demo.duration / 50), `channel ${c}`);
    assert.ok(lane.every((v) => Number.isInteger(v) && v >= 0 && v <= 64), `channel ${c} in 0..64`);
  }
  // Drums, bass and arpeggio play from the first row; the lead (channel 2) only from pattern 1
  // (order 1, 64 rows of 120 ms = 7.68 s in).
  const firstSound = data.volumes.map((lane) => lane.findIndex((v) => v > 0) * data.step);
  assert.ok(firstSound[0] < 200 && firstSound[1] < 200 && firstSound[3] < 200, `starts ${firstSound}`);
  assert.ok(Math.abs(firstSound[2] - 7680) <= 100, `lead starts at ${firstSound[2]} ms`);
  assert.ok(colours > 4, `canvas has ${colours} colours`);
  // One entry per row played, 120 ms apart: orders 0 1 2 1 3 are patterns 0 1 2 1 3 of 64 rows,
  // less the 32 rows the outro (pattern 3) breaks off after.
  assert.equal(data.rows.length, 288);
  assert.deepEqual(data.rows[0], { ms: 0, order: 0, pattern: 0, row: 0 });
  assert.deepEqual(data.rows[64], { ms: 7680, order: 1, pattern: 1, row: 0 });
  assert.deepEqual(data.rows[192], { ms: 23040, order: 3, pattern: 1, row: 0 });
  assert.ok(data.rows.every(({ ms }, i) => ms === i * 120), 'each row 120 ms after the last');
  await page.close();
});

test('render and activity parameters outside their range are refused', async () => {
  for (const [path, status] of [
    ['/render?name=demo.mod&start=abc', 400],
    ['/render?name=demo.mod&start=-5', 400],
    [`/render?name=demo.mod&start=${demo.duration + 1000}`, 400],
    ['/render?name=demo.mod&mute=4', 400],
    ['/render?name=demo.mod&mute=0,,1', 400],
    ['/render?name=demo.mod&mute=x', 400],
    ['/activity?name=demo.mod&step=5', 400],
    ['/activity?name=demo.mod&step=2000', 400],
  ]) {
    const response = await fetch(url(path));
    assert.equal(response.status, status, path);
    assert.match(response.headers.get('content-type'), /^text\/plain/, path);
  }
});
