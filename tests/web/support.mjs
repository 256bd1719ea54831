// What the browser tests share: the site served on 127.0.0.1, Debian's chromium headless
// (software WebGL through SwiftShader) with a profile of its own, and the player's gestures.
// Every wait is for the page's own state (window.zemrold), bounded in time.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { startServer } from './serve.mjs';

export const SourceDir = path.resolve(import.meta.dirname ?? path.dirname(new URL(import.meta.url).pathname), '../..');
export const SiteDir = process.env.ZEMROLD_SITE ?? path.join(SourceDir, 'build-web/site');
const Chromium = process.env.ZEMROLD_CHROMIUM ?? '/usr/bin/chromium';
export const Patience = 60000;

/// A served site and a browser with a fresh profile; close() ends both.
export async function openBrowser() {
  const { server, url } = await startServer(SiteDir);
  const profile = mkdtempSync(path.join(os.tmpdir(), 'zemrold-web-'));
  const browser = await puppeteer.launch({
    executablePath: Chromium,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--autoplay-policy=no-user-gesture-required', '--no-first-run', '--disable-background-networking'],
  });
  return {
    url,
    browser,
    async close() {
      await browser.close();
      server.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

/// A page the size of a phone's screen or a desktop window, touch or not; its errors fail the test.
export async function newPage(browser, { width = 540, height = 960, scale = 1, touch = true } = {}) {
  // The browser's first tab, in front: a tab behind it would be hidden, and run no frames.
  const [first] = await browser.pages();
  const page = first ?? (await browser.newPage());
  await page.bringToFront();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.on('console', (message) => { if (message.type() === 'error') page.errors.push(message.text()); });
  await page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch });
  return page;
}

export async function waitFor(page, condition, ...args) {
  await page.waitForFunction(condition, { timeout: Patience, polling: 50 }, ...args);
}

/// Loads (or reloads) the game and waits for its first frames.
export async function openGame(page, url) {
  if (url) await page.goto(url); else await page.reload();
  await waitFor(page, () => window.zemrold && window.zemrold.ready() && window.zemrold.frames() > 2);
}

/// The shown canvas objects, parsed from the dump's lines.
export async function shown(page) {
  const text = await page.evaluate(() => window.zemrold.uiDump());
  return text.split('\n').filter(Boolean).map((line) => JSON.parse(line));
}

export async function waitForShown(page, nodePath, text) {
  await waitFor(page, (p, t) => window.zemrold.uiDump().split('\n').filter(Boolean).map((l) => JSON.parse(l))
    .some((n) => n.path === p && n.alpha > 0.99 && n.interactable && (t === undefined || n.text === t)), nodePath, text);
}

/// Waits for one animation frame of the page, so that the game sees what came before.
export async function nextFrames(page, count = 2) {
  await page.evaluate((n) => new Promise((done) => {
    const step = () => (n-- <= 0 ? done() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), count);
}

/// Where a shown canvas object lies once it has stopped moving (popups grow into place).
async function restingRect(page, nodePath) {
  await waitFor(page, (p) => {
    const rect = JSON.stringify(window.zemrold.find(p));
    const still = rect !== 'null' && rect === window.zemroldLastRect;
    window.zemroldStill = still ? (window.zemroldStill || 0) + 1 : 0;
    window.zemroldLastRect = rect;
    return window.zemroldStill >= 10;
  }, nodePath);
  return page.evaluate((p) => window.zemrold.find(p), nodePath);
}

/// Taps the middle of a shown canvas object, a finger down and up in frames of their own.
export async function tap(page, nodePath) {
  const rect = await restingRect(page, nodePath);
  const x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
  await page.touchscreen.touchStart(x, y);
  await nextFrames(page);
  await page.touchscreen.touchEnd();
  await nextFrames(page);
}

const Swipes = { U: [0, -1], D: [0, 1], L: [-1, 0], R: [1, 0] };

/// One swipe from the middle of the screen, a frame between each step, once the donut rests.
export async function swipe(page, direction) {
  await waitFor(page, () => !window.zemrold.donutMoving());
  const { width, height } = page.viewport();
  const [dx, dy] = Swipes[direction];
  const x = width / 2, y = height / 2;
  await page.touchscreen.touchStart(x, y);
  await nextFrames(page, 1);
  for (let step = 1; step <= 4; ++step) {
    await page.touchscreen.touchMove(x + dx * 30 * step, y + dy * 30 * step);
    await nextFrames(page, 1);
  }
  await page.touchscreen.touchEnd();
  await nextFrames(page);
}

/// The desktop tool's shortest solution of a shipped map, e.g. "RRDD".
export function solution(map) {
  const tool = process.env.ZEMROLD_LEVELS ?? path.join(SourceDir, 'build/zemrold-levels');
  const out = execFileSync(tool, ['solve', path.join(SourceDir, 'assets/maps', map)], { encoding: 'utf8' });
  return out.trim().split(/\s+/)[1];
}

export async function savedState(page) {
  return JSON.parse(await page.evaluate(() => window.zemrold.state()));
}

const Confirm = 'LaunchGate/LaunchGateCanvas/Main/Panel/Confirm';

/// Confirms the consent popup with a tap and waits until the gate's canvas is gone from over
/// the game (it fades out first, and keeps the pointer until then).
export async function confirmConsent(page) {
  await waitForShown(page, Confirm);
  await tap(page, Confirm);
  await waitFor(page, () => !window.zemrold.uiDump().split('\n').filter(Boolean)
    .some((line) => line.startsWith('{"path":"LaunchGate/')));
}
