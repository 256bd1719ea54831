// What a frame costs in the browser (headless chromium, software WebGL), and how soon the
// first picture shows: reported for the notes, bounded only loosely here (budgets are read
// from the figures, not enforced by a timed test).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { newPage, openBrowser, waitFor } from './support.mjs';

let site, page;
before(async () => {
  site = await openBrowser();
  page = await newPage(site.browser);
});
after(async () => site && site.close());

test('the first picture and the frame cost are reported', async () => {
  const begun = Date.now();
  await page.goto(site.url);
  await waitFor(page, () => window.zemrold.ready());
  const firstPicture = Date.now() - begun;
  await waitFor(page, () => window.zemrold.frames() >= 300);
  const frameMs = await page.evaluate(() => window.zemrold.frameMs());
  console.log(`first picture ${firstPicture} ms after navigation; a frame's work ${frameMs.toFixed(2)} ms on average over 300 frames`);
  assert.ok(frameMs > 0 && frameMs < 100, `frame ${frameMs} ms`);
  assert.deepEqual(page.errors, []);
});
