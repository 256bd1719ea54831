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

test('on a phone the canvas fills the screen, drawn at the capped density', async () => {
  await openGame(page, site.url);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight };
  });
  assert.deepEqual(canvas, { width: 780, height: 1688, cssWidth: 390, cssHeight: 844 });
});

// The camera frames the board for 9:16 and wider; a phone's narrower screen cuts the side
// walls until the level camera frames for the screen's shape.
test('on a phone the whole board shows', { todo: 'the level camera frames for 9:16 only' }, async () => {
  assert.ok(await page.evaluate(() => window.zemrold.boardVisible()));
});

test('a swipe neither scrolls nor zooms the page', async () => {
  await swipe(page, 'U');
  const view = await page.evaluate(() => ({ x: scrollX, y: scrollY, zoom: visualViewport.scale }));
  assert.deepEqual(view, { x: 0, y: 0, zoom: 1 });
  assert.deepEqual(page.errors, []);
});
