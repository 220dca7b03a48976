// A static server for the web bundle that behaves like a slow link: every request waits a fixed
// latency before its first byte, and all responses share one byte budget a second (Chromium's own
// network emulation does not slow loads from a loopback server). It counts the bytes it sends, so
// a benchmark can tell what a visit downloaded. Like web/serve.mjs it sends "Cache-Control:
// no-cache" and no validators, the case where a careless page downloads a file twice.
// It sends every file as it is unless asked to gzip, as a real static host usually does, the wasm,
// scripts, styles, JSON and the page ({ gzip: true }, for a browser that accepts it; the asset
// groups, pictures and sounds, are sent as they are either way). A path can be held: its answer waits
// until released, so a test can keep one file on its way for as long as it likes.
//   const server = await pacedServer(dir, { bitsPerSecond: 1.6e6, latencyMs: 150 });
//   server.bytesSent; server.requests (paths, in order); server.setRoot(dir); server.close()
//   server.hold(path); server.release(path)
import { readFileSync, existsSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { gzipSync } from 'node:zlib';
import { extname, join, normalize, resolve, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webp': 'image/webp',
};

const compressible = new Set(['.html', '.js', '.css', '.json', '.webmanifest', '.wasm']);

export function pacedServer(root, { bitsPerSecond = 0, latencyMs = 0, gzip = false } = {}) {
  let base = resolve(root);
  const bytesPerTick = bitsPerSecond > 0 ? Math.max(1, Math.round(bitsPerSecond / 8 / 100)) : Infinity;
  const sending = [];  // { response, body, at }
  const stats = { bytesSent: 0, requests: [] };
  const held = new Map();  // path -> answers waiting for its release

  // Every 10 ms the budget of that tick is shared out among the responses in flight, in turn.
  const tick = setInterval(() => {
    let budget = bytesPerTick;
    while (budget > 0 && sending.length > 0) {
      const share = Math.max(1, Math.floor(budget / sending.length));
      for (let i = 0; i < sending.length && budget > 0;) {
        const s = sending[i];
        const n = Math.min(share, budget, s.body.length - s.at);
        s.response.write(s.body.subarray(s.at, s.at + n));
        s.at += n;
        budget -= n;
        stats.bytesSent += n;
        if (s.at >= s.body.length) {
          s.response.end();
          sending.splice(i, 1);
        } else {
          i++;
        }
      }
      if (!Number.isFinite(budget)) break;
    }
  }, 10);

  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    let file = normalize(join(base, path));
    if (file !== base && !file.startsWith(base + sep)) {
      response.writeHead(403).end();
      return;
    }
    if (existsSync(file) && statSync(file).isDirectory()) file = join(file, 'index.html');
    stats.requests.push(path);
    const answer = () => setTimeout(() => {
      if (!existsSync(file)) {
        response.writeHead(404).end();
        return;
      }
      let body = readFileSync(file);
      const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
      if (gzip && compressible.has(extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        body = gzipSync(body, { level: 9 });
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      if (!Number.isFinite(bytesPerTick)) {
        stats.bytesSent += body.length;
        response.end(body);
        return;
      }
      sending.push({ response, body, at: 0 });
      request.on('close', () => {
        const i = sending.findIndex((s) => s.response === response);
        if (i >= 0) sending.splice(i, 1);
      });
    }, latencyMs);
    if (held.has(path)) held.get(path).push(answer);
    else answer();
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => {
    done({
      url: `http://127.0.0.1:${server.address().port}/`,
      get bytesSent() { return stats.bytesSent; },
      get requests() { return stats.requests; },
      reset() { stats.bytesSent = 0; stats.requests = []; },
      setRoot(dir) { base = resolve(dir); },
      hold(path) { if (!held.has(path)) held.set(path, []); },
      release(path) {
        const waiting = held.get(path) || [];
        held.delete(path);
        for (const answer of waiting) answer();
      },
      close() { clearInterval(tick); server.closeAllConnections?.(); server.close(); },
    });
  }));
}
