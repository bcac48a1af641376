// Posts the upload form the way a browser does, without one: the page's cookie and token
// first, then the file. For floods and for forged posts.
import { request } from 'node:http';
import { url as defaultUrl } from './env.mjs';

/**
 * A request sent with node:http, which can choose the source address (fetch cannot), on a
 * connection of its own: {status, headers, text}.
 */
function send(url, { method = 'GET', headers = {}, body, localAddress }) {
  return new Promise((resolve, reject) => {
    const outgoing = request(url, { method, headers, localAddress, agent: false }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('error', reject);
      response.on('end', () => {
        const received = new Headers();
        for (let i = 0; i < response.rawHeaders.length; i += 2) {
          received.append(response.rawHeaders[i], response.rawHeaders[i + 1]);
        }
        resolve({ status: response.statusCode, headers: received, text: Buffer.concat(chunks).toString('utf8') });
      });
    });
    outgoing.on('error', reject);
    outgoing.end(body);
  });
}

/**
 * A visitor of the server at $base: keeps the form cookie and token it was given. Its
 * requests come from $localAddress (a 127.x.y.z address) when given.
 */
export async function visitor(base = defaultUrl('/'), localAddress = undefined) {
  const page = await send(new URL('/', base), { localAddress });
  const cookie = page.headers.getSetCookie().map((c) => c.split(';')[0]).join('; ');
  const token = /name="token" value="([0-9a-f]+)"/.exec(page.text)?.[1] ?? null;
  return {
    cookie,
    token,
    /** Posts $bytes as the form's file; $fields replaces the form's own fields. */
    async upload(bytes, name = 'upload.mod', fields = { token }) {
      const form = new FormData();
      for (const [key, value] of Object.entries(fields)) {
        if (value !== null) form.set(key, value);
      }
      form.set('module', new Blob([bytes]), name);
      const encoded = new Response(form);
      const headers = { 'content-type': encoded.headers.get('content-type') };
      if (cookie !== '') headers.cookie = cookie;
      return send(new URL('/upload', base), {
        method: 'POST',
        headers,
        body: Buffer.from(await encoded.arrayBuffer()),
        localAddress,
      });
    },
  };
}
