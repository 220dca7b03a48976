// Assembles the web bundle: one folder any static host can serve. It copies the page, the game's
// wasm and script, the icons and the poster, packs the asset files into their groups (the game's
// table, src/shell/AssetGroups, as lagunella-groups prints it), writes bundle.json (the wasm's and
// each group's file name, bytes and content, for the loader, web/stages.js) and the service worker.
//
// The wasm and the group files are named by their content (lagunella.<hash>.wasm,
// lagunella-<group>.<hash>.data, a group file being its files one after another): the page fetches
// them once and puts them into the cache itself, and a new version downloads only those whose
// content changed. The service worker precaches only the small rest (a versioned shell), so a
// first visit does not download the large files a second time.
//   node web/bundle.mjs BUILD_DIR PACK_DIR OUT_DIR [GROUPS_TOOL]
// GROUPS_TOOL is lagunella-groups (the native release build's by default).
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const [buildDir, packDir, outDir, groupsToolArg] = process.argv.slice(2);
if (!buildDir || !packDir || !outDir) {
  console.error('usage: node web/bundle.mjs BUILD_DIR PACK_DIR OUT_DIR [GROUPS_TOOL]');
  process.exit(2);
}
const webDir = dirname(fileURLToPath(import.meta.url));
const groupsTool = groupsToolArg || join(webDir, '../build/release/tools/groups/lagunella-groups');

// The page's own files from the pack, served as they are (not read by the game).
const pageFiles = ['icon-192.png', 'icon-512.png', 'favicon.png', 'poster.png'];

rmSync(outDir, { recursive: true, force: true });
mkdirSync(outDir, { recursive: true });

const copies = [
  [join(webDir, 'index.html'), 'index.html'],
  [join(webDir, 'style.css'), 'style.css'],
  [join(webDir, 'stages.js'), 'stages.js'],
  [join(webDir, 'app.js'), 'app.js'],
  [join(webDir, 'manifest.webmanifest'), 'manifest.webmanifest'],
  [join(buildDir, 'lagunella.js'), 'lagunella.js'],
  ...pageFiles.map((name) => [join(packDir, name), name]),
];
for (const [from, to] of copies) copyFileSync(from, join(outDir, to));

const size = (name) => statSync(join(outDir, name)).size;
const shell = readdirSync(outDir).sort();  // everything so far: small files, precached together
const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 16);

const wasmBytes = readFileSync(join(buildDir, 'lagunella.wasm'));
const wasm = { url: `lagunella.${hashOf(wasmBytes)}.wasm`, bytes: wasmBytes.length };
writeFileSync(join(outDir, wasm.url), wasmBytes);

const table = JSON.parse(execFileSync(groupsTool, [packDir], { encoding: 'utf8' }));
const strays = table.ungrouped.filter((name) => !pageFiles.includes(name));
if (strays.length > 0) {
  console.error(`web bundle: no asset group for ${strays.join(', ')} (src/shell/AssetGroups.cpp)`);
  process.exit(1);
}
const groups = [];
for (const group of table.groups) {
  if (group.files.length === 0) continue;
  const parts = group.files.map((name) => readFileSync(join(packDir, name)));
  const bytes = Buffer.concat(parts);
  const hash = hashOf(bytes);
  const url = `lagunella-${group.name}.${hash}.data`;
  writeFileSync(join(outDir, url), bytes);
  groups.push({ name: group.name, url, bytes: bytes.length, hash,
                files: group.files.map((name, i) => [name, parts[i].length]) });
}
writeFileSync(join(outDir, 'bundle.json'), JSON.stringify({ wasm, groups }) + '\n');
shell.push('bundle.json');

// The page asks at once for what the first frame needs (the loader's fetches then take the
// preloaded answers), instead of after app.js and bundle.json have arrived one after the other.
const preloads = [
  '<link rel="preload" href="bundle.json" as="fetch" crossorigin>',
  `<link rel="preload" href="${wasm.url}" as="fetch" crossorigin>`,
  ...groups.slice(0, 1).map((g) => `<link rel="preload" href="${g.url}" as="fetch" crossorigin>`),
  '<link rel="preload" href="lagunella.js" as="script">',
];
const html = readFileSync(join(outDir, 'index.html'), 'utf8');
const marker = /<!-- @PRELOADS@[^>]*-->/;
if (!marker.test(html)) {
  console.error('web bundle: index.html has no @PRELOADS@ marker');
  process.exit(1);
}
writeFileSync(join(outDir, 'index.html'), html.replace(marker, preloads.join('\n  ')));

// The shell's version is a hash of its files (bundle.json names the large ones), so any change
// makes a new shell cache; the large files live in one cache by their names.
// Each shell file carries the hash of its content, so a new version copies the unchanged ones
// from the old cache instead of downloading them.
const hash = createHash('sha256');
const shellFiles = [];
for (const name of shell) {
  const bytes = readFileSync(join(outDir, name));
  hash.update(name).update(bytes);
  shellFiles.push({ url: name, hash: hashOf(bytes) });
}
const version = hash.digest('hex').slice(0, 16);
const page = shellFiles.find((f) => f.url === 'index.html');
const worker = readFileSync(join(webDir, 'sw.js'), 'utf8')
  .replace('@VERSION@', version)
  .replace('@SHELL@', JSON.stringify([{ url: './', hash: page.hash }, ...shellFiles]))
  .replace('@LARGE@', JSON.stringify([wasm.url, ...groups.map((g) => g.url)]));
writeFileSync(join(outDir, 'sw.js'), worker);
const files = readdirSync(outDir);

const gzipped = (name) => gzipSync(readFileSync(join(outDir, name)), { level: 9 }).length;
const total = files.reduce((sum, name) => sum + size(name), 0);
const assets = groups.reduce((sum, g) => sum + g.bytes, 0);
console.log(`web bundle: ${outDir} (version ${version}, ${files.length} files, ${total} bytes)`);
console.log(`wasm: ${wasm.bytes} bytes, ${gzipped(wasm.url)} gzipped; lagunella.js: ${size('lagunella.js')} bytes, ` +
            `${gzipped('lagunella.js')} gzipped; assets: ${assets} bytes in ${groups.length} groups`);
console.log('groups: ' + groups.map((g) => `${g.name} ${g.bytes}`).join(', '));
