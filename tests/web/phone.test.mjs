// The game on a phone's screen (390 x 844 CSS pixels at density 3, touch): the whole board
// shows, the backing store follows the density (capped), and the page does not scroll under
// a swipe.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { newPage, openBrowser, openGame, swipe, waitFor } from './support.mjs';

let site, page;
before(async () => {
  site = await openBrowser();
  page = await newPage(site.browser, { width: 390, height: 844, scale: 3, touch: true });
});
after(async () => site && site.close());

test('on a phone the whole board shows, drawn at the capped density', async () => {
  await openGame(page, site.url);
  await waitFor(page, () => window.zemrold.boardVisible());
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight };
  });
  assert.deepEqual(canvas, { width: 780, height: 1688, cssWidth: 390, cssHeight: 844 });
});

test('a swipe neither scrolls nor zooms the page', async () => {
  await swipe(page, 'U');
  const view = await page.evaluate(() => ({ x: scrollX, y: scrollY, zoom: visualViewport.scale }));
  assert.deepEqual(view, { x: 0, y: 0, zoom: 1 });
  assert.deepEqual(page.errors, []);
});
