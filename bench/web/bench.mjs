// The web build on emulated phones, measured (headless Chromium driven by playwright-core, as the
// browser test; figures printed, nothing asserted). For each bundle given it prints:
//   - first frame after navigation on emulated links (1.6 Mbit/s and 9 Mbit/s, 150 ms a request),
//     twice each, with every file sent as it is and with the wasm, scripts and page gzipped as a
//     static host usually sends them (the asset groups are sent as they are either way);
//   - bytes downloaded on a first visit (until the service worker has its files and, in a staged
//     bundle, every group has arrived) and on a second;
//   - readPixels calls during a 20-move make-up stroke;
//   - frame intervals (median, 95th percentile, longest) while painting and while switching
//     screens, at 915 x 412 CSS px and device pixel ratio 2.625;
//   - memory after 10^4 painting moves (JS heap, wasm heap, malloc's top where the build tells it);
//   - switching from the map to the spa and to the make-up room, at 1024 x 768 CSS px and ratio 1
//     and at the phone's 915 x 412 and 2.625: frame intervals (median, p95, longest, and longest /
//     median), the longest main-thread task (longtask entries, 50 ms and more) and the longest
//     frame callback (the game's own work in a frame, timed around requestAnimationFrame).
//   - the switch from the map to the spa at 1024 x 768 CSS px, ratio 1, repeated (5 rounds unless
//     --repeats N), each on a fresh page: the spread over the rounds of its longest interval, its
//     median interval and their ratio (the figure moves by whole display frames run to run), and
//     of each round's longest interval over the median of all the rounds' intervals, and then of
//     the refreshes the spa misses in 2 s as it stays (intervals over 1.5 x its median);
//   node bench/web/bench.mjs DIST [DIST_TODAY] [--only switch|spa] [--repeats N] [--poll-every-frame]
//   (scripts/web bench builds DIST first)
// Every figure is measured on both bundles in the same run, side by side.
import { createRequire } from 'node:module';
import { readdirSync, statSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { pacedServer } from '../../tests/web/pacedServer.mjs';
import { findNode } from '../../tests/web/sceneDump.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(join(here, '../../tests/web/package.json'));
const { chromium } = require('playwright-core');

const option = (name) => (process.argv.includes(name) ? process.argv[process.argv.indexOf(name) + 1] : null);
const only = option('--only');
const repeats = Number(option('--repeats') || 5);
const withValue = ['--only', '--repeats'];
const dists = process.argv.slice(2).filter((a, i, all) => !a.startsWith('--') && !withValue.includes(all[i - 1]))
  .map((d) => resolve(d));
const runs = (what) => !only || only === what;
if (dists.length === 0) {
  console.error('usage: node bench/web/bench.mjs DIST [DIST_TODAY]');
  process.exit(2);
}
const names = dists.length === 2 ? ['new', 'today'] : ['this build'];

const phone = { width: 915, height: 412 };
const ratio = 2.625;
const links = [{ name: '1.6 Mbit/s, 150 ms', bitsPerSecond: 1.6e6, latencyMs: 150 },
  { name: '9 Mbit/s, 150 ms', bitsPerSecond: 9e6, latencyMs: 150 }];

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-precise-memory-info', '--js-flags=--expose-gc'],
});

function countReadPixels() {
  window.__readPixels = 0;
  const original = WebGLRenderingContext.prototype.readPixels;
  WebGLRenderingContext.prototype.readPixels = function (...args) {
    window.__readPixels++;
    return original.apply(this, args);
  };
}

// The game's work in each frame: every requestAnimationFrame callback timed, and every longtask
// entry kept, from the moment the page starts.
function timeFrameWork() {
  window.__callbacks = [];
  window.__longTasks = [];
  const original = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => original((t) => {
    const start = performance.now();
    try { callback(t); } finally { window.__callbacks.push(performance.now() - start); }
  });
  try {
    new PerformanceObserver((list) => { for (const e of list.getEntries()) window.__longTasks.push(e.duration); })
      .observe({ type: 'longtask' });
  } catch (error) { /* no longtask entries in this browser */ }
}

function bundleBytes(dir) {
  let total = 0;
  for (const name of readdirSync(dir)) {
    const path = join(dir, name);
    total += statSync(path).isDirectory() ? bundleBytes(path) : statSync(path).size;
  }
  return total;
}

async function open(url, viewport, deviceScaleFactor) {
  const context = await browser.newContext({ viewport, hasTouch: true, deviceScaleFactor });
  await context.addInitScript(countReadPixels);
  await context.addInitScript(timeFrameWork);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.lagunella && window.lagunella.firstFrameMs > 0, null, { timeout: 120000 });
  return { context, page };
}

const dump = (page) => page.evaluate(() => window.lagunella.dump());
async function screen(page, name, polling = 'raf') {
  await page.waitForFunction((wanted) => {
    const d = window.lagunella.dump();
    return d.screen === wanted && !d.fading;
  }, name, { timeout: 30000, polling });
}
// The same wait while frames are measured: a dump of the whole scene in every frame (Playwright's
// 'raf' polling) cost each frame of the switch 0.3-0.6 ms of the page's thread and garbage to
// collect, which the page a child plays never does. So the page is left alone for longer than a
// switch takes, then asked five times a second. (--poll-every-frame: as before, for comparing.)
const pollEveryFrame = process.argv.includes('--poll-every-frame');
async function switchedTo(page, name) {
  if (pollEveryFrame) return screen(page, name);
  await page.waitForTimeout(1500);
  await screen(page, name, 200);
}
// The centre of a named node in CSS pixels: points are CSS pixels in the new build, device
// pixels in today's (the visible size tells which).
async function centre(page, viewport, name) {
  const d = await dump(page);
  const node = findNode(d.scene, name);
  const [x, y, w, h] = node.box;
  const k = viewport.width / d.visibleSize[0];
  return { x: (x + w / 2) * k, y: viewport.height - (y + h / 2) * k };
}
async function click(page, viewport, name) {
  const p = await centre(page, viewport, name);
  await page.mouse.click(p.x, p.y);
  await page.waitForTimeout(100);
}
// Returns where it clicked, for a page without the test hook (no dump to find nodes in).
async function toMakeUpWithBlush(page, viewport) {
  await screen(page, 'HelloWorld');
  const clicks = [];
  for (const [name, next] of [['playButton', 'Level_Screen'], ['nameSprites[2]', 'Map_View'],
    ['makeUpSpot', 'MakeUp_View'], ['categoryButtons[1]', null], ['blushButtons[3]', null]]) {
    clicks.push({ at: await centre(page, viewport, name), fades: next !== null });
    await click(page, viewport, name);
    if (next) await screen(page, next);
  }
  return clicks;
}
// The right cheek's finger position (the blush tool's tip is 40 design units right of and 30 above it).
const cheek = (viewport) => ({ x: ((850 - 40) * viewport.width) / 1024, y: viewport.height - ((168 - 30) * viewport.height) / 768 });

function spread(intervals) {
  const s = [...intervals].sort((a, b) => a - b);
  if (s.length === 0) return 'none';
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  return `median ${at(0.5).toFixed(1)}, p95 ${at(0.95).toFixed(1)}, longest ${s[s.length - 1].toFixed(1)} ms (${s.length})`;
}
const startIntervals = (page) => page.evaluate(() => {
  window.__frames = [];
  const run = (window.__frameRun = (window.__frameRun || 0) + 1);
  const tick = (t) => {
    if (window.__frameRun !== run) return;
    window.__frames.push(t);
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
});
const stopIntervals = (page) => page.evaluate(() => {
  window.__frameRun++;
  const f = window.__frames;
  window.__frames = [];
  return f.slice(1).map((t, i) => t - f[i]);
});

const results = {};
const note = (what, name, value) => { (results[what] ||= {})[name] = value; };

function longestOver(intervals) {
  const s = [...intervals].sort((a, b) => a - b);
  return s.length ? (s[s.length - 1] / s[Math.floor(s.length / 2)]).toFixed(2) : '-';
}
// From the map into a room on a fresh page: the frames from the tap until the room is shown and
// settled, the longest task and the longest frame callback meanwhile.
async function switchFromMap(url, viewport, deviceScaleFactor, spot, room) {
  const m = await measureSwitch(url, viewport, deviceScaleFactor, spot, room);
  const longest = (list) => (list.length ? Math.max(...list).toFixed(1) + ' ms' : 'none');
  return `${spread(m.intervals)}, longest/median ${longestOver(m.intervals)}; longest task ${longest(m.longTasks)}, ` +
    `longest frame callback ${longest(m.callbacks)}${m.drawnEarly}`;
}
// Rounds of one switch, each on a fresh page: the spread (lowest, median, highest over the rounds)
// of the longest interval, the median interval and their ratio.
function summarise(runs) {
  const rounds = runs.length;
  const stats = (list) => {
    const s = [...list].sort((a, b) => a - b);
    return { low: s[0], mid: s[s.length >> 1], high: s[s.length - 1] };
  };
  const of = (run) => {
    const s = [...run.intervals].sort((a, b) => a - b);
    return { longest: s[s.length - 1], median: s[s.length >> 1] };
  };
  const longest = stats(runs.map((r) => of(r).longest));
  const median = stats(runs.map((r) => of(r).median));
  const ratio = stats(runs.map((r) => of(r).longest / of(r).median));
  const task = stats(runs.map((r) => (r.longTasks.length ? Math.max(...r.longTasks) : 0)));
  const callback = stats(runs.map((r) => Math.max(...r.callbacks)));
  // Against the median of every round's intervals together, which moves less than one round's.
  const pooled = runs.flatMap((r) => r.intervals).sort((a, b) => a - b);
  const pooledMedian = pooled[pooled.length >> 1];
  const overPooled = stats(runs.map((r) => of(r).longest / pooledMedian));
  const text = (v, digits = 1) => `${v.low.toFixed(digits)}-${v.high.toFixed(digits)} (median ${v.mid.toFixed(digits)})`;
  // Refreshes the steady room missed: its intervals over 1.5 x its median interval.
  const missed = stats(runs.map((r) => {
    const m = [...r.steady].sort((a, b) => a - b)[r.steady.length >> 1];
    return r.steady.filter((ms) => ms > 1.5 * m).length;
  }));
  return `${rounds} rounds: longest/median ${text(ratio, 2)} [${runs.map((r) => (of(r).longest / of(r).median).toFixed(2)).join(' ')}], ` +
    `longest/pooled median (${pooledMedian.toFixed(1)} ms) ${text(overPooled, 2)}; ` +
    `longest interval ${text(longest)} ms, median interval ${text(median)} ms; longest task ${text(task)} ms, ` +
    `longest frame callback ${text(callback)} ms; then 2 s of the room: intervals over 1.5 x its median ${text(missed, 0)}`;
}
async function measureSwitch(url, viewport, deviceScaleFactor, spot, room) {
  const { context, page } = await open(url, viewport, deviceScaleFactor);
  await screen(page, 'HelloWorld');
  await click(page, viewport, 'playButton');
  await screen(page, 'Level_Screen');
  await click(page, viewport, 'nameSprites[2]');
  await screen(page, 'Map_View');
  await page.waitForTimeout(500);
  await page.evaluate(() => { window.__callbacks = []; window.__longTasks = []; });
  const before = (await dump(page)).pictures;
  const p = await centre(page, viewport, spot);  // a dump, before the frames are measured
  await startIntervals(page);
  await page.mouse.click(p.x, p.y);
  await switchedTo(page, room);
  await page.waitForTimeout(300);
  const intervals = await stopIntervals(page);
  const work = await page.evaluate(() => ({ callbacks: window.__callbacks, longTasks: window.__longTasks }));
  const after = (await dump(page)).pictures;
  // Then the room as it stays: 2 s of its steady frames, the page left alone.
  await startIntervals(page);
  await page.waitForTimeout(2000);
  const steady = await stopIntervals(page);
  await context.close();
  const drawnEarly = before && after ? `, ${after.decodedAtDraw - before.decodedAtDraw} decoded at draw` : '';
  return { intervals, steady, longTasks: work.longTasks, callbacks: work.callbacks, drawnEarly };
}

if (runs('switch') || runs('spa')) {
  // The switch the goal is written for, repeated (its figure moves by whole display frames), the
  // bundles' rounds taken in turn so that both see the same machine.
  const servers = await Promise.all(dists.map((dist) => pacedServer(dist, {})));
  const measured = dists.map(() => []);
  for (let round = 0; round < repeats; round++) {
    for (const [i, server] of servers.entries()) {
      measured[i].push(await measureSwitch(server.url + '?test', { width: 1024, height: 768 }, 1, 'spaSpot', 'SPA_View'));
    }
  }
  measured.forEach((runs, i) => note('map -> spa (1024x768, 1), repeated', names[i], summarise(runs)));
  for (const server of servers) server.close();
}

for (const [i, dist] of dists.entries()) {
  const name = names[i];
  note('bundle bytes', name, String(bundleBytes(dist)));

  if (runs('switch')) {
    const server = await pacedServer(dist, {});
    const desk = { width: 1024, height: 768 };
    for (const [size, viewport, scale] of [['1024x768, 1', desk, 1], ['915x412, 2.625', phone, ratio]]) {
      for (const [spot, room, label] of [['spaSpot', 'SPA_View', 'spa'], ['makeUpSpot', 'MakeUp_View', 'make-up']]) {
        for (let round = 1; round <= 2; round++) {
          note(`map -> ${label} (${size}) #${round}`, name, await switchFromMap(server.url + '?test', viewport, scale, spot, room));
        }
      }
    }
    server.close();
  }
  if (only) continue;

  for (const link of links) {
    for (const gzip of [false, true]) {
      const times = [];
      for (let run = 0; run < 2; run++) {
        const server = await pacedServer(dist, { ...link, gzip });
        const { context, page } = await open(server.url, phone, ratio);
        times.push((await page.evaluate(() => window.lagunella.firstFrameMs) / 1000).toFixed(2));
        await context.close();
        server.close();
      }
      note(`first frame, ${link.name}${gzip ? ', gzip' : ''}`, name, `${times.join(', ')} s`);
    }
  }

  {
    // Fast link: what a first visit downloads until the service worker holds its files, then a second.
    const server = await pacedServer(dist, {});
    const context = await browser.newContext({ viewport: phone, hasTouch: true, deviceScaleFactor: ratio });
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => window.lagunella && window.lagunella.firstFrameMs > 0, null, { timeout: 60000 });
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.evaluate(() => window.lagunella.stages && window.lagunella.stages.settled());
    await page.waitForTimeout(3000);
    const first = server.bytesSent;
    server.reset();
    await page.reload();
    await page.waitForFunction(() => window.lagunella && window.lagunella.firstFrameMs > 0, null, { timeout: 60000 });
    await page.evaluate(() => window.lagunella.stages && window.lagunella.stages.settled());
    await page.waitForTimeout(2000);
    note('bytes, first visit', name, `${first} (${(first / bundleBytes(dist)).toFixed(2)} x the bundle)`);
    note('bytes, second visit', name, String(server.bytesSent));
    await context.close();
    server.close();
  }

  {
    const server = await pacedServer(dist, {});
    const { context, page } = await open(server.url + '?test', phone, ratio);
    await toMakeUpWithBlush(page, phone);
    const f = cheek(phone);
    const before = await page.evaluate(() => window.__readPixels);
    await startIntervals(page);
    await page.mouse.move(f.x - 40, f.y);
    await page.mouse.down();
    for (let k = 1; k <= 20; k++) await page.mouse.move(f.x - 40 + k * 4, f.y);
    await page.mouse.up();
    await page.waitForTimeout(300);
    const painting = await stopIntervals(page);
    note('readPixels, 20-move stroke', name, String((await page.evaluate(() => window.__readPixels)) - before));
    note('frame intervals painting (2.625)', name, spread(painting));
    // Switching screens: a fresh page from the title to the character selection and the map.
    await context.close();
    const fresh = await open(server.url + '?test', phone, ratio);
    await screen(fresh.page, 'HelloWorld');
    await startIntervals(fresh.page);
    await click(fresh.page, phone, 'playButton');
    await switchedTo(fresh.page, 'Level_Screen');
    await click(fresh.page, phone, 'nameSprites[2]');
    await switchedTo(fresh.page, 'Map_View');
    const switching = await stopIntervals(fresh.page);
    await fresh.context.close();
    note('frame intervals switching (2.625)', name, spread(switching));
    server.close();
  }

  {
    const server = await pacedServer(dist, {});
    const viewport = { width: 1280, height: 800 };
    const probe = await open(server.url + '?test', viewport, 1);
    const clicks = await toMakeUpWithBlush(probe.page, viewport);
    await probe.context.close();
    // As a child plays: no test hook (today's build records either way).
    const { context, page } = await open(server.url, viewport, 1);
    await page.waitForTimeout(500);
    for (const step of clicks) {
      await page.mouse.click(step.at.x, step.at.y);
      await page.waitForTimeout(step.fades ? 1500 : 200);
    }
    const f = cheek(viewport);
    const play = (moves) => page.evaluate(async ({ moves, x0, y0 }) => {
      const canvas = document.getElementById('game');
      const fire = (type, x, y) => canvas.dispatchEvent(new MouseEvent(type, { clientX: x, clientY: y, button: 0, buttons: 1, bubbles: true }));
      fire('mousedown', x0, y0);
      for (let i = 0; i < moves;) {
        for (let k = 0; k < 40 && i < moves; k++, i++) fire('mousemove', x0 - 60 + (i % 120), y0 + (i % 9));
        await new Promise((done) => requestAnimationFrame(done));
      }
      fire('mouseup', x0, y0);
    }, { moves, x0: f.x, y0: f.y });
    const memory = () => page.evaluate(() => {
      window.gc();
      const M = window.Module;
      const ask = (which) => (M._lagunella_memory ? M.ccall('lagunella_memory', 'number', ['number'], [which]) : NaN);
      return { js: performance.memory.usedJSHeapSize, heap: M.HEAPU8 ? M.HEAPU8.length : ask(0), top: ask(1) };
    });
    const before = await memory();
    await play(10000);
    const after = await memory();
    const mb = (n) => (Number.isNaN(n) ? 'n/a' : (n / 1048576).toFixed(2));
    note('memory before -> after 10^4 moves', name,
      `JS ${mb(before.js)} -> ${mb(after.js)} MB, wasm heap ${mb(before.heap)} -> ${mb(after.heap)} MB, malloc top ${mb(before.top)} -> ${mb(after.top)} MB`);
    await context.close();
    server.close();
  }
}
await browser.close();

const width = Math.max(...Object.keys(results).map((k) => k.length)) + 2;
for (const [what, values] of Object.entries(results)) {
  console.log(what.padEnd(width) + names.map((n) => `${n}: ${values[n] ?? '-'}`).join('   |   '));
}
