// The web build in a real browser: Debian's Chromium, headless, driven by playwright-core, against
// the bundle served on 127.0.0.1. Screenshots go to build/web/shots for looking at.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from '../../web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const dist = resolve(here, '../../build/web/dist');
const shots = resolve(here, '../../build/web/shots');
const viewport = { width: 1280, height: 800 };

let server;
let browser;
let context;
let page;
let url;

// Design points (1024 x 768, origin bottom left) to CSS pixels of the full-window canvas.
const at = (x, y) => ({ x: (x * viewport.width) / 1024, y: viewport.height - (y * viewport.height) / 768 });

async function dump() {
  return page.evaluate(() => window.lagunella.dump());
}

async function waitForScreen(name) {
  await page.waitForFunction((wanted) => {
    const d = window.lagunella && window.lagunella.dump && window.lagunella.dump();
    return d && d.screen === wanted && !d.fading;
  }, name, { timeout: 15000 });
}

// Decodes a screenshot in a blank page (no CSP there) and tells how much of it is not black and
// how many distinct colours it has, so "it draws" means pixels, not only "no error".
async function inspect(png) {
  const blank = await context.newPage();
  const result = await blank.evaluate(async (base64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const { data } = g.getImageData(0, 0, image.width, image.height);
    let lit = 0;
    const colours = new Set();
    for (let i = 0; i < data.length; i += 4 * 97) {
      if (data[i] + data[i + 1] + data[i + 2] > 30) lit++;
      colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    }
    return { lit: lit / (data.length / (4 * 97)), colours: colours.size };
  }, png.toString('base64'));
  await blank.close();
  return result;
}

async function shot(name) {
  mkdirSync(shots, { recursive: true });
  const png = await page.screenshot({ path: join(shots, name + '.png') });
  return inspect(png);
}

before(async () => {
  server = await serve(dist, 0);
  url = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'],
  });
  context = await browser.newContext({ viewport, hasTouch: true, deviceScaleFactor: 1 });
  page = await context.newPage();
  page.on('console', (message) => { if (message.type() === 'error') console.log('page: ' + message.text()); });
  page.on('pageerror', (error) => console.log('page error: ' + error.message));
});

after(async () => {
  await browser?.close();
  server?.close();
});

test('the title screen draws, and sound waits for the first tap', async () => {
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.lagunella && window.lagunella.firstFrameMs > 0, null, { timeout: 20000 });
  const firstFrame = await page.evaluate(() => window.lagunella.firstFrameMs);
  console.log(`first frame drawn ${firstFrame.toFixed(0)} ms after navigation (${Date.now() - started} ms wall)`);
  await waitForScreen('HelloWorld');
  await page.waitForTimeout(300);
  const look = await shot('title-1280x800');
  assert.ok(look.lit > 0.5, `most of the title screen is drawn (${look.lit})`);
  assert.ok(look.colours > 20, `the title screen has pictures, not a flat fill (${look.colours} colours)`);

  const d = await dump();
  assert.deepEqual(d.visibleSize, [1280, 800]);
  assert.equal(d.audio.music.file, 'BG.mp3');
  assert.equal((await page.evaluate(() => window.lagunella.audio())).context, 'none', 'no sound before a tap');
});

test('a touch tap on play reaches the character selection, a name plate the map', async () => {
  const play = at(765, 219);
  await page.touchscreen.tap(play.x, play.y);
  await page.waitForFunction(() => window.lagunella.audio().context === 'running', null, { timeout: 5000 });
  await waitForScreen('Level_Screen');
  const plate = at(647, 224);
  await page.touchscreen.tap(plate.x, plate.y);
  await waitForScreen('Map_View');
  const d = await dump();
  assert.equal(d.globals.Char_Select, 3);
  assert.equal(d.bridge.filter((call) => call.op === 'showFullScreenAd').length, 1);
  await page.waitForTimeout(200);
  const look = await shot('map-1280x800');
  assert.ok(look.lit > 0.5 && look.colours > 20, 'the map is drawn');
  const audio = await page.evaluate(() => window.lagunella.audio());
  assert.equal(audio.music, '/assets/BG.mp3');
});

test('a resize rescales the drawn frame without rebuilding the screen', async () => {
  const before = await dump();
  await page.setViewportSize({ width: 1000, height: 640 });
  await page.waitForTimeout(300);
  const d = await dump();
  assert.equal(d.screen, 'Map_View');
  assert.deepEqual(d.visibleSize, [1280, 800], 'the visible size is read once, at start');
  assert.equal(d.log.filter((line) => line.startsWith('WIDTH==')).length,
               before.log.filter((line) => line.startsWith('WIDTH==')).length, 'no screen was rebuilt');
  const look = await shot('map-resized-1000x640');
  assert.ok(look.lit > 0.5 && look.colours > 20, 'the map fills the resized canvas');
  await page.setViewportSize(viewport);
  await page.waitForTimeout(200);
});

test('a lost and restored WebGL context keeps drawing', async () => {
  await page.evaluate(() => {
    const gl = document.getElementById('game').getContext('webgl');
    window.__loseContext = gl.getExtension('WEBGL_lose_context');
    window.__loseContext.loseContext();
  });
  await page.waitForTimeout(300);
  await page.evaluate(() => window.__loseContext.restoreContext());
  await page.waitForTimeout(500);
  const look = await shot('map-after-context-loss');
  assert.ok(look.lit > 0.5 && look.colours > 20, 'the map is drawn again after the restore');
  assert.equal((await dump()).screen, 'Map_View');
});

test('the mouse is touch 0, and one tap is never delivered twice', async () => {
  const clicks = (d) => d.audio.calls.filter((c) => c.op === 'playEffect' && c.file === 'Button.mp3').length;
  const before = clicks(await dump());
  const home = at(70, 613);
  await page.mouse.click(home.x, home.y);
  await waitForScreen('Level_Screen');
  assert.equal(clicks(await dump()), before + 1, 'one click, one sound');
  await page.touchscreen.tap(home.x, home.y);
  await waitForScreen('HelloWorld');
  assert.equal(clicks(await dump()), before + 2, 'one touch tap, one sound');

  // The sound button flips MUSIC on each tap it gets: a tap delivered twice would leave it as it was.
  const sound = at(690, 97);
  assert.equal((await dump()).globals.MUSIC, 1);
  await page.touchscreen.tap(sound.x, sound.y);
  await page.waitForTimeout(100);
  assert.equal((await dump()).globals.MUSIC, 0, 'one touch tap, one flip');
  await page.waitForTimeout(1000);  // a real mouse, not one a touch screen makes up after a touch
  await page.mouse.click(sound.x, sound.y);
  await page.waitForTimeout(100);
  assert.equal((await dump()).globals.MUSIC, 1, 'one click, one flip');
});

test('a reload with the network off still plays', async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.lagunella && window.lagunella.firstFrameMs > 0, null, { timeout: 20000 });
  await waitForScreen('HelloWorld');
  await page.waitForTimeout(300);
  const look = await shot('title-offline');
  assert.ok(look.lit > 0.5 && look.colours > 20, 'the title screen is drawn offline');
  const play = at(765, 219);
  await page.touchscreen.tap(play.x, play.y);
  await waitForScreen('Level_Screen');
  await context.setOffline(false);
});
