// Assembles the web bundle: one folder any static host can serve. It copies the page, the game's
// wasm, script and asset bundle, the icons and the poster, writes bundle.json (the large files'
// names and sizes, for the loader and its progress bar) and the service worker.
//
// The two large files are named by their content (lagunella.<hash>.wasm, .data): the page fetches
// them once and puts them into the cache itself, and a new version downloads only those whose
// content changed. The service worker precaches only the small rest (a versioned shell), so a
// first visit does not download the large files a second time.
//   node web/bundle.mjs BUILD_DIR PACK_DIR OUT_DIR
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const [buildDir, packDir, outDir] = process.argv.slice(2);
if (!buildDir || !packDir || !outDir) {
  console.error('usage: node web/bundle.mjs BUILD_DIR PACK_DIR OUT_DIR');
  process.exit(2);
}
const webDir = dirname(fileURLToPath(import.meta.url));

rmSync(outDir, { recursive: true, force: true });
mkdirSync(outDir, { recursive: true });

const copies = [
  [join(webDir, 'index.html'), 'index.html'],
  [join(webDir, 'style.css'), 'style.css'],
  [join(webDir, 'app.js'), 'app.js'],
  [join(webDir, 'manifest.webmanifest'), 'manifest.webmanifest'],
  [join(buildDir, 'lagunella.js'), 'lagunella.js'],
  [join(packDir, 'icon-192.png'), 'icon-192.png'],
  [join(packDir, 'icon-512.png'), 'icon-512.png'],
  [join(packDir, 'favicon.png'), 'favicon.png'],
  [join(packDir, 'poster.png'), 'poster.png'],
];
for (const [from, to] of copies) copyFileSync(from, join(outDir, to));

const size = (name) => statSync(join(outDir, name)).size;
const shell = readdirSync(outDir).sort();  // everything so far: small files, precached together

const large = {};
for (const [key, from] of [['wasm', join(buildDir, 'lagunella.wasm')], ['data', join(buildDir, 'lagunella.data')]]) {
  const bytes = readFileSync(from);
  const name = `lagunella.${createHash('sha256').update(bytes).digest('hex').slice(0, 16)}.${key}`;
  writeFileSync(join(outDir, name), bytes);
  large[key] = { url: name, bytes: bytes.length };
}
writeFileSync(join(outDir, 'bundle.json'), JSON.stringify(large) + '\n');
shell.push('bundle.json');

// The shell's version is a hash of its files (bundle.json names the large ones), so any change
// makes a new shell cache; the large files live in one cache by their names.
// Each shell file carries the hash of its content, so a new version copies the unchanged ones
// from the old cache instead of downloading them.
const hash = createHash('sha256');
const shellFiles = [];
for (const name of shell) {
  const bytes = readFileSync(join(outDir, name));
  hash.update(name).update(bytes);
  shellFiles.push({ url: name, hash: createHash('sha256').update(bytes).digest('hex').slice(0, 16) });
}
const version = hash.digest('hex').slice(0, 16);
const page = shellFiles.find((f) => f.url === 'index.html');
const worker = readFileSync(join(webDir, 'sw.js'), 'utf8')
  .replace('@VERSION@', version)
  .replace('@SHELL@', JSON.stringify([{ url: './', hash: page.hash }, ...shellFiles]))
  .replace('@LARGE@', JSON.stringify([large.wasm.url, large.data.url]));
writeFileSync(join(outDir, 'sw.js'), worker);
const files = readdirSync(outDir);

const wasmGzip = gzipSync(readFileSync(join(outDir, large.wasm.url)), { level: 9 }).length;
const total = files.reduce((sum, name) => sum + size(name), 0);
console.log(`web bundle: ${outDir} (version ${version}, ${files.length} files, ${total} bytes)`);
console.log(`wasm: ${large.wasm.bytes} bytes, ${wasmGzip} gzipped; assets: ${large.data.bytes} bytes`);
