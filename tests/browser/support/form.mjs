// Posts the upload form the way a browser does, without one: the page's cookie and token
// first, then the file. For floods and for forged posts.
import { url as defaultUrl } from './env.mjs';

/** A visitor of the server at $base: keeps the form cookie and token it was given. */
export async function visitor(base = defaultUrl('/')) {
  const page = await fetch(new URL('/', base));
  const cookie = (page.headers.getSetCookie() ?? []).map((c) => c.split(';')[0]).join('; ');
  const token = /name="token" value="([0-9a-f]+)"/.exec(await page.text())?.[1] ?? null;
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
      const response = await fetch(new URL('/upload', base), {
        method: 'POST',
        body: form,
        headers: cookie === '' ? {} : { cookie },
        redirect: 'manual',
      });
      return { status: response.status, headers: response.headers, text: await response.text() };
    },
  };
}
