import assert from 'node:assert/strict';
import { existsSync, readdirSync, readFileSync, rmSync, statSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { useBrowser } from './support/browser.mjs';
import { fixture, serverKind, uploadLimit, url } from './support/env.mjs';
import { visitor } from './support/form.mjs';

const newPage = useBrowser();
const uploadDir = join(tmpdir(), `orvo-preview-uploads-${process.getuid()}`);
const storedUploads = () => readdirSync(uploadDir).filter((name) => /^[0-9a-f]{32}$/.test(name)).length;

/** Sends a file through the list page's form; returns the response of the form post. */
async function upload(page, file) {
  await page.goto(url('/'));
  await page.setInputFiles('input[name="module"]', file);
  const [response] = await Promise.all([
    page.waitForResponse((r) => new URL(r.url()).pathname === '/upload'),
    page.click('form.upload button'),
  ]);
  await page.waitForLoadState();
  return response;
}

test('an uploaded module gets its own page, audio and activity', async () => {
  const page = await newPage();
  const response = await upload(page, fixture('demo.mod'));
  assert.equal(response.status(), 303);
  const token = new URL(page.url()).searchParams.get('upload');
  assert.match(token, /^[0-9a-f]{32}$/);
  assert.equal(await page.locator('#title').textContent(), 'orvo demo');
  for (const path of [`/render?upload=${token}&start=30000`, `/activity?upload=${token}`]) {
    assert.equal((await fetch(url(path))).status, 200, path);
  }
  // The stored copy sits in a folder only the server's user can enter, under a random name.
  assert.equal(statSync(uploadDir).mode & 0o777, 0o700);
  assert.deepEqual(readFileSync(join(uploadDir, token)), readFileSync(fixture('demo.mod')));
  await page.close();
});

test('files that are not modules, or too large, are refused with a message and not kept', async () => {
  const page = await newPage();
  for (const [label, file, status, message] of [
    ['text', { name: 'notes.txt', mimeType: 'text/plain', buffer: Buffer.from('just some notes\n') },
      415, /not a module orvo can play \(unsupported module format\)/],
    ['WAV', fixture('beep16.wav'), 415, /not a module orvo can play/],
    ['empty', { name: 'empty.mod', mimeType: 'application/octet-stream', buffer: Buffer.alloc(0) },
      415, /not a module orvo can play/],
    ['too large', { name: 'big.mod', mimeType: 'application/octet-stream',
      buffer: Buffer.alloc(uploadLimit + 4096, 1) }, 413, /larger than 1\.0 MiB/],
    // Past PHP's post_max_size the form arrives empty; that too must read as too large.
    // Behind nginx, its own body limit refuses it before PHP sees any of it.
    ['far too large', { name: 'huge.mod', mimeType: 'application/octet-stream',
      buffer: Buffer.alloc(2 * uploadLimit, 1) }, 413,
    serverKind === 'fpm' ? /413 Request Entity Too Large/ : /larger than 1\.0 MiB/],
  ]) {
    const before = storedUploads();
    const response = await upload(page, file);
    assert.equal(response.status(), status, label);
    const refusal = serverKind === 'fpm' && label === 'far too large' ? 'h1' : 'p.error';
    assert.match(await page.locator(refusal).textContent(), message, label);
    assert.equal(storedUploads(), before, `${label}: nothing kept`);
  }
  await page.close();
});

test('each upload first sweeps away uploads older than an hour', async () => {
  const page = await newPage();
  await upload(page, fixture('basic.mod'));
  const old = join(uploadDir, 'a'.repeat(32));
  const recent = join(uploadDir, 'b'.repeat(32));
  writeFileSync(old, 'old');
  writeFileSync(recent, 'recent');
  const twoHoursAgo = Date.now() / 1000 - 7200;
  utimesSync(old, twoHoursAgo, twoHoursAgo);
  await upload(page, fixture('basic.mod'));
  assert.equal(existsSync(old), false, 'the old upload is gone');
  assert.equal(existsSync(recent), true, 'the recent one stays');
  rmSync(recent);
  await page.close();
});

test('an upload without this browser\'s form token is refused and not kept', async () => {
  const guest = await visitor();
  const other = await visitor();
  const demo = readFileSync(fixture('demo.mod'));
  const before = storedUploads();
  for (const [label, send] of [
    ['no token', () => guest.upload(demo, 'demo.mod', { token: null })],
    ['a made-up token', () => guest.upload(demo, 'demo.mod', { token: 'f'.repeat(64) })],
    ['another browser\'s token', () => guest.upload(demo, 'demo.mod', { token: other.token })],
    ['no cookie', async () => {
      const response = await fetch(url('/upload'), { method: 'POST', body: formWith(guest.token, demo), redirect: 'manual' });
      return { status: response.status, text: await response.text() };
    }],
  ]) {
    const answer = await send();
    assert.equal(answer.status, 403, label);
    assert.match(answer.text, /the form has expired or was sent from another site/, label);
  }
  assert.equal(storedUploads(), before, 'nothing kept');
  assert.equal((await guest.upload(demo)).status, 303, 'the form\'s own token works');
});

function formWith(token, bytes) {
  const form = new FormData();
  form.set('token', token);
  form.set('module', new Blob([bytes]), 'demo.mod');
  return form;
}

/** Posts the form as a chunked body (no Content-Length), the file being $bytes. */
async function chunkedUpload(guest, bytes) {
  const encoded = new Response(formWith(guest.token, bytes));
  const body = encoded.body;
  const response = await fetch(url('/upload'), {
    method: 'POST',
    body,
    duplex: 'half',
    headers: { cookie: guest.cookie, 'content-type': encoded.headers.get('content-type') },
    redirect: 'manual',
  });
  return { status: response.status, text: await response.text() };
}

test('a chunked body is read like any other, and one over the limit gets 413', async () => {
  const guest = await visitor();
  const before = storedUploads();
  assert.equal((await chunkedUpload(guest, readFileSync(fixture('basic.mod')))).status, 303);
  assert.equal(storedUploads(), before + 1);
  const huge = await chunkedUpload(guest, Buffer.alloc(4 * uploadLimit, 1));
  assert.equal(huge.status, 413);
  assert.match(huge.text, serverKind === 'fpm' ? /413 Request Entity Too Large/ : /larger than 1\.0 MiB/);
  assert.equal(storedUploads(), before + 1);
});
