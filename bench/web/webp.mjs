// WebP lossless against the web pack's optimised PNGs, measured (figures printed, nothing
// asserted): bytes, whether every picture decodes to the same pixels (cwebp -lossless -exact keeps
// the colour under transparent pixels too; dwebp's output compared with the PNG's, RGBA for RGBA),
// and the browser's decode time (createImageBitmap on each file's bytes, unpremultiplied, as a
// picture loader would, in headless Chromium), PNG and WebP taking turns, several rounds.
//   node bench/web/webp.mjs PACK_DIR [ROUNDS]      (scripts/web webp builds the pack first)
import { execFile } from 'node:child_process';
import { createRequire } from 'node:module';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { cpus, tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(join(here, '../../tests/web/package.json'));
const { chromium } = require('playwright-core');
const { PNG } = require('pngjs');
const run = promisify(execFile);

const pack = resolve(process.argv[2] || '');
const rounds = Number(process.argv[3] || 5);
if (!process.argv[2]) {
  console.error('usage: node bench/web/webp.mjs PACK_DIR [ROUNDS]');
  process.exit(2);
}
const names = readdirSync(pack).filter((n) => n.endsWith('.png')).sort();
const work = mkdtempSync(join(tmpdir(), 'lagunella-webp-'));

// Each picture as WebP lossless at the encoder's strongest setting, a few at a time.
async function eachAtOnce(items, limit, job) {
  let next = 0;
  await Promise.all(Array.from({ length: limit }, async () => {
    while (next < items.length) await job(items[next++]);
  }));
}
const started = Date.now();
await eachAtOnce(names, Math.max(1, Math.min(6, cpus().length - 1)), async (name) => {
  const base = join(work, name.slice(0, -4));
  await run('cwebp', ['-quiet', '-lossless', '-exact', '-z', '9', join(pack, name), '-o', base + '.webp']);
  await run('dwebp', ['-quiet', base + '.webp', '-o', base + '.back.png']);
});
const encodeSeconds = (Date.now() - started) / 1000;

let pngBytes = 0;
let webpBytes = 0;
const differing = [];
for (const name of names) {
  const png = readFileSync(join(pack, name));
  const webp = readFileSync(join(work, name.slice(0, -4) + '.webp'));
  pngBytes += png.length;
  webpBytes += webp.length;
  const a = PNG.sync.read(png);
  const b = PNG.sync.read(readFileSync(join(work, name.slice(0, -4) + '.back.png')));
  if (a.width !== b.width || a.height !== b.height || !a.data.equals(b.data)) differing.push(name);
}

// The browser's decode: every file fetched once into memory, then decoded round after round.
const server = createServer((request, response) => {
  const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname).slice(1);
  if (path === '') {
    response.writeHead(200, { 'Content-Type': 'text/html' }).end('<!doctype html><title>decode</title>');
    return;
  }
  const file = path.startsWith('png/') ? join(pack, path.slice(4)) : path.startsWith('webp/') ? join(work, path.slice(5)) : null;
  let body = null;
  try {
    body = file && readFileSync(file);
  } catch {
    body = null;
  }
  if (!body) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'Content-Type': path.endsWith('.png') ? 'image/png' : 'image/webp' }).end(body);
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--disable-gpu', '--no-first-run', '--disable-background-networking'],
});
const page = await browser.newPage();
await page.goto(`http://127.0.0.1:${server.address().port}/`);
const times = await page.evaluate(async ({ names, rounds }) => {
  const load = async (folder, ext) => Promise.all(names.map(async (n) =>
    new Blob([await (await fetch(folder + '/' + n.slice(0, -4) + ext)).arrayBuffer()], { type: ext === '.png' ? 'image/png' : 'image/webp' })));
  const files = { png: await load('png', '.png'), webp: await load('webp', '.webp') };
  const decodeAll = async (blobs) => {
    const t0 = performance.now();
    for (const blob of blobs) {
      const bitmap = await createImageBitmap(blob, { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
      bitmap.close();
    }
    return performance.now() - t0;
  };
  await decodeAll(files.png);  // warm-up of both decoders
  await decodeAll(files.webp);
  const out = { png: [], webp: [] };
  for (let r = 0; r < rounds; r++) {
    out.png.push(await decodeAll(files.png));
    out.webp.push(await decodeAll(files.webp));
  }
  return out;
}, { names: names.map((n) => n), rounds });
await browser.close();
server.close();
rmSync(work, { recursive: true, force: true });

const median = (list) => [...list].sort((x, y) => x - y)[Math.floor(list.length / 2)];
const ms = (list) => list.map((t) => t.toFixed(0)).join(', ');
console.log(`${names.length} pictures of ${pack}`);
console.log(`bytes: PNG (optimised) ${pngBytes}, WebP lossless ${webpBytes} (${((webpBytes / pngBytes) * 100).toFixed(1)}% of the PNGs; ` +
            `encoded in ${encodeSeconds.toFixed(0)} s)`);
console.log(`pixels: ${differing.length === 0 ? 'every picture identical, RGBA for RGBA' : differing.length + ' differ: ' + differing.slice(0, 10).join(', ')}`);
console.log(`Chromium createImageBitmap, all pictures, ${rounds} rounds taking turns: PNG ${ms(times.png)} ms, WebP ${ms(times.webp)} ms`);
console.log(`median: PNG ${median(times.png).toFixed(0)} ms, WebP ${median(times.webp).toFixed(0)} ms ` +
            `(WebP / PNG = ${(median(times.webp) / median(times.png)).toFixed(2)})`);
