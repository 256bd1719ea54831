// What a frame costs in the browser (headless chromium, software WebGL), and how soon the
// first picture shows: reported for the notes, bounded only loosely here (budgets are read
// from the figures, not enforced by a timed test). And what a first visit transfers,
// compressed, which is no matter of timing: at most 1.2 MB.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { after, before, test } from 'node:test';
import { SiteDir, newPage, openBrowser, waitFor } from './support.mjs';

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

test('a first visit transfers at most 1.2 MB compressed', () => {
  const sizes = Object.fromEntries(readdirSync(SiteDir).map((file) =>
    [file, gzipSync(readFileSync(path.join(SiteDir, file)), { level: 9 }).length]));
  const total = Object.values(sizes).reduce((a, b) => a + b, 0);
  console.log(`compressed: ${Object.entries(sizes).map(([f, n]) => `${f} ${(n / 1e3).toFixed(0)} kB`).join(', ')}; ` +
    `total ${(total / 1e6).toFixed(2)} MB`);
  assert.ok(total <= 1.2e6, `${total} bytes`);
});
