import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { extension, fixture } from './support/env.mjs';
import { visitor } from './support/form.mjs';
import { startServer } from './support/server.mjs';

// The library the extension runs on, as the extension's constants give it.
const release = JSON.parse(execFileSync('php', ['-n', '-d', `extension=${extension}`, '-r',
  'echo json_encode(defined("ORVO_LIBXMP_VERSION") ? [ORVO_LIBXMP_VERSION, ORVO_LIBXMP_VERCODE] : null);'],
  { encoding: 'utf8' }));
const running = release?.[0] ?? null;
const old = release === null || release[1] < 0x040602;

test(`uploads follow the libxmp release (${running ?? 'not reported'}) unless the operator overrides`, async () => {
  const server = await startServer({ ORVO_PREVIEW_ALLOW_OLD_LIBXMP: '0' });
  try {
    const page = await (await fetch(server.url)).text();
    const guest = await visitor(server.url);
    const answer = await guest.upload(readFileSync(fixture('demo.mod')));
    if (old) {
      assert.doesNotMatch(page, /<form class="upload"/);
      const named = running === null ? 'cannot tell which libxmp' : `runs on libxmp ${running}`;
      for (const text of [page, answer.text]) {
        assert.ok(text.includes(named), 'names the running release');
        assert.match(text, /Install libxmp 4\.6\.2 or newer/);
        assert.match(text, /ORVO_PREVIEW_ALLOW_OLD_LIBXMP=1/);
      }
      assert.equal(answer.status, 503);
    } else {
      assert.match(page, /<form class="upload"/);
      assert.equal(answer.status, 303);
    }
    // The folder's own modules play either way.
    const render = await fetch(`${server.url}/render?name=demo.mod&start=34000`);
    assert.equal(render.status, 200);
    assert.ok((await render.arrayBuffer()).byteLength > 44);
  } finally {
    await server.stop();
  }
});
