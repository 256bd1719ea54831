// The page draws what the desktop draws: the first start (the consent gate over the first
// level) in a 540 x 960 page against the desktop program's --screenshot of a fresh data
// folder, pixel by pixel within a small tolerance (two software rasterisers, two drivers).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { SourceDir, newPage, nextFrames, openBrowser, openGame, waitForShown } from './support.mjs';

const Confirm = 'LaunchGate/LaunchGateCanvas/Main/Panel/Confirm';
let site, page, folder;
before(async () => {
  site = await openBrowser();
  page = await newPage(site.browser, { width: 540, height: 960, scale: 1, touch: false });
  folder = mkdtempSync(path.join(os.tmpdir(), 'zemrold-shot-'));
});
after(async () => {
  if (site) await site.close();
  rmSync(folder, { recursive: true, force: true });
});

function desktopScreenshot() {
  const program = process.env.ZEMROLD_BINARY ?? path.join(SourceDir, 'build/zemrold');
  const file = path.join(folder, 'desktop.png');
  execFileSync(program, ['--screenshot', file, '--data-dir', path.join(folder, 'data'), '--mute'], { stdio: 'ignore' });
  return readFileSync(file).toString('base64');
}

test('the first start looks as it does on the desktop', async () => {
  const desktop = desktopScreenshot();
  await openGame(page, site.url);
  await waitForShown(page, Confirm);
  await waitForShown(page, 'UiCanvas/Ingame/LevelText', 'LEVEL 1');
  await page.waitForFunction(() => window.zemrold.frames() > 90);
  await nextFrames(page, 2);
  const web = (await page.screenshot({ encoding: 'base64' }));
  // Both pictures decoded by the browser; the share of pixels that differ by more than a
  // rasteriser's rounding (and by how much on average).
  const { size, off, mean } = await page.evaluate(async (a, b) => {
    const pixels = async (base64) => {
      const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + base64)).blob());
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return { width: image.width, height: image.height, data: context.getImageData(0, 0, image.width, image.height).data };
    };
    const [x, y] = [await pixels(a), await pixels(b)];
    if (x.width !== y.width || x.height !== y.height) return { size: [x.width, x.height, y.width, y.height] };
    let off = 0, total = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      const d = Math.max(Math.abs(x.data[i] - y.data[i]), Math.abs(x.data[i + 1] - y.data[i + 1]),
        Math.abs(x.data[i + 2] - y.data[i + 2]));
      total += d;
      if (d > 24) ++off;
    }
    const count = x.data.length / 4;
    return { size: [x.width, x.height], off: off / count, mean: total / count };
  }, desktop, web);
  console.log(`pixels off by more than 24: ${(100 * off).toFixed(2)} %; mean difference ${mean?.toFixed(2)}`);
  assert.deepEqual(size, [540, 960]);
  assert.ok(off < 0.02, `${(100 * off).toFixed(2)} % of the pixels differ`);
  assert.ok(mean < 4, `mean difference ${mean}`);
});
