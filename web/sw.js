// Offline play. The small files of the page (its shell) are precached under a versioned cache
// name, each kept under its content hash so that a new version copies the unchanged ones from
// the old cache instead of downloading them; the large files (the wasm and the asset groups),
// named by their content, are put into one lasting cache by the page as it fetches them (so a
// first visit downloads them once), and a new version keeps those whose name it still lists. A
// second visit plays with the network off. The build fills in the lists.
'use strict';

const VERSION = '@VERSION@';
const SHELL = @SHELL@;
const LARGE = @LARGE@;
const SHELL_CACHE = 'lagunella-shell-' + VERSION;
const LARGE_CACHE = 'lagunella-files';

// A shell file as cached: its URL with its content hash as the query (answers ignore the query).
const keyOf = (file) => new URL(file.url, self.location).href.split('?')[0] + '?v=' + file.hash;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(SHELL_CACHE).then((cache) => Promise.all(SHELL.map((file) =>
    caches.match(keyOf(file)).then((kept) => kept || fetch(new URL(file.url, self.location), { cache: 'no-cache' })
      .then((response) => {
        if (!response.ok) throw new Error(file.url + ': ' + response.status);
        return response;
      }))
      .then((response) => cache.put(keyOf(file), response)))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  const wanted = new Set(LARGE.map((name) => new URL(name, self.location).href));
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('lagunella-') && n !== SHELL_CACHE && n !== LARGE_CACHE)
        .map((n) => caches.delete(n))))
      .then(() => caches.open(LARGE_CACHE))
      .then((cache) => cache.keys().then((requests) => Promise.all(requests
        .filter((request) => !wanted.has(new URL(request.url).href.split('?')[0]))
        .map((request) => cache.delete(request)))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const large = LARGE.some((name) => url.pathname.endsWith('/' + name));
  event.respondWith(
    caches.match(request, { ignoreSearch: true }).then((hit) => {
      if (hit) return hit;
      return fetch(request).then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(large ? LARGE_CACHE : SHELL_CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      });
    }));
});
