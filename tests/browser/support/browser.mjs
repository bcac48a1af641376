// One headless Chromium per test file, from Debian's package (playwright cannot fetch its own).
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';
import { chromiumPath } from './env.mjs';

const flags = [
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

/** Registers hooks that start and stop the browser; returns a getter for a fresh page. */
export function useBrowser() {
  let browser;
  let context;
  before(async () => {
    browser = await chromium.launch({ executablePath: chromiumPath, args: flags });
    context = await browser.newContext();
  });
  after(async () => {
    await browser?.close();
  });
  return async () => {
    const page = await context.newPage();
    page.setDefaultTimeout(20000);
    return page;
  };
}
