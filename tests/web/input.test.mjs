// Each of the player's ways moves the donut: a finger's swipe, a mouse drag released
// outside the canvas (the page follows the button beyond it), and an arrow key.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { confirmConsent, newPage, nextFrames, openBrowser, openGame, swipe, waitFor } from './support.mjs';

let site, page;
before(async () => {
  site = await openBrowser();
  page = await newPage(site.browser);
  await openGame(page, site.url);
  await confirmConsent(page);
});
after(async () => site && site.close());

async function mouseDrag() {
  const { width, height } = page.viewport();
  await page.mouse.move(width / 2, height / 2);
  await page.mouse.down();
  await nextFrames(page, 1);
  for (let step = 1; step <= 4; ++step) {
    await page.mouse.move(width / 2 - 30 * step, height / 2);
    await nextFrames(page, 1);
  }
  await page.mouse.move(-40, height / 2);
  await page.mouse.up();
}

const Ways = [
  ['a swipe of the finger', () => swipe(page, 'R')],
  ['a mouse drag released outside the canvas', mouseDrag],
  ['an arrow key', () => page.keyboard.press('ArrowRight')],
];

for (const [name, move] of Ways) {
  test(`${name} moves the donut`, async () => {
    await waitFor(page, () => !window.zemrold.donutMoving());
    const before = await page.evaluate(() => window.zemrold.moves());
    await move();
    await waitFor(page, (n) => window.zemrold.moves() > n, before);
    assert.deepEqual(page.errors, []);
  });
}
