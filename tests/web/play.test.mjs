// A player's first visit in the browser, step by step on one profile: the consent gate, the
// first level solved by swipes, the next level, a reload that keeps it all, and a reload
// with the network gone that the service worker serves.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { confirmConsent, newPage, nextFrames, openBrowser, openGame, savedState, shown, solution, swipe, tap, waitFor,
  waitForShown } from './support.mjs';

const Confirm = 'LaunchGate/LaunchGateCanvas/Main/Panel/Confirm';
const LevelText = 'UiCanvas/Ingame/LevelText';
let site, page;

before(async () => {
  site = await openBrowser();
  page = await newPage(site.browser);
});
after(async () => site && site.close());

const gateShown = async () => (await shown(page)).some((n) => n.path === Confirm);

test('the page loads and the consent popup is confirmed with a tap', async () => {
  await openGame(page, site.url);
  await confirmConsent(page);
  assert.deepEqual(page.errors, []);
});

test('the first level is won by swipes, and NEXT shows the second', async () => {
  await waitForShown(page, LevelText, 'LEVEL 1');
  for (const move of solution('level00.tmj')) await swipe(page, move);
  const next = 'UiCanvas/Result/Buttons/Next';
  await waitFor(page, () => window.zemrold.uiDump().split('\n').filter(Boolean).map((l) => JSON.parse(l))
    .some((n) => /\/Result\/.*Next$/.test(n.path) && n.alpha > 0.99));
  const path = (await shown(page)).find((n) => /\/Result\/.*Next$/.test(n.path)).path;
  assert.ok(path.endsWith('Next'), next);
  await tap(page, path);
  await waitForShown(page, LevelText, 'LEVEL 2');
  assert.equal((await savedState(page)).LevelNumber, 1);
});

test('a reload keeps the consent and the progress', async () => {
  await waitFor(page, () => window.zemrold.saveSyncs() > 0);
  await openGame(page);
  await waitForShown(page, LevelText, 'LEVEL 2');
  await nextFrames(page, 10);
  assert.equal(await gateShown(), false);
  assert.equal((await savedState(page)).LevelNumber, 1);
});

test('offline, a reload is served by the service worker and plays', async () => {
  await waitFor(page, () => navigator.serviceWorker.controller !== null);
  await page.setOfflineMode(true);
  try {
    await openGame(page);
    await waitForShown(page, LevelText, 'LEVEL 2');
    const frames = await page.evaluate(() => window.zemrold.frames());
    await nextFrames(page, 10);
    assert.ok((await page.evaluate(() => window.zemrold.frames())) > frames);
    assert.deepEqual(page.errors, []);
  } finally {
    await page.setOfflineMode(false);
  }
});

test('a second tab says the game is open elsewhere', async () => {
  const second = await site.browser.newPage();
  try {
    await second.goto(site.url);
    await second.waitForFunction(() => window.zemrold.elsewhere === true, { timeout: 30000 });
    assert.match(await second.evaluate(() => document.body.innerText), /open in another tab/);
    assert.equal(await second.evaluate(() => window.zemrold.running), false);
  } finally {
    await second.close();
  }
});
