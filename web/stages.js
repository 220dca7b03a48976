// The asset files in stages. The build packs the pack's files into content-named groups
// (bundle.json lists each group's file, its bytes and the files in it, in the order a first visit
// fetches them). The first group (the title's files) comes with the wasm before the game starts;
// the others follow one at a time in the background, in the listed order except that a group the
// game asks for (a room tapped before its files arrived) goes next. Each group's files are written
// into the in-memory file system under /assets, and the game is told how far every group has
// come. A group that cannot be fetched, or whose bytes are not the ones named, is logged once by
// its file name and settled without its files (they read as missing: placeholders), so the rest
// of the game goes on. Every group fetched is put into the cache the service worker answers from,
// so a first visit downloads each file once and later visits and updates only what changed.
'use strict';

window.LagunellaStages = (function () {
  // The whole of `url` as an ArrayBuffer, `onBytes(n)` after each piece; `expected` bytes
  // preallocated (a server may send no Content-Length).
  async function fetchWithProgress(url, expected, onBytes) {
    const response = await fetch(url);
    if (!response.ok) throw new Error('HTTP ' + response.status);
    if (!response.body || !response.body.getReader) {
      const buffer = await response.arrayBuffer();
      onBytes(buffer.byteLength);
      return buffer;
    }
    const reader = response.body.getReader();
    const bytes = new Uint8Array(Number(response.headers.get('Content-Length')) || expected);
    let received = 0;
    let chunks = null;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (!chunks && received + value.length <= bytes.length) {
        bytes.set(value, received);
      } else {
        if (!chunks) chunks = [bytes.slice(0, received)];
        chunks.push(value);
      }
      received += value.length;
      onBytes(value.length);
    }
    if (!chunks) return bytes.buffer.slice(0, received);
    const whole = new Uint8Array(received);
    let at = 0;
    for (const chunk of chunks) { whole.set(chunk, at); at += chunk.length; }
    return whole.buffer;
  }

  // The service worker answers from this cache; the names change with the content.
  function keepForOffline(url, buffer, type) {
    if (!('caches' in window)) return;
    caches.open('lagunella-files')
      .then((cache) => cache.match(url).then((hit) => hit || cache.put(url,
        new Response(buffer.slice(0), { headers: { 'Content-Type': type, 'Content-Length': String(buffer.byteLength) } }))))
      .catch((error) => console.warn('offline copy of ' + url + ': ' + error));
  }

  // The first 16 hex digits of the SHA-256 of `buffer`, or null where the browser cannot tell
  // (no crypto.subtle outside a secure context: then the length alone is checked).
  async function hashOf(buffer) {
    if (!window.crypto || !crypto.subtle) return null;
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
    return Array.from(digest.slice(0, 8), (b) => b.toString(16).padStart(2, '0')).join('');
  }

  // bundle: bundle.json's object. Returns the stages: fetchFirst(onBytes), mount(Module) (preRun:
  // the arrived files into the file system), start(Module) (the runtime is up: every group's
  // state to the game), fetchRest(), askFirst(name), file(name), isComing(file), and the counts
  // for tests.
  function create(bundle) {
    const groups = bundle.groups.map((g) => Object.assign({ state: 'waiting', received: 0, buffer: null }, g));
    const byName = new Map(groups.map((g) => [g.name, g]));
    const groupOfFile = new Map();
    for (const g of groups) for (const [file] of g.files) groupOfFile.set(file, g);
    let queue = groups.slice(1);
    let module = null;       // once mounted: files go into its file system
    let running = false;     // once started: progress goes to the game
    let fetching = null;     // the group on its way in the background
    let allSettled = null;   // resolved when every group is in or failed
    const settledOne = [];
    const order = [];        // group names as they settled
    const files = new Map();  // file name -> its node in the file system, once written

    const report = (g) => {
      if (!running) return;
      const progress = g.state === 'in' || g.state === 'failed' ? 1 : Math.min(0.99, g.received / Math.max(1, g.bytes));
      module.ccall('lagunella_group_progress', null, ['string', 'number'], [g.name, progress]);
    };

    const write = (g) => {
      const FS = module.FS;
      try { FS.mkdir('/assets'); } catch (e) { /* there already */ }
      let at = 0;
      for (const [file, size] of g.files) {
        FS.writeFile('/assets/' + file, new Uint8Array(g.buffer, at, size));
        files.set(file, FS.lookupPath('/assets/' + file).node);
        at += size;
      }
      g.buffer = null;  // the file system has its own copy
      g.state = 'in';
    };

    const settle = (g) => {
      order.push(g.name);
      if (module && g.state === 'arrived') write(g);
      report(g);
      for (const done of settledOne.splice(0)) done();
    };

    async function fetchGroup(g, onBytes) {
      g.state = 'fetching';
      try {
        const buffer = await fetchWithProgress(g.url, g.bytes, (n) => {
          g.received += n;
          if (onBytes) onBytes(n);
          report(g);
        });
        if (buffer.byteLength !== g.bytes) throw new Error(buffer.byteLength + ' bytes instead of ' + g.bytes);
        const hash = await hashOf(buffer);
        if (hash !== null && hash !== g.hash) throw new Error('its content is not the one its name promises');
        g.buffer = buffer;
        g.state = 'arrived';
        keepForOffline(g.url, buffer, 'application/octet-stream');
      } catch (error) {
        g.state = 'failed';
        g.buffer = null;
        console.error(g.url + ': ' + error.message + ' (the "' + g.name + '" files are missing)');
      }
      settle(g);
    }

    async function fetchRest() {
      while (queue.length > 0) {
        fetching = queue.shift();
        await fetchGroup(fetching);
        fetching = null;
      }
    }

    return {
      groups,
      // The first group (the title's files); resolves once it is in memory or failed.
      fetchFirst: (onBytes) => fetchGroup(groups[0], onBytes),
      mount(Module) {
        module = Module;
        for (const g of groups) if (g.state === 'arrived') write(g);
      },
      start() {
        running = true;
        for (const g of groups) report(g);
      },
      fetchRest,
      askFirst(name) {
        const g = byName.get(name);
        if (!g || g.state !== 'waiting' || queue[0] === g) return;
        queue = [g, ...queue.filter((other) => other !== g)];
      },
      // The bytes of a file written from a group (a view, not a copy), or null: the game reads
      // its assets here, without a path lookup and a stat, open, read and close of the file
      // system for each (about a third of the tap frame that makes the spa, measured).
      file(name) {
        const node = files.get(name);
        return node && node.contents ? node.contents.subarray(0, node.usedBytes) : null;
      },
      isComing(file) {
        const g = groupOfFile.get(file);
        return !!g && g.state !== 'in' && g.state !== 'failed';
      },
      // Resolves once every group is in or failed (the tests wait for a full visit); before the
      // game mounts the file system, an arrived group counts as in.
      settled() {
        if (!allSettled) {
          allSettled = new Promise((done) => {
            const check = () => {
              const over = (g) => g.state === 'in' || g.state === 'failed' || (!module && g.state === 'arrived');
              if (groups.every(over)) done();
              else settledOne.push(check);
            };
            check();
          });
        }
        return allSettled;
      },
      // For the tests: the groups in the order they settled, and the one on its way.
      order,
      get fetching() { return fetching ? fetching.name : null; },
    };
  }

  return { create, fetchWithProgress, keepForOffline };
})();
