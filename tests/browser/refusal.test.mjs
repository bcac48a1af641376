import assert from 'node:assert/strict';
import { copyFileSync, rmSync, symlinkSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { fixture, servedDir, url } from './support/env.mjs';

// Names a visitor may send, and what the server must answer for each. The symlink's
// target is a real module, so only the check of where it leads can refuse it.
const cases = [
  ['../../etc/passwd', 400],
  ['/etc/passwd', 400],
  ['..', 400],
  ['.', 400],
  ['', 400],
  ['.hidden.mod', 400],
  ['sub/demo.mod', 400],
  ['..\\demo.mod', 400],
  ['demo.mod\0.txt', 400],
  ['missing.mod', 404],
  ['escape.mod', 404],
  ['demo.mod', 200],
  ['copy.mod', 200],
  ['alias.mod', 200],
];
const endpoints = ['/module', '/render', '/activity'];

before(() => {
  symlinkSync(fixture('demo.mod'), join(servedDir, 'escape.mod'));
  copyFileSync(fixture('demo.mod'), join(servedDir, 'copy.mod'));
  symlinkSync('demo.mod', join(servedDir, 'alias.mod'));
});
after(() => {
  for (const name of ['escape.mod', 'copy.mod', 'alias.mod']) rmSync(join(servedDir, name), { force: true });
});

async function get(path, query) {
  const response = await fetch(url(`${path}?${query}`));
  // Read the body so a render is not left streaming.
  const body = Buffer.from(await response.arrayBuffer());
  return { status: response.status, body };
}

test('module names are refused unless they name a file inside the folder', async () => {
  for (const endpoint of endpoints) {
    for (const [name, status] of cases) {
      const { status: got, body } = await get(endpoint, new URLSearchParams({ name }).toString());
      assert.equal(got, status, `${endpoint} name=${JSON.stringify(name)}`);
      assert.ok(!body.includes('root:'), 'nothing of /etc/passwd is sent');
    }
  }
});

test('the list does not show a symlink that leads out of the folder', async () => {
  const html = await (await fetch(url('/'))).text();
  assert.ok(html.includes('>copy.mod</a>'));
  assert.ok(!html.includes('escape.mod'));
});

test('malformed references are refused', async () => {
  for (const [query, status] of [
    ['name[]=demo.mod', 400],
    ['name=demo.mod&upload=00000000000000000000000000000000', 400],
    ['', 400],
    ['upload=../../etc/passwd', 400],
    ['upload=ABCDEF00000000000000000000000000', 400],
    ['upload=00000000000000000000000000000000', 404],
  ]) {
    for (const endpoint of endpoints) {
      assert.equal((await get(endpoint, query)).status, status, `${endpoint}?${query}`);
    }
  }
});

test('HEAD answers as GET does, without a body', async () => {
  for (const path of ['/', '/module?name=demo.mod', '/render?name=demo.mod', '/activity?name=demo.mod',
    '/render?name=missing.mod', '/render?name=..', '/nope']) {
    const get = await fetch(url(path));
    await get.arrayBuffer();
    const head = await fetch(url(path), { method: 'HEAD' });
    assert.equal(head.status, get.status, path);
    assert.equal(head.headers.get('content-type'), get.headers.get('content-type'), path);
    assert.equal((await head.arrayBuffer()).byteLength, 0, path);
    if (path.startsWith('/render') && get.status === 200) {
      assert.equal(head.headers.get('content-length'), get.headers.get('content-length'), path);
    }
  }
});

test('unknown pages and methods are 404', async () => {
  for (const [method, path] of [['GET', '/nope'], ['GET', '/lib/config.php'], ['GET', '/router.php'],
    ['POST', '/render'], ['GET', '/upload'], ['GET', '/assets/../lib/http.php']]) {
    const response = await fetch(url(path), { method });
    assert.equal(response.status, 404, `${method} ${path}`);
    assert.ok(!(await response.text()).includes('<?php'), `${method} ${path} sends no source`);
  }
});
