// The web build in a real browser: Debian's Chromium, headless, driven by playwright-core, against
// the bundle served on 127.0.0.1. Screenshots go to build/web/shots for looking at.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';
import { serve } from '../../web/serve.mjs';
import { pacedServer } from './pacedServer.mjs';
import { findNode } from './sceneDump.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const dist = resolve(here, '../../build/web/dist');
const shots = resolve(here, '../../build/web/shots');
const viewport = { width: 1280, height: 800 };

let server;
let browser;
let context;
let page;
let url;     // the page with the test hook
let origin;  // the page as a child opens it

// Every readPixels of the page's WebGL contexts, counted in window.__readPixels.
function countReadPixels() {
  window.__readPixels = 0;
  const original = WebGLRenderingContext.prototype.readPixels;
  WebGLRenderingContext.prototype.readPixels = function (...args) {
    window.__readPixels++;
    return original.apply(this, args);
  };
}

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

// How much of a screenshot is not black, and how many distinct colours it has, so that "it draws"
// means pixels, not only "no error". (Decoded here in Node: opening another page to decode it
// would hide the game's page and pause it.)
function inspect(png) {
  const { data } = PNG.sync.read(png);
  let lit = 0;
  let samples = 0;
  const colours = new Set();
  for (let i = 0; i < data.length; i += 4 * 97) {
    if (data[i] + data[i + 1] + data[i + 2] > 30) lit++;
    colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    samples++;
  }
  return { lit: lit / samples, colours: colours.size };
}

async function shot(name) {
  mkdirSync(shots, { recursive: true });
  const png = await page.screenshot({ path: join(shots, name + '.png') });
  return inspect(png);
}

before(async () => {
  server = await serve(dist, 0);
  origin = `http://127.0.0.1:${server.address().port}/`;
  url = origin + '?test';
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required',
           '--enable-precise-memory-info', '--js-flags=--expose-gc'],
  });
  context = await browser.newContext({ viewport, hasTouch: true, deviceScaleFactor: 1 });
  await context.addInitScript(countReadPixels);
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
  await page.waitForFunction(() => window.lagunella.audio().musicPlaying, null, { timeout: 5000 });
  assert.equal((await page.evaluate(() => window.lagunella.audio())).music, 'BG.mp3',
               'the music the title screen asked for plays once the first tap made the audio context');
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
  assert.equal(await page.isVisible('#rotate'), false);
  await page.setViewportSize({ width: 600, height: 900 });
  assert.equal(await page.isVisible('#rotate'), true, 'portrait asks to turn the device');
  await page.setViewportSize(viewport);
  assert.equal(await page.isVisible('#rotate'), false);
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
  // (Low on its left, where the play button's box never reaches while it turns and pulses.)
  const sound = at(665, 72);
  assert.equal((await dump()).globals.MUSIC, 1);
  await page.touchscreen.tap(sound.x, sound.y);
  await page.waitForTimeout(100);
  assert.equal((await dump()).globals.MUSIC, 0, 'one touch tap, one flip');
  await page.waitForTimeout(1000);  // a real mouse, not one a touch screen makes up after a touch
  await page.mouse.click(sound.x, sound.y);
  await page.waitForTimeout(100);
  assert.equal((await dump()).globals.MUSIC, 1, 'one click, one flip');
});

test('the banner slot follows the game, and the share waits behind a grown-up question', async () => {
  // Every title screen asks for the banner (an empty slot of the page); "more" hides it.
  assert.equal(await page.isVisible('#banner'), true);
  const more = at(885, 72);  // low on its right, clear of the turning play button's box
  await page.touchscreen.tap(more.x, more.y);
  await page.waitForTimeout(100);
  assert.equal(await page.isVisible('#banner'), false);
  const play = at(765, 219);
  await page.touchscreen.tap(play.x, play.y);
  await waitForScreen('Level_Screen');
  const home = at(70, 613);
  await page.touchscreen.tap(home.x, home.y);
  await waitForScreen('HelloWorld');
  assert.equal(await page.isVisible('#banner'), true, 'a new title screen shows it again');

  await page.touchscreen.tap(play.x, play.y);
  await waitForScreen('Level_Screen');
  const plate = at(171, 224);
  await page.touchscreen.tap(plate.x, plate.y);
  await waitForScreen('Map_View');
  const photo = at(212, 546);
  await page.touchscreen.tap(photo.x, photo.y);
  await waitForScreen('Photo_View');

  const share = at(72, 61);
  await page.touchscreen.tap(share.x, share.y);
  await page.waitForSelector('#gate', { state: 'visible' });
  const call = (await dump()).bridge.filter((c) => c.op === 'share').pop();
  assert.deepEqual(call.args.slice(2), ['', '', 'poster.png']);
  assert.equal(call.args[0], 'Lagunella');
  await page.click('#gate-cancel');
  assert.equal(await page.isVisible('#gate'), false, 'a child can dismiss the question');

  await page.touchscreen.tap(share.x, share.y);
  await page.waitForSelector('#gate', { state: 'visible' });
  await page.fill('#gate-answer', '1');
  await page.click('#gate-ok');
  assert.equal(await page.isVisible('#gate'), true, 'a wrong answer shares nothing');
  await shot('share-gate-question');
  const question = await page.textContent('#gate-question');
  const [a, b] = question.match(/\d+/g).map(Number);
  const download = page.waitForEvent('download', { timeout: 5000 }).catch(() => null);
  await page.fill('#gate-answer', String(a * b));
  await page.click('#gate-ok');
  // Answered: two choices, the game's poster or the child's picture; nothing is shared yet.
  await page.waitForSelector('#gate-choice', { state: 'visible' });
  assert.equal(await page.isVisible('#gate-form'), false);
  assert.equal(await page.textContent('#gate-save'), 'Save this picture');
  assert.equal(await page.textContent('#gate-share'), 'Share the game');
  await shot('share-gate-choice');
  assert.equal(await page.evaluate(() => window.lagunella.lastShare), undefined);
  await page.click('#gate-share');
  await page.waitForFunction(() => window.lagunella.lastShare, null, { timeout: 5000 });
  const how = await page.evaluate(() => window.lagunella.lastShare);
  if (how === 'downloaded') assert.equal((await download).suggestedFilename(), 'poster.png');
  console.log('share: ' + how);
  assert.equal((await dump()).bridge.filter((c) => c.op === 'savePicture').length, 0,
               'sharing the game takes no picture');
});

// Passes the grown-up question on the photo studio's share button; the two choices are then shown.
async function answerTheGrownUpQuestion() {
  const share = at(72, 61);
  await page.touchscreen.tap(share.x, share.y);
  await page.waitForSelector('#gate', { state: 'visible' });
  const [a, b] = (await page.textContent('#gate-question')).match(/\d+/g).map(Number);
  await page.fill('#gate-answer', String(a * b));
  await page.click('#gate-ok');
  await page.waitForSelector('#gate-choice', { state: 'visible' });
}

test('"Save this picture" hands over the photo as the child sees it, without any button', async () => {
  await waitForScreen('Photo_View');
  const studio = PNG.sync.read(await page.screenshot());
  const d = await dump();
  const boxes = ['shareButton', 'backdropButton', 'settingButton'].map((name) => findNode(d.scene, name).box);

  // Where files can be shared, the picture goes to the share sheet as a file.
  await page.evaluate(() => {
    window.__shared = null;
    navigator.canShare = (data) => Boolean(data && data.files && data.files.length);
    navigator.share = async (data) => {
      const file = data.files[0];
      window.__shared = { name: file.name, type: file.type, bytes: Array.from(new Uint8Array(await file.arrayBuffer())) };
    };
  });
  await answerTheGrownUpQuestion();
  await page.click('#gate-save');
  await page.waitForFunction(() => window.lagunella.lastSave === 'shared' && window.__shared, null, { timeout: 5000 });
  assert.equal(await page.isVisible('#gate'), false);
  const shared = await page.evaluate(() => window.__shared);
  assert.match(shared.name, /^Lagunella \d{4}-\d\d-\d\d \d\d-\d\d-\d\d\.png$/);
  assert.equal(shared.type, 'image/png');
  const picture = PNG.sync.read(Buffer.from(shared.bytes));
  assert.equal(picture.width, studio.width, 'at the canvas\'s full resolution');
  assert.equal(picture.height, studio.height);
  const calls = (await dump()).bridge.filter((c) => c.op === 'savePicture');
  assert.equal(calls.length, 1);
  assert.deepEqual(calls[0].args, [picture.width, picture.height, shared.bytes.length]);
  mkdirSync(shots, { recursive: true });
  writeFileSync(join(shots, 'saved-picture.png'), Buffer.from(shared.bytes));

  // Pixel for pixel the studio on screen, except where its buttons stand: there, what lies below.
  const px = (png, x, y) => { const i = (y * png.width + x) * 4; return [png.data[i], png.data[i + 1], png.data[i + 2]]; };
  // (24 per channel: the page's screenshot passes through the compositor; buttons differ by far more.)
  const far = (p, q) => Math.max(...p.map((v, k) => Math.abs(v - q[k]))) > 24;
  const inButton = (x, y) => boxes.some(([bx, by, bw, bh]) =>
    x >= bx - 2 && x <= bx + bw + 2 && studio.height - y >= by - 2 && studio.height - y <= by + bh + 2);
  let differing = 0;
  let compared = 0;
  for (let y = 0; y < studio.height; y += 7) {
    for (let x = 0; x < studio.width; x += 7) {
      if (inButton(x, y)) continue;
      compared++;
      if (far(px(picture, x, y), px(studio, x, y))) differing++;
    }
  }
  assert.ok(compared > 10000);
  assert.equal(differing, 0, 'the picture is the studio as drawn');
  for (const [bx, by, bw, bh] of boxes) {
    const x = Math.round(bx + bw / 2), y = Math.round(studio.height - (by + bh / 2));
    assert.ok(far(px(picture, x, y), px(studio, x, y)), `no button at ${x},${y} in the picture`);
  }

  // Where files cannot be shared, it is downloaded under the same kind of name.
  await page.evaluate(() => { navigator.canShare = undefined; });
  await answerTheGrownUpQuestion();
  const download = page.waitForEvent('download', { timeout: 5000 });
  await page.click('#gate-save');
  assert.match((await download).suggestedFilename(), /^Lagunella \d{4}-\d\d-\d\d \d\d-\d\d-\d\d\.png$/);
  await page.waitForFunction(() => window.lagunella.lastSave === 'downloaded', null, { timeout: 5000 });
});

// The centre of a named node's box, in CSS pixels (the canvas fills the window at ratio 1).
async function centreOf(name) {
  const node = findNode((await dump()).scene, name);
  assert.ok(node, 'no node ' + name);
  const [x, y, w, h] = node.box;
  return { x: x + w / 2, y: viewport.height - (y + h / 2) };
}

async function click(name) {
  const p = await centreOf(name);
  await page.mouse.click(p.x, p.y);
  await page.waitForTimeout(50);
}

// Colours of a rectangle of a screenshot (CSS pixels), for comparing two shots.
function region(png, x0, y0, w, h) {
  const { data, width } = PNG.sync.read(png);
  const out = [];
  for (let y = y0; y < y0 + h; y++) {
    for (let x = x0; x < x0 + w; x++) out.push(data.readUInt32BE((y * width + x) * 4));
  }
  return out;
}

// Where the clicks to the make-up room landed (CSS pixels at the test's viewport), for a page
// without the test hook, which has no dump to find them in.
let makeUpClicks;

// A freshly loaded page taken to the make-up room with blush 3 picked.
async function makeUpWithBlush() {
  await page.reload();
  await waitForScreen('HelloWorld');
  await page.waitForTimeout(300);
  const clicks = [];
  for (const [name, next] of [['playButton', 'Level_Screen'], ['nameSprites[2]', 'Map_View'],
    ['makeUpSpot', 'MakeUp_View'], ['categoryButtons[1]', null], ['blushButtons[3]', null]]) {
    clicks.push({ name, at: await centreOf(name), fades: next !== null });
    await click(name);
    if (next) await waitForScreen(next);
  }
  assert.equal((await dump()).globals.SELECTED_BLUSH, 3);
  makeUpClicks = clicks;
}

async function loseContext() {
  await page.evaluate(() => {
    const gl = document.getElementById('game').getContext('webgl');
    window.__loseContext = gl.getExtension('WEBGL_lose_context');
    window.__loseContext.loseContext();
  });
}

async function restoreContext() {
  await page.evaluate(() => window.__loseContext.restoreContext());
}

// Rubs the blush tool across a cheek at design x `cheekX` (the blush picture lies at (697, 168) and
// covers both cheeks; the tool's tip is 40 design units right of and 30 above the finger): twelve
// moves, `during(i)` after move i. Returns the cheek's area in CSS pixels.
async function rubCheek(cheekX, during = async () => {}) {
  const cheek = at(cheekX, 168);
  const finger = at(cheekX - 40, 168 - 30);
  await page.mouse.move(finger.x - 60, finger.y);
  await page.mouse.down();
  for (let i = 1; i <= 12; i++) {
    await page.mouse.move(finger.x - 60 + i * 10, finger.y);
    await during(i);
  }
  await page.mouse.up();
  await page.waitForTimeout(100);
  return [Math.round(cheek.x) - 60, Math.round(cheek.y) - 40, 120, 80];
}

test('the make-up canvas keeps its paint through a lost and restored context, and painting reads nothing back', async () => {
  await makeUpWithBlush();
  const area = [Math.round(at(850, 168).x) - 60, Math.round(at(850, 168).y) - 40, 120, 80];
  const before = region(await page.screenshot(), ...area);
  const readsBefore = await page.evaluate(() => window.__readPixels);
  await rubCheek(850);
  const reads = (await page.evaluate(() => window.__readPixels)) - readsBefore;
  assert.equal(reads, 0, `a stroke read the canvas back ${reads} times`);
  const painted = region(await page.screenshot({ path: join(shots, 'makeup-painted.png') }), ...area);
  const changed = painted.filter((c, i) => c !== before[i]).length;
  assert.ok(changed > 200, `the stroke uncovered the blush (${changed} pixels changed)`);

  await loseContext();
  await page.waitForTimeout(300);
  await restoreContext();
  await page.waitForTimeout(500);
  const restored = region(await page.screenshot({ path: join(shots, 'makeup-after-context-loss.png') }), ...area);
  const lost = restored.filter((c, i) => c !== painted[i]).length;
  assert.equal(lost, 0, `${lost} pixels of the painted cheek differ after the restore`);
});

test('a context lost in the middle of a stroke: the cheek ends as the same stroke leaves it without a loss', async () => {
  await makeUpWithBlush();
  const area = await rubCheek(544);
  const expected = region(await page.screenshot({ path: join(shots, 'makeup-stroke-no-loss.png') }), ...area);

  await makeUpWithBlush();
  const untouched = region(await page.screenshot(), ...area);
  await rubCheek(544, async (i) => {
    if (i === 4) await loseContext();  // moves 5 to 8 arrive with no context at all
    if (i === 8) {
      await restoreContext();
      await page.waitForTimeout(300);
    }
  });
  await page.waitForTimeout(400);
  const seen = region(await page.screenshot({ path: join(shots, 'makeup-stroke-loss-in-middle.png') }), ...area);
  assert.ok(seen.filter((c, i) => c !== untouched[i]).length > 200, 'the stroke painted');
  const differing = seen.filter((c, i) => c !== expected[i]).length;
  assert.equal(differing, 0, `${differing} pixels of the cheek differ from the stroke without a loss`);
});

// --- phones: points are CSS pixels, any orientation at load -------------------------------------

const phone = { width: 915, height: 412 };
const phoneRatio = 2.625;
const titleButtons = ['playButton', 'soundButton', 'moreButton'];
const blushList = ['blushScroll', 'blushButtons[1]', 'blushButtons[2]', 'blushButtons[3]', 'categoryButtons[1]'];
let phoneLayout;  // what a landscape load on the phone laid out

async function openPhone(size) {
  const phoneContext = await browser.newContext({ viewport: size, hasTouch: true, isMobile: true,
    deviceScaleFactor: phoneRatio });
  await phoneContext.addInitScript(countReadPixels);
  const phonePage = await phoneContext.newPage();
  phonePage.on('pageerror', (error) => console.log('phone page error: ' + error.message));
  return { phoneContext, phonePage };
}

async function screenOn(p, name) {
  await p.waitForFunction((wanted) => {
    const d = window.lagunella && window.lagunella.dump && window.lagunella.dump();
    return d && d.screen === wanted && !d.fading;
  }, name, { timeout: 15000 });
}

// A tap at the centre of a named node's box: its points are the page's CSS pixels.
async function tapNode(p, size, name) {
  const node = findNode((await p.evaluate(() => window.lagunella.dump())).scene, name);
  assert.ok(node, 'no node ' + name);
  const [x, y, w, h] = node.box;
  await p.touchscreen.tap(x + w / 2, size.height - (y + h / 2));
  await p.waitForTimeout(100);
}

// The title buttons' places and scales (they turn, so their boxes change with time; a button
// squashed by a portrait size would show in its scales) and a list's boxes, from the make-up room.
async function layoutOf(p, size) {
  await screenOn(p, 'HelloWorld');
  // A tap needs something drawn to land on: the first frame waits for the title's pictures.
  await p.waitForFunction(() => window.lagunella.firstFrameMs !== undefined, null, { timeout: 15000 });
  const title = findNodes((await p.evaluate(() => window.lagunella.dump())).scene, titleButtons)
    .map((n) => ({ x: n.x, y: n.y, scaleX: n.scaleX, scaleY: n.scaleY }));
  await tapNode(p, size, 'playButton');
  await screenOn(p, 'Level_Screen');
  await tapNode(p, size, 'nameSprites[2]');
  await screenOn(p, 'Map_View');
  await tapNode(p, size, 'makeUpSpot');
  await screenOn(p, 'MakeUp_View');
  await tapNode(p, size, 'categoryButtons[1]');
  const list = findNodes((await p.evaluate(() => window.lagunella.dump())).scene, blushList).map((n) => n.box);
  return { title, list };
}

function findNodes(scene, names) {
  return names.map((name) => {
    const node = findNode(scene, name);
    assert.ok(node, 'no node ' + name);
    return node;
  });
}

test('on a phone a point is a CSS pixel: drawn at the device resolution, touched in points', async () => {
  const { phoneContext, phonePage } = await openPhone(phone);
  try {
    await phonePage.goto(url);
    await screenOn(phonePage, 'HelloWorld');
    const d = await phonePage.evaluate(() => window.lagunella.dump());
    assert.deepEqual(d.visibleSize, [915, 412], 'the visible size is the CSS size');
    const backing = await phonePage.evaluate(() => [document.getElementById('game').width,
      document.getElementById('game').height]);
    assert.deepEqual(backing, [Math.round(915 * phoneRatio), Math.round(412 * phoneRatio)],
      'the backing store has every device pixel');
    mkdirSync(shots, { recursive: true });
    const look = inspect(await phonePage.screenshot({ path: join(shots, 'phone-title.png') }));
    assert.ok(look.lit > 0.5 && look.colours > 20, 'the title is drawn on the phone');
    phoneLayout = await layoutOf(phonePage, phone);
    const [w, h] = phoneLayout.list[1].slice(2);
    console.log(`phone (915 x 412 CSS px at ${phoneRatio}): a blush button is ${w.toFixed(0)} x ${h.toFixed(0)} CSS px`);
  } finally {
    await phoneContext.close();
  }
});

test('opened in portrait, the game waits behind the turn-your-device overlay and, turned, lays out as a landscape load', async () => {
  assert.ok(phoneLayout, 'the landscape load ran first');
  const { phoneContext, phonePage } = await openPhone({ width: phone.height, height: phone.width });
  try {
    await phonePage.goto(url);
    await phonePage.waitForFunction(() => window.Module && window.Module.calledRun, null, { timeout: 20000 });
    await phonePage.waitForTimeout(500);
    assert.equal(await phonePage.isVisible('#rotate'), true, 'portrait asks to turn the device');
    assert.equal(await phonePage.evaluate(() => window.lagunella.firstFrameMs), undefined,
      'nothing is laid out in portrait');
    await phonePage.setViewportSize(phone);
    await screenOn(phonePage, 'HelloWorld');
    assert.equal(await phonePage.isVisible('#rotate'), false);
    assert.deepEqual((await phonePage.evaluate(() => window.lagunella.dump())).visibleSize, [915, 412]);
    const turned = await layoutOf(phonePage, phone);
    assert.deepEqual(turned, phoneLayout, 'the same places, scales and boxes as a landscape load');
  } finally {
    await phoneContext.close();
  }
});

// --- a long play --------------------------------------------------------------------------------

test('without the test hook nothing is recorded, and 10^4 painting moves keep memory flat', async () => {
  assert.ok(makeUpClicks, 'the make-up test ran first');
  const plainContext = await browser.newContext({ viewport, hasTouch: true, deviceScaleFactor: 1 });
  const p = await plainContext.newPage();
  try {
    await p.goto(origin);
    await p.waitForFunction(() => window.lagunella && window.lagunella.firstFrameMs > 0, null, { timeout: 20000 });
    assert.equal(await p.evaluate(() => typeof window.lagunella.dump), 'undefined', 'no dump without the test hook');
    await p.waitForTimeout(500);
    for (const step of makeUpClicks) {
      await p.mouse.click(step.at.x, step.at.y);
      await p.waitForTimeout(step.fades ? 1500 : 200);
    }
    const finger = at(850 - 40, 168 - 30);
    const play = (moves) => p.evaluate(async ({ moves, x0, y0 }) => {
      const canvas = document.getElementById('game');
      const fire = (type, x, y) => canvas.dispatchEvent(new MouseEvent(type, { clientX: x, clientY: y, button: 0,
        buttons: 1, bubbles: true }));
      fire('mousedown', x0, y0);
      for (let i = 0; i < moves;) {
        for (let k = 0; k < 40 && i < moves; k++, i++) fire('mousemove', x0 - 60 + (i % 120), y0 + (i % 9));
        await new Promise((done) => requestAnimationFrame(done));
      }
      fire('mouseup', x0, y0);
    }, { moves, x0: finger.x, y0: finger.y });
    const memory = () => p.evaluate(() => {
      window.gc();
      const ask = (which) => window.Module.ccall('lagunella_memory', 'number', ['number'], [which]);
      return { js: performance.memory.usedJSHeapSize, heap: ask(0), top: ask(1) };
    });
    await play(2000);  // the journal and the caches at their working size
    const before = await memory();
    await play(10000);
    const after = await memory();
    await p.screenshot({ path: join(shots, 'makeup-after-long-play.png') });
    const mb = (n) => (n / 1048576).toFixed(2);
    console.log(`memory after 10^4 moves: JS heap ${mb(before.js)} -> ${mb(after.js)} MB, wasm heap ` +
                `${mb(before.heap)} -> ${mb(after.heap)} MB, malloc's top ${mb(before.top)} -> ${mb(after.top)} MB`);
    assert.ok(after.js - before.js < 1 << 20, 'the JS heap grew by more than 1 MB');
    assert.ok(after.top - before.top < 256 << 10, 'the wasm memory in use grew by more than 256 KB');
    assert.equal(after.heap, before.heap, 'the wasm heap grew');
  } finally {
    await plainContext.close();
  }
});

// --- downloads ---------------------------------------------------------------------------------

// All bytes of a folder, and the large files' names from its bundle.json.
function bundleOf(dir) {
  const bytes = readdirSync(dir).reduce((sum, name) => sum + statSync(join(dir, name)).size, 0);
  const files = JSON.parse(readFileSync(join(dir, 'bundle.json'), 'utf8'));
  return { bytes, wasm: '/' + files.wasm.url, groups: files.groups.map((g) => '/' + g.url) };
}

// Every group of the page's stages in or given up (a full visit).
const allGroupsSettled = (p) => p.evaluate(() => window.lagunella.stages.settled());

test('a first visit downloads each large file once, and an update only the files that changed', async () => {
  const root = mkdtempSync(join(tmpdir(), 'lagunella-site-'));
  const build = mkdtempSync(join(tmpdir(), 'lagunella-build-'));
  const counting = await pacedServer(root);
  const visitor = await browser.newContext({ viewport, hasTouch: true, deviceScaleFactor: 1 });
  try {
    cpSync(dist, root, { recursive: true });
    const first = bundleOf(root);
    const p = await visitor.newPage();
    await p.goto(counting.url);
    await p.waitForFunction(() => window.lagunella && window.lagunella.firstFrameMs > 0, null, { timeout: 20000 });
    await allGroupsSettled(p);
    await p.evaluate(() => navigator.serviceWorker.ready);
    await p.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
    await p.waitForTimeout(1000);
    const times = (path) => counting.requests.filter((r) => r === path).length;
    console.log(`first visit: ${counting.bytesSent} bytes for a bundle of ${first.bytes} ` +
                `(${(counting.bytesSent / first.bytes).toFixed(3)} x)`);
    assert.equal(times(first.wasm), 1, 'the wasm is downloaded once');
    for (const group of first.groups) assert.equal(times(group), 1, `${group} is downloaded once`);
    assert.ok(counting.bytesSent <= 1.05 * first.bytes, `a first visit downloaded ${counting.bytesSent} bytes`);

    // A second visit: the service worker answers for everything large.
    counting.reset();
    await p.reload();
    await p.waitForFunction(() => window.lagunella && window.lagunella.firstFrameMs > 0, null, { timeout: 20000 });
    await allGroupsSettled(p);
    console.log(`second visit: ${counting.bytesSent} bytes`);
    assert.equal(times(first.wasm), 0, 'the wasm comes from the cache');
    for (const group of first.groups) assert.equal(times(group), 0, `${group} comes from the cache`);

    // A new version whose wasm changed (a custom section added) and whose assets did not.
    for (const name of ['lagunella.js', 'lagunella.wasm']) {
      cpSync(join(dist, '..', 'src', 'web', name), join(build, name));
    }
    const wasm = readFileSync(join(build, 'lagunella.wasm'));
    writeFileSync(join(build, 'lagunella.wasm'), Buffer.concat([wasm, Buffer.from([0, 5, 4, 0x6e, 0x65, 0x77, 0x21])]));
    const next = join(build, 'dist');
    execFileSync(process.execPath, [join(here, '../../web/bundle.mjs'), build, join(here, '../../build/web/assets-pack'), next]);
    const second = bundleOf(next);
    assert.notEqual(second.wasm, first.wasm);
    assert.deepEqual(second.groups, first.groups, 'the same assets keep their names');
    rmSync(root, { recursive: true, force: true });
    cpSync(next, root, { recursive: true });
    counting.reset();
    await p.reload();  // the browser finds the new worker, which takes over
    await p.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await p.waitForFunction(async (wanted) => {
      const files = await (await fetch('bundle.json')).json();
      return '/' + files.wasm.url === wanted;
    }, second.wasm, { timeout: 15000, polling: 250 });
    await p.reload();
    await p.waitForFunction(() => window.lagunella && window.lagunella.firstFrameMs > 0, null, { timeout: 20000 });
    await allGroupsSettled(p);
    await p.waitForTimeout(500);
    assert.equal(times(second.wasm), 1, 'the new wasm is downloaded');
    for (const group of second.groups) assert.equal(times(group), 0, `${group} is not downloaded again`);
    console.log(`update: ${counting.bytesSent} bytes (the wasm is ${statSync(join(next, second.wasm)).size})`);
  } finally {
    await visitor.close();
    counting.close();
    rmSync(root, { recursive: true, force: true });
    rmSync(build, { recursive: true, force: true });
  }
});

// --- loading in stages --------------------------------------------------------------------------

const groupsOf = (dir) => JSON.parse(readFileSync(join(dir, 'bundle.json'), 'utf8')).groups;
const groupUrl = (dir, name) => '/' + groupsOf(dir).find((g) => g.name === name).url;

// A page of its own on `server`, with the test hook, its console errors kept.
async function openStaged(serverUrl) {
  const stagedContext = await browser.newContext({ viewport, hasTouch: true, deviceScaleFactor: 1 });
  const p = await stagedContext.newPage();
  const errors = [];
  p.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  p.on('pageerror', (error) => errors.push('page error: ' + error.message));
  await p.goto(serverUrl + '?test');
  await p.waitForFunction(() => window.lagunella && window.lagunella.firstFrameMs > 0, null, { timeout: 60000 });
  return { stagedContext, p, errors };
}

// Taps a named node of the shown screen in a staged page (the viewport's CSS pixels are points).
async function tapIn(p, name) {
  const node = findNode((await p.evaluate(() => window.lagunella.dump())).scene, name);
  assert.ok(node, 'no node ' + name);
  const [x, y, w, h] = node.box;
  await p.touchscreen.tap(x + w / 2, viewport.height - (y + h / 2));
  await p.waitForTimeout(100);
}

async function walkToMap(p) {
  await screenOn(p, 'HelloWorld');
  await tapIn(p, 'playButton');
  await screenOn(p, 'Level_Screen');
  await tapIn(p, 'nameSprites[3]');
  await screenOn(p, 'Map_View');
}

test('on a slow link the title draws before the rooms\' files arrive', async () => {
  const paced = await pacedServer(dist, { bitsPerSecond: 1.6e6, latencyMs: 150 });
  const { stagedContext, p } = await openStaged(paced.url);
  try {
    const { firstFrameMs, settled, asked } = await p.evaluate(() => ({
      firstFrameMs: window.lagunella.firstFrameMs,
      settled: window.lagunella.stages.order.slice(),
      asked: performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname),
    }));
    console.log(`first frame at 1.6 Mbit/s and 150 ms a request: ${(firstFrameMs / 1000).toFixed(2)} s, ` +
                `groups in by then: ${settled.join(', ')}`);
    assert.equal(settled[0], 'title', 'the title\'s files come first');
    for (const room of ['rooms', 'wardrobe', 'dressup', 'makeup', 'spa', 'photo']) {
      assert.ok(!settled.includes(room), `the "${room}" files were not needed for the first frame`);
    }
    assert.ok(!asked.includes(groupUrl(dist, 'makeup')), 'the make-up room\'s files are not even asked for yet');
    const d = await p.evaluate(() => window.lagunella.dump());
    assert.equal(d.screen, 'HelloWorld');
  } finally {
    await stagedContext.close();
    paced.close();
  }
});

test('a room tapped before its files arrived waits at black with its dots, is fetched next, then shows as a full load does', async () => {
  const held = await pacedServer(dist);
  const dressup = groupUrl(dist, 'dressup');
  held.hold(dressup);  // on its way for as long as the test likes; the groups after it wait too
  const staged = await openStaged(held.url);
  const full = await openStaged(origin);
  try {
    const { p } = staged;
    await walkToMap(p);
    await p.waitForFunction(() => window.lagunella.stages.fetching === 'dressup', null, { timeout: 15000 });
    await tapIn(p, 'spaSpot');
    await p.waitForFunction(() => {
      const d = window.lagunella.dump();
      return d.scene.type === 'ScreenWait' && !d.fading;
    }, null, { timeout: 15000 });
    await p.waitForTimeout(500);
    let d = await p.evaluate(() => window.lagunella.dump());
    assert.equal(d.screen, '', 'no spa is made before its files are there');
    assert.ok(findNode(d.scene, 'loadingDots'), 'the dots show');
    const png = PNG.sync.read(await p.screenshot({ path: join(shots, 'spa-waiting.png') }));
    const dots = { pink: 0, black: 0, other: 0 };
    for (let i = 0; i < png.data.length; i += 4) {
      const [r, g, b] = [png.data[i], png.data[i + 1], png.data[i + 2]];
      if (r + g + b < 12) dots.black++;
      else if (r > 60 && r >= g && b >= g) dots.pink++;
      else dots.other++;
    }
    assert.ok(dots.black > 0.97 * (png.width * png.height), 'the wait is black');
    assert.ok(dots.pink > 100 && dots.other === 0, `a few pink dots on it (${JSON.stringify(dots)})`);

    held.release(dressup);
    await screenOn(p, 'SPA_View');
    const after = held.requests.slice(held.requests.indexOf(dressup) + 1);
    const spa = after.indexOf(groupUrl(dist, 'spa'));
    const makeup = after.indexOf(groupUrl(dist, 'makeup'));
    assert.ok(spa >= 0 && (makeup < 0 || spa < makeup), `the spa's files come before the make-up room's: ${after.join(', ')}`);
    d = await p.evaluate(() => window.lagunella.dump());
    assert.deepEqual(d.log.filter((line) => /\.(png|mp3|plist): /.test(line)), [], 'every file of the spa is there');

    // The same spa on a full load: the same scene, the same pixels.
    await full.p.evaluate(() => window.lagunella.stages.settled());
    await walkToMap(full.p);
    await tapIn(full.p, 'spaSpot');
    await screenOn(full.p, 'SPA_View');
    // The girl blinks (her closed eyes shown for half of every 3 s), in each page at its own
    // moments: her closed eyes are left out of the comparison, everything else must be the same.
    const blinking = 'closedEyesSprite';
    const sceneOf = async (page) => {
      const scene = (await page.evaluate(() => window.lagunella.dump())).scene;
      const eyes = findNode(scene, blinking);
      assert.ok(eyes, 'no ' + blinking);
      const box = eyes.box;
      delete eyes.visible;
      return { json: JSON.stringify(scene), box };
    };
    const mine = await sceneOf(p);
    const theirs = await sceneOf(full.p);
    assert.equal(mine.json, theirs.json, 'the spa is the one a full load makes');
    const a = PNG.sync.read(await p.screenshot({ path: join(shots, 'spa-after-waiting.png') }));
    const b = PNG.sync.read(await full.p.screenshot({ path: join(shots, 'spa-full-load.png') }));
    assert.equal(a.width, b.width);
    const [x, y, w, h] = mine.box;
    const masked = (px, py) => px >= x - 2 && px <= x + w + 2 && py >= viewport.height - (y + h) - 2 && py <= viewport.height - y + 2;
    let differing = 0;
    for (let py = 0; py < a.height; py++) {
      for (let px = 0; px < a.width; px++) {
        const i = (py * a.width + px) * 4;
        if (!masked(px, py) && (a.data[i] !== b.data[i] || a.data[i + 1] !== b.data[i + 1] || a.data[i + 2] !== b.data[i + 2])) differing++;
      }
    }
    assert.equal(differing, 0, 'the spa looks as a full load shows it');
  } finally {
    await staged.stagedContext.close();
    await full.stagedContext.close();
    held.close();
  }
});

test('a missing or a broken group file is named once, and the rest of the game plays on', async () => {
  const root = mkdtempSync(join(tmpdir(), 'lagunella-broken-'));
  cpSync(dist, root, { recursive: true });
  const makeup = groupUrl(root, 'makeup');
  const spa = groupUrl(root, 'spa');
  rmSync(join(root, makeup));
  const bytes = readFileSync(join(root, spa));
  bytes[bytes.length >> 1] ^= 0xff;
  writeFileSync(join(root, spa), bytes);
  const broken = await pacedServer(root);
  const { stagedContext, p, errors } = await openStaged(broken.url);
  try {
    await p.evaluate(() => window.lagunella.stages.settled());
    const naming = (file) => errors.filter((line) => line.includes(file.slice(1)));
    assert.equal(naming(makeup).length, 1, `the missing file is named once: ${errors.join(' | ')}`);
    assert.match(naming(makeup)[0], /404/);
    assert.equal(naming(spa).length, 1, `the broken file is named once: ${errors.join(' | ')}`);
    // The dress-up room's files came: it plays; the make-up room opens with placeholders.
    await walkToMap(p);
    await tapIn(p, 'dressUpSpot');
    await screenOn(p, 'DressUp_View');
    await tapIn(p, 'settingButton');
    await p.waitForTimeout(1000);  // the drop-down opens
    await tapIn(p, 'menuButton');
    await screenOn(p, 'Map_View');
    await tapIn(p, 'makeUpSpot');
    await screenOn(p, 'MakeUp_View');
    const d = await p.evaluate(() => window.lagunella.dump());
    assert.ok(d.log.some((line) => line.startsWith('MakeUp_BG.png: ')), 'a missing picture is named in the log');
  } finally {
    await stagedContext.close();
    broken.close();
    rmSync(root, { recursive: true, force: true });
  }
});

test('the web pack\'s pictures are recompressed, pixel for pixel the native pack\'s', () => {
  const native = resolve(here, '../../build/release/assets-pack');
  const web = resolve(here, '../../build/web/assets-pack');
  let nativeBytes = 0;
  let webBytes = 0;
  let pictures = 0;
  for (const name of readdirSync(native).filter((n) => n.endsWith('.png'))) {
    const a = readFileSync(join(native, name));
    const b = readFileSync(join(web, name));
    nativeBytes += a.length;
    webBytes += b.length;
    const pa = PNG.sync.read(a);
    const pb = PNG.sync.read(b);
    assert.equal(pb.width, pa.width, name);
    assert.equal(pb.height, pa.height, name);
    assert.ok(pa.data.equals(pb.data), `${name}: the recompressed picture has other pixels`);
    pictures++;
  }
  console.log(`${pictures} pictures: ${nativeBytes} bytes as drawn, ${webBytes} recompressed ` +
              `(${((1 - webBytes / nativeBytes) * 100).toFixed(1)}% smaller)`);
  assert.ok(webBytes < nativeBytes, 'the web pack is smaller');
});

test('a reload with the network off still plays', async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await allGroupsSettled(page);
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
  // A room's files too come from the cache.
  await click('nameSprites[1]');
  await waitForScreen('Map_View');
  await click('photoSpot');
  await waitForScreen('Photo_View');
  const d = await dump();
  assert.ok(!d.log.some((line) => /\.(png|mp3|plist): /.test(line)), 'every file of the photo studio is there offline');
  await context.setOffline(false);
});

// --- pictures: decoded by the browser off the page's thread, uploaded from the bitmap ---------

const webPack = resolve(here, '../../build/web/assets-pack');
const pictureDump = (p) => p.evaluate(() => window.lagunella.dump());
const ask = (p, name) => p.evaluate((n) => window.Module.ccall('lagunella_request', 'number', ['string'], [n]), name);

// A fresh page of `site` (the test hook on) taken to the map, with `init` run in it first.
async function mapPage(site, init) {
  const c = await browser.newContext({ viewport, hasTouch: true, deviceScaleFactor: 1 });
  if (init) await c.addInitScript(init);
  const p = await c.newPage();
  p.on('pageerror', (error) => console.log('page error: ' + error.message));
  await p.goto(site);
  await p.waitForFunction(() => window.lagunella && window.lagunella.firstFrameMs > 0, null, { timeout: 20000 });
  await screenOn(p, 'HelloWorld');
  await p.waitForTimeout(500);  // the title's buttons settle
  await tapNode(p, viewport, 'playButton');
  await screenOn(p, 'Level_Screen');
  await tapNode(p, viewport, 'nameSprites[2]');
  await screenOn(p, 'Map_View');
  return { c, p };
}

const fraction = (png, test) => {
  const { data } = PNG.sync.read(png);
  let hits = 0;
  for (let i = 0; i < data.length; i += 4) hits += test(data[i], data[i + 1], data[i + 2]) ? 1 : 0;
  return hits / (data.length / 4);
};

test('every picture of the pack reaches its texture through the browser\'s decoder, texel for texel stb\'s decode', async () => {
  const c = await browser.newContext({ viewport, hasTouch: true, deviceScaleFactor: 1 });
  try {
    const p = await c.newPage();
    await p.goto(url);
    await screenOn(p, 'HelloWorld');
    // Every picture the table lists but the page's own (icons, poster: files of the site, not assets).
    const listed = readFileSync(join(webPack, 'picture-areas.txt'), 'utf8').trim().split('\n').slice(1)
      .map((line) => line.split(' ')[0]).filter((name) => !readdirSync(dist).includes(name)).length;
    assert.ok(listed > 400, `the table lists the pack's pictures (${listed})`);
    await allGroupsSettled(p);  // every room's files are in
    assert.equal(await ask(p, 'pictures:load'), 1);
    await p.waitForFunction(() => window.lagunella.dump().pictures.pending === 0, null, { timeout: 120000, polling: 250 });
    const loaded = (await pictureDump(p)).pictures;
    assert.equal(await ask(p, 'pictures:compare'), 1, 'no picture differs');
    const d = await pictureDump(p);
    assert.ok(d.log.includes(`pictures compared: ${listed}, differing: 0`), d.log.filter((l) => l.startsWith('picture')).join('\n'));
    assert.equal(loaded.decodedAtDraw, 0, 'no picture was decoded in wasm');
    assert.equal(loaded.fromBrowser, loaded.uploads, 'every upload came from a bitmap of the browser');
    assert.equal(d.pictures.heldByPage, 0, 'every bitmap was closed');
  } finally {
    await c.close();
  }
});

// Per browser frame (window.__uploads): glGetError calls and the texel
// bytes of each bitmap uploaded, counted between one animation frame and the next.
function countUploadsPerFrame() {
  window.__uploads = [];
  let frame = { errorChecks: 0, bitmaps: [] };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((t) => {
    if (frame.errorChecks > 0 || frame.bitmaps.length > 0) window.__uploads.push(frame);
    frame = { errorChecks: 0, bitmaps: [] };
    callback(t);
  });
  const proto = WebGLRenderingContext.prototype;
  const getError = proto.getError;
  proto.getError = function () { frame.errorChecks++; return getError.call(this); };
  const texImage2D = proto.texImage2D;
  proto.texImage2D = function (...args) {
    const source = args[args.length - 1];
    if (source instanceof ImageBitmap) frame.bitmaps.push(source.width * source.height * 4);
    return texImage2D.apply(this, args);
  };
}

test('the switch from the map to the spa waits at black for its pictures, and no frame decodes one', async () => {
  const { c, p } = await mapPage(url, countUploadsPerFrame);
  try {
    await p.waitForTimeout(500);
    const before = (await pictureDump(p)).pictures;
    assert.equal(before.decodedAtDraw, 0, 'the title, the selection and the map drew only loaded pictures');
    await p.evaluate(() => {
      window.__uploads = [];
      window.__frames = [];
      const tick = (t) => { window.__frames.push(t); if (!window.__stop) requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
    });
    await tapNode(p, viewport, 'spaSpot');
    await screenOn(p, 'SPA_View');
    await p.waitForTimeout(300);
    const frames = await p.evaluate(() => { window.__stop = true; return window.__frames; });
    // Pictures the spa shows later (hidden or parked off screen) load in the background once the
    // fade is over, so they may still be coming: wait for them, however slow the machine.
    let after = await pictureDump(p);
    for (let i = 0; i < 150 && after.pictures.pending > 0; ++i) {
      await p.waitForTimeout(100);
      after = await pictureDump(p);
    }
    assert.equal(after.pictures.decodedAtDraw, 0, 'no frame drew a picture before it had arrived');
    assert.ok(after.pictures.fromBrowser >= before.fromBrowser + 20, 'the spa\'s pictures came from the browser');
    assert.equal(after.pictures.pending, 0, 'every picture asked for arrived');
    assert.equal(after.pictures.heldByPage, 0, 'every bitmap was closed');
    // Uploads spread over frames: GL asked for errors once a frame at most (each ask waits for
    // the GPU process), and at most 2 MB of texels a frame unless a frame uploads a single picture.
    const uploads = await p.evaluate(() => window.__uploads);
    const bitmaps = uploads.reduce((n, f) => n + f.bitmaps.length, 0);
    assert.ok(bitmaps >= 20, `the spa's bitmaps were uploaded (${bitmaps})`);
    const checks = uploads.map((f) => f.errorChecks);
    assert.ok(Math.max(...checks) <= 1, `glGetError calls in the frames that uploaded: ${checks.join(' ')}`);
    const bytes = uploads.map((f) => f.bitmaps.reduce((sum, b) => sum + b, 0));
    const over = uploads.filter((f, i) => f.bitmaps.length > 1 && bytes[i] > 2 * 1048576);
    assert.deepEqual(over, [], `texel bytes per frame: ${bytes.join(' ')}`);
    const intervals = frames.slice(1).map((t, i) => t - frames[i]).sort((a, b) => a - b);
    console.log(`map -> spa: ${intervals.length} frames, median interval ${intervals[intervals.length >> 1].toFixed(1)} ms, ` +
                `longest ${intervals[intervals.length - 1].toFixed(1)} ms`);
    const look = inspect(await p.screenshot({ path: join(shots, 'spa-1280x800.png') }));
    assert.ok(look.lit > 0.5 && look.colours > 20, 'the spa is drawn');
  } finally {
    await c.close();
  }
});

test('a picture the browser cannot decode is drawn as the placeholder, with one log line naming it', async () => {
  const work = mkdtempSync(join(tmpdir(), 'lagunella-broken-'));
  const root = join(work, 'dist');
  let site;
  let c;
  try {
    // The map's background with its compressed data spoiled (its header, and so its size, kept),
    // bundled as the build bundles the pack.
    const pack = join(work, 'pack');
    cpSync(webPack, pack, { recursive: true });
    const picture = readFileSync(join(pack, 'Map_BG.png'));
    const idat = picture.indexOf('IDAT');
    picture.fill(0xff, idat + 4, idat + 4 + 64);
    writeFileSync(join(pack, 'Map_BG.png'), picture);
    execFileSync(process.execPath, [join(here, '../../web/bundle.mjs'), join(dist, '..', 'src', 'web'), pack, root]);
    site = await serve(root, 0);
    ({ c } = await mapPage(`http://127.0.0.1:${site.address().port}/?test`));
    const p = c.pages()[0];
    await p.waitForTimeout(300);
    const d = await pictureDump(p);
    const lines = d.log.filter((line) => line.includes('Map_BG.png'));
    assert.equal(lines.length, 1, lines.join('\n'));
    assert.match(lines[0], /Map_BG\.png: the browser cannot decode it/);
    const png = await p.screenshot({ path: join(shots, 'map-broken-background.png') });
    const magenta = fraction(png, (r, g, b) => r === 255 && g === 0 && b === 255);
    assert.ok(magenta > 0.2, `the placeholder's checker covers the map (${magenta.toFixed(2)} magenta)`);
  } finally {
    await c?.close();
    site?.close();
    rmSync(work, { recursive: true, force: true });
  }
});

test('a context lost while the spa\'s pictures load recovers and draws the spa', async () => {
  const { c, p } = await mapPage(url);
  try {
    await tapNode(p, viewport, 'spaSpot');
    await p.evaluate(() => {
      window.__lose = document.getElementById('game').getContext('webgl').getExtension('WEBGL_lose_context');
      window.__lose.loseContext();
    });
    await p.waitForTimeout(300);
    await p.evaluate(() => window.__lose.restoreContext());
    await screenOn(p, 'SPA_View');
    await p.waitForTimeout(500);
    const d = await pictureDump(p);
    assert.equal(d.pictures.pending, 0);
    assert.ok(d.log.includes('WebGL context restored'));
    assert.deepEqual(d.log.filter((line) => /cannot|placeholder|could not/.test(line)), []);
    const look = inspect(await p.screenshot({ path: join(shots, 'spa-after-loss-while-loading.png') }));
    assert.ok(look.lit > 0.5 && look.colours > 20, 'the spa is drawn after the restore');
  } finally {
    await c.close();
  }
});
