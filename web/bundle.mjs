// Assembles the web bundle: one folder any static host can serve. It copies the page, the game's
// wasm, script and asset bundle, the icons and the poster, writes bundle.json (file sizes for the
// loading bar) and the service worker with a versioned precache of every file.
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
  [join(buildDir, 'lagunella.wasm'), 'lagunella.wasm'],
  [join(buildDir, 'lagunella.data'), 'lagunella.data'],
  [join(packDir, 'icon-192.png'), 'icon-192.png'],
  [join(packDir, 'icon-512.png'), 'icon-512.png'],
  [join(packDir, 'favicon.png'), 'favicon.png'],
  [join(packDir, 'poster.png'), 'poster.png'],
];
for (const [from, to] of copies) copyFileSync(from, join(outDir, to));

const size = (name) => statSync(join(outDir, name)).size;
writeFileSync(join(outDir, 'bundle.json'),
  JSON.stringify({ wasm: size('lagunella.wasm'), data: size('lagunella.data') }) + '\n');

// The version is a hash of everything precached, so any change makes a new cache.
const files = readdirSync(outDir).filter((name) => name !== 'sw.js').sort();
const hash = createHash('sha256');
for (const name of files) hash.update(name).update(readFileSync(join(outDir, name)));
const version = hash.digest('hex').slice(0, 16);
const precache = ['./', ...files];
const worker = readFileSync(join(webDir, 'sw.js'), 'utf8')
  .replace('@VERSION@', version)
  .replace('@FILES@', JSON.stringify(precache));
writeFileSync(join(outDir, 'sw.js'), worker);

const wasmGzip = gzipSync(readFileSync(join(outDir, 'lagunella.wasm')), { level: 9 }).length;
console.log(`web bundle: ${outDir} (version ${version}, ${files.length + 1} files)`);
console.log(`wasm: ${size('lagunella.wasm')} bytes, ${wasmGzip} gzipped; assets: ${size('lagunella.data')} bytes`);
