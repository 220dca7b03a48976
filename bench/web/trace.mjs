// What the longest frame intervals of a switch from the map to the spa are made of, in headless
// Chromium (as the browser test runs it): a Chrome trace of the switch (devtools.timeline, v8, gpu,
// user timing) read back here, with user-timing marks around the game's frame callback, every
// texImage2D, getError, readPixels, createImageBitmap's completion and every bitmap's close(), and
// the engine's own split of each frame (steps, touches, loading, nodes, draw).
// For the longest intervals it prints what ran on the page's main thread meanwhile (tasks over
// 1 ms with their heaviest parts, garbage collection) and how busy the GPU process's threads were.
//   node bench/web/trace.mjs DIST [--size WxH] [--rounds N] [--top N] [--all] [--chrome-trace [--out FILE.json]]
import { createRequire } from 'node:module';
import { writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { pacedServer } from '../../tests/web/pacedServer.mjs';
import { findNode } from '../../tests/web/sceneDump.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(join(here, '../../tests/web/package.json'));
const { chromium } = require('playwright-core');

const arg = (name, fallback) => (process.argv.includes(name) ? process.argv[process.argv.indexOf(name) + 1] : fallback);
const dist = process.argv[2] && !process.argv[2].startsWith('--') ? resolve(process.argv[2]) : null;
if (!dist) {
  console.error('usage: node bench/web/trace.mjs DIST [--rounds N] [--top N] [--out FILE.json]');
  process.exit(2);
}
const rounds = Number(arg('--rounds', 1));
const top = Number(arg('--top', 4));
const out = arg('--out', null);
const all = process.argv.includes('--all');
const chromeTrace = process.argv.includes('--chrome-trace');
const [wide, high] = arg('--size', '1280x800').split('x').map(Number);
const viewport = { width: wide, height: high };  // CSS pixels, device pixel ratio 1

// In the page: marks the trace can show beside Chromium's own events, and the same sums kept per
// frame in the page (window.__frames), which cost next to nothing without a trace.
function instrument() {
  let sums = {};
  const add = (name, ms) => { const s = (sums[name] ||= { n: 0, ms: 0 }); s.n++; s.ms += ms; };
  const measure = (name, start) => {
    const end = performance.now();
    add(name, end - start);
    if (window.__tracing) performance.measure('lg:' + name, { start, end });
  };
  const raf = window.requestAnimationFrame.bind(window);
  window.__frames = [];  // { t: the frame's time, start and end of the game's callback, sums of what ran }
  // The in-memory file system's calls (asset reads), once the module has it.
  window.__timeFiles = () => {
    const FS = window.Module && window.Module.FS;
    if (!FS) return;
    for (const name of ['lookupPath', 'stat', 'open', 'read', 'close', 'llseek']) {
      const original = FS[name];
      FS[name] = function (...args) {
        const start = performance.now();
        try { return original.apply(this, args); } finally { add('fs.' + name, performance.now() - start); }
      };
    }
  };
  // The engine's own split of the frame (engine/platform/web/MainLoopShim.h, BrowserFramePhases).
  const phaseNames = ['begin', 'touches', 'loading', 'nodes', 'stepDrawing', 'releasing', 'draw', 'steps'];
  const phases = () => {
    const M = window.Module;
    const at = M && M._lagunella_frame_phases && M.HEAPF64 ? M._lagunella_frame_phases() : 0;
    if (!at) return null;
    const values = M.HEAPF64.subarray(at >> 3, (at >> 3) + phaseNames.length);
    return Object.fromEntries(phaseNames.map((name, i) => [name, values[i]]));
  };
  window.requestAnimationFrame = (callback) => raf((t) => {
    const before = sums;  // what ran since the last callback: promise callbacks, events, fetches
    sums = {};
    const start = performance.now();
    try { callback(t); } finally {
      const end = performance.now();
      window.__frames.push({ t, start, end, between: before, during: sums, phases: phases() });
      sums = {};
    }
  });
  const wrap = (proto, name) => {
    const original = proto[name];
    proto[name] = function (...args) {
      const start = performance.now();
      try { return original.apply(this, args); } finally { measure(name, start); }
    };
  };
  for (const name of ['texImage2D', 'texSubImage2D', 'getError', 'readPixels', 'finish', 'flush']) {
    wrap(WebGLRenderingContext.prototype, name);
  }
  // The texels a bitmap upload sends, in MB ("texels Nx": uploads from a bitmap).
  const upload = WebGLRenderingContext.prototype.texImage2D;
  WebGLRenderingContext.prototype.texImage2D = function (...args) {
    const source = args[args.length - 1];
    if (typeof ImageBitmap !== 'undefined' && source instanceof ImageBitmap) add('MB', (source.width * source.height * 4) / 1e6);
    return upload.apply(this, args);
  };
  wrap(ImageBitmap.prototype, 'close');
  const NativeBlob = window.Blob;
  window.Blob = new Proxy(NativeBlob, {
    construct(target, args) {
      const start = performance.now();
      try { return new target(...args); } finally { measure('Blob', start); }
    },
  });
  const decode = window.createImageBitmap;
  window.createImageBitmap = function (...args) {
    const asked = performance.now();
    const promise = decode.apply(this, args);
    measure('createImageBitmap', asked);
    return promise.then((bitmap) => {
      if (window.__tracing) performance.measure('lg:decoded', { start: asked, end: performance.now() });
      add('decoded', 0);
      return bitmap;
    });
  };
}

// Per browser frame, from the page's own sums: the interval to the next frame, the game's callback,
// what ran in it and before it.
function pageFrames(frames) {
  const byTime = [];
  for (const f of frames) {
    const last = byTime[byTime.length - 1];
    if (last && last.t === f.t) { last.callback += f.end - f.start; continue; }
    byTime.push({ t: f.t, callback: f.end - f.start, between: f.between, during: f.during, phases: f.phases });
  }
  return byTime.slice(0, -1).map((f, i) => ({ ...f, ms: byTime[i + 1].t - f.t }));
}
const sumsText = (sums) => Object.entries(sums).map(([n, s]) => `${n} ${s.n}x ${s.ms.toFixed(1)}`).join(', ');
// The engine's phases of a frame over 0.1 ms, and its game steps when not one.
const phasesText = (p) => (!p ? '' : ' [' + Object.entries(p).filter(([n, v]) => n !== 'steps' && v >= 0.1)
  .map(([n, v]) => `${n} ${v.toFixed(1)}`).join(', ') + (p.steps === 1 ? '' : `; ${p.steps} steps`) + ']');

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
});
const server = await pacedServer(dist, {});

async function tap(page, name) {
  const d = await page.evaluate(() => window.lagunella.dump());
  const [x, y, w, h] = findNode(d.scene, name).box;
  await page.touchscreen.tap(x + w / 2, viewport.height - (y + h / 2));
  await page.waitForTimeout(100);
}
async function screen(page, name, polling = 'raf') {
  await page.waitForFunction((wanted) => {
    const d = window.lagunella && window.lagunella.dump && window.lagunella.dump();
    return d && d.screen === wanted && !d.fading;
  }, name, { timeout: 30000, polling });
}

// gpu.angle: the GPU process's WebGL work as ANGLE does it; its ContextVk::finishImpl, inside the
// compositor's read-back of the canvas, is the rasterizer (SwiftShader) drawing the frame.
const categories = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8', 'v8.execute', 'gpu',
  'gpu.angle', 'blink.user_timing', 'toplevel', 'disabled-by-default-devtools.timeline.frame'];

const isTask = (e) => e.name === 'ThreadControllerImpl::RunTask' || e.name === 'RunTask';
const ms = (us) => (us / 1000).toFixed(1);

// `frames` are the page's frame callbacks ({ t, start, end } in performance.now() milliseconds);
// `sync` is a performance.now() that the page also marked as "lg:sync" in the trace.
function analyse(trace, frames, sync) {
  const events = trace.traceEvents || trace;
  const threads = new Map();  // "pid:tid" -> name
  const processes = new Map();
  for (const e of events) {
    if (e.ph === 'M' && e.name === 'thread_name') threads.set(`${e.pid}:${e.tid}`, e.args.name);
    if (e.ph === 'M' && e.name === 'process_name') processes.set(e.pid, e.args.name);
  }
  const thread = (e) => `${e.pid}:${e.tid}`;
  const mark = events.find((e) => e.name === 'lg:sync');
  if (!mark) throw new Error('no lg:sync mark in the trace');
  const mainKey = thread(mark);
  const toTrace = (now) => mark.ts + (now - sync) * 1000;  // page milliseconds to trace microseconds
  const complete = events.filter((e) => e.ph === 'X' && e.dur !== undefined);
  const onMain = complete.filter((e) => thread(e) === mainKey);
  // Top-level tasks: those inside no other task of their thread.
  const topTasks = (list) => {
    const tasks = list.filter(isTask).sort((x, y) => x.ts - y.ts || y.dur - x.dur);
    const kept = [];
    for (const task of tasks) {
      const last = kept[kept.length - 1];
      if (!last || task.ts >= last.ts + last.dur) kept.push(task);
    }
    return kept;
  };
  const mainTasks = topTasks(onMain);
  const gpuKeys = [...threads].filter(([key]) => processes.get(Number(key.split(':')[0])) === 'GPU Process').map(([key]) => key);
  const gpuTasks = new Map(gpuKeys.map((key) => [key, topTasks(complete.filter((e) => thread(e) === key))]));
  const measures = [];  // user-timing measures come as async begin/end pairs
  const open = new Map();
  for (const e of events) {
    if (!String(e.name).startsWith('lg:') || (e.ph !== 'b' && e.ph !== 'e')) continue;
    const key = `${e.name}:${e.id ?? e.id2?.local}`;
    if (e.ph === 'b') open.set(key, e.ts);
    else if (open.has(key)) { measures.push({ name: e.name.slice(3), ts: open.get(key), dur: e.ts - open.get(key) }); open.delete(key); }
  }
  // One interval per browser frame (the frame times, not the callbacks' starts).
  const times = [...new Set(frames.map((f) => f.t))].sort((x, y) => x - y);
  const intervals = times.slice(1).map((t, i) => ({ from: toTrace(times[i]), to: toTrace(t), ms: t - times[i] }));
  const sorted = intervals.map((i) => i.ms).sort((x, y) => x - y);
  const median = sorted[sorted.length >> 1];
  const longest = sorted[sorted.length - 1];
  const lines = [`${intervals.length} intervals, median ${median.toFixed(1)} ms, longest ${longest.toFixed(1)} ms, ` +
    `longest/median ${(longest / median).toFixed(2)}`];
  const raster = complete.filter((e) => e.name === 'ContextVk::finishImpl');
  if (raster.length) {
    const each = raster.map((e) => e.dur / 1000).sort((x, y) => x - y);
    lines.push(`rasterizer finishing a frame (ContextVk::finishImpl, ${each.length}x): median ` +
      `${each[each.length >> 1].toFixed(1)} ms, longest ${each[each.length - 1].toFixed(1)} ms`);
  }
  const ours = {};
  for (const m of measures) (ours[m.name] ||= []).push(m.dur / 1000);
  lines.push('our marks over the switch: ' + Object.entries(ours).map(([n, d]) =>
    `${n} ${d.length}x ${d.reduce((x, y) => x + y, 0).toFixed(1)} ms (longest ${Math.max(...d).toFixed(1)})`).join('; '));
  const inWindow = (e, from, to) => e.ts < to && e.ts + (e.dur || 0) > from;
  const overlap = (list, from, to) => list.reduce((sum, e) => sum + Math.max(0, Math.min(to, e.ts + e.dur) - Math.max(from, e.ts)), 0);
  const describe = (interval, index) => {
    const marks = measures.filter((m) => m.ts >= interval.from && m.ts < interval.to);
    const summary = {};
    for (const m of marks) { const s = (summary[m.name] ||= { n: 0, us: 0 }); s.n++; s.us += m.dur; }
    const readback = onMain.filter((e) => e.name === 'GLES2::ReadPixels' && inWindow(e, interval.from, interval.to));
    const gc = onMain.filter((e) => /GC|Scavenge|MarkCompact|MinorGC|MajorGC/.test(e.name) && !/Observer/.test(e.name) &&
      inWindow(e, interval.from, interval.to));
    const gpu = gpuKeys.map((key) => `${threads.get(key)} ${ms(overlap(gpuTasks.get(key), interval.from, interval.to))}`)
      .filter((s) => !/ 0\.0$/.test(s));
    const rasterized = raster.filter((e) => inWindow(e, interval.from, interval.to));
    return `#${index} ${interval.ms.toFixed(1)} ms (x${(interval.ms / median).toFixed(2)}): main busy ` +
      `${ms(overlap(mainTasks, interval.from, interval.to))}, compositor readback ${ms(readback.reduce((x, e) => x + e.dur, 0))}` +
      (rasterized.length ? ` (rasterizer ${rasterized.map((e) => ms(e.dur)).join(' + ')})` : '') +
      (gc.length ? `, gc ${ms(gc.reduce((x, e) => x + e.dur, 0))}` : '') + '; ' +
      Object.entries(summary).map(([n, s]) => `${n} ${s.n}x ${ms(s.us)}`).join(', ') + `; gpu process ${gpu.join(', ')}`;
  };
  if (all) intervals.forEach((interval, index) => lines.push('  ' + describe(interval, index)));
  for (const interval of [...intervals].sort((x, y) => y.ms - x.ms).slice(0, top)) {
    lines.push(describe(interval, intervals.indexOf(interval)));
    for (const task of mainTasks.filter((e) => inWindow(e, interval.from, interval.to) && e.dur > 1000)) {
      const heaviest = new Map();
      for (const e of onMain) {
        if (e === task || isTask(e) || e.ts < task.ts || e.ts + e.dur > task.ts + task.dur || e.dur < 500) continue;
        heaviest.set(e.name, Math.max(heaviest.get(e.name) || 0, e.dur));
      }
      const parts = [...heaviest].sort((x, y) => y[1] - x[1]).slice(0, 6).map(([n, d]) => `${n} ${ms(d)}`);
      lines.push(`    task at +${ms(task.ts - interval.from)} ms, ${ms(task.dur)} ms: ${parts.join(', ')}`);
    }
    for (const key of gpuKeys) {
      const heaviest = new Map();
      for (const e of complete) {
        if (thread(e) !== key || isTask(e) || !inWindow(e, interval.from, interval.to) || e.dur < 300) continue;
        const s = heaviest.get(e.name) || { n: 0, us: 0 };
        s.n++; s.us += Math.min(interval.to, e.ts + e.dur) - Math.max(interval.from, e.ts);
        heaviest.set(e.name, s);
      }
      if (heaviest.size === 0) continue;
      const parts = [...heaviest].sort((x, y) => y[1].us - x[1].us).slice(0, 8).map(([n, v]) => `${n} ${v.n}x ${ms(v.us)}`);
      lines.push(`    ${threads.get(key)}: ${parts.join(', ')}`);
    }
  }
  return lines;
}

for (let round = 1; round <= rounds; round++) {
  const context = await browser.newContext({ viewport, hasTouch: true, deviceScaleFactor: 1 });
  await context.addInitScript(instrument);
  const page = await context.newPage();
  await page.goto(server.url + '?test');
  await page.waitForFunction(() => window.lagunella && window.lagunella.firstFrameMs > 0, null, { timeout: 60000 });
  await screen(page, 'HelloWorld');
  await page.waitForTimeout(500);
  await tap(page, 'playButton');
  await screen(page, 'Level_Screen');
  await tap(page, 'nameSprites[2]');
  await screen(page, 'Map_View');
  await page.waitForTimeout(500);
  if (chromeTrace) await browser.startTracing(page, { categories });
  const sync = await page.evaluate((tracing) => {
    window.__tracing = tracing;
    window.__timeFiles();
    window.__frames = [];
    const now = performance.now();
    performance.mark('lg:sync');
    return now;
  }, chromeTrace);
  await tap(page, 'spaSpot');
  // A dump of the whole scene in every frame would be part of every frame traced: the page is
  // left alone for longer than the switch takes, then asked five times a second.
  await page.waitForTimeout(1500);
  await screen(page, 'SPA_View', 200);
  await page.waitForTimeout(300);
  const frames = await page.evaluate(() => window.__frames);
  console.log(`round ${round}:`);
  const perFrame = pageFrames(frames);
  const sorted = perFrame.map((f) => f.ms).sort((x, y) => x - y);
  const median = sorted[sorted.length >> 1];
  console.log(`  page: ${perFrame.length} intervals, median ${median.toFixed(1)} ms, longest ${sorted[sorted.length - 1].toFixed(1)} ms, ` +
    `longest/median ${(sorted[sorted.length - 1] / median).toFixed(2)}`);
  const line = (f, i) => `#${i} ${f.ms.toFixed(1)} ms: callback ${f.callback.toFixed(1)}${phasesText(f.phases)} ` +
    `(${sumsText(f.during)}); before it: ${sumsText(f.between)}`;
  if (all) perFrame.forEach((f, i) => console.log('    ' + line(f, i)));
  for (const f of [...perFrame].sort((x, y) => y.ms - x.ms).slice(0, top)) console.log('  ' + line(f, perFrame.indexOf(f)));
  if (chromeTrace) {
    const buffer = await browser.stopTracing();
    if (out) writeFileSync(out.replace(/\.json$/, `-${round}.json`), buffer);
    for (const text of analyse(JSON.parse(buffer.toString()), frames, sync)) console.log('  trace: ' + text);
  }
  await context.close();
}
server.close();
await browser.close();
