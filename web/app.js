// The page around the game: loads the wasm and the asset bundle with a real progress bar, starts
// the module, and hosts what the game asks of the page (the banner slot, the parental gate in
// front of the share and of "Save this picture"). Nothing here loads from another origin.
'use strict';

(function () {
  const canvas = document.getElementById('game');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('loading-fill');
  const note = document.getElementById('loading-note');
  const startedAt = performance.now();
  // The test hook ("index.html?test"): the game then keeps its log, sound and bridge calls and
  // window.lagunella.dump() reads them; a child's page keeps nothing.
  const testHook = new URLSearchParams(location.search).has('test');

  // --- loading ---------------------------------------------------------------------------------

  // The build writes bundle.json: { "wasm": { "url", "bytes" }, "data": { ... } }: the large files
  // are named by their content, and their sizes give the progress even where a server sends no
  // Content-Length.
  async function fetchWithProgress(url, expected, onBytes) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status);
    if (!response.body || !response.body.getReader) {
      const buffer = await response.arrayBuffer();
      onBytes(buffer.byteLength);
      return buffer;
    }
    const reader = response.body.getReader();
    const total = Number(response.headers.get('Content-Length')) || expected;
    const bytes = new Uint8Array(total);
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

  // The service worker does not fetch the large files a second time: the page puts what it
  // fetched into the cache the worker answers from (their names change with their content).
  function keepForOffline(url, buffer, type) {
    if (!('caches' in window)) return;
    caches.open('lagunella-files')
      .then((cache) => cache.match(url).then((hit) => hit || cache.put(url,
        new Response(buffer.slice(0), { headers: { 'Content-Type': type, 'Content-Length': String(buffer.byteLength) } }))))
      .catch((error) => console.warn('offline copy of ' + url + ': ' + error));
  }

  function showProgress(done, total) {
    const percent = total > 0 ? Math.min(100, Math.round((done * 100) / total)) : 0;
    fill.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
    note.textContent = 'Loading… ' + percent + '%';
  }

  async function load() {
    const files = await (await fetch('bundle.json')).json();
    const total = files.wasm.bytes + files.data.bytes;
    let done = 0;
    const count = (n) => { done += n; showProgress(done, total); };
    const [wasm, data] = await Promise.all([
      fetchWithProgress(files.wasm.url, files.wasm.bytes, count),
      fetchWithProgress(files.data.url, files.data.bytes, count),
    ]);
    keepForOffline(files.wasm.url, wasm, 'application/wasm');
    keepForOffline(files.data.url, data, 'application/octet-stream');

    window.Module = {
      canvas,
      wasmBinary: wasm,
      getPreloadedPackage: () => data,
      locateFile: (path) => path,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      lagunellaTest: testHook,
      onRuntimeInitialized: () => {
        if (testHook) {
          window.lagunella.dump = () => JSON.parse(window.Module.ccall('lagunella_dump', 'string', [], []));
        }
        window.lagunella.audio = () => window.Module.lagunellaAudioState();
      },
      onFirstFrame: () => {
        loading.classList.add('done');
        window.lagunella.firstFrameMs = performance.now() - startedAt;
      },
    };
    const script = document.createElement('script');
    script.src = 'lagunella.js';
    document.body.appendChild(script);
  }

  load().catch((error) => {
    note.textContent = 'Could not load the game. Please try again.';
    console.error(error);
  });

  // --- full screen on the first tap, where the browser allows it --------------------------------

  function goFullScreen() {
    const root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: 'hide' }).then(() => {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(() => {});
    }).catch(() => {});
  }
  window.addEventListener('touchend', goFullScreen, { once: true });
  window.addEventListener('click', goFullScreen, { once: true });

  // No scrolling, zooming or context menu on a child's page.
  const stop = (event) => event.preventDefault();
  document.addEventListener('gesturestart', stop);
  document.addEventListener('dblclick', stop);
  document.addEventListener('contextmenu', stop);

  // --- what the game asks of the page ----------------------------------------------------------

  const banner = document.getElementById('banner');
  const gate = document.getElementById('gate');
  const gateForm = document.getElementById('gate-form');
  const gateQuestion = document.getElementById('gate-question');
  const gateAnswer = document.getElementById('gate-answer');
  const gateChoice = document.getElementById('gate-choice');
  let pendingShare = null;
  let expectedAnswer = 0;

  // A grown-up question a young child cannot answer: a two-digit product.
  function askGrownUp() {
    const a = 6 + Math.floor(Math.random() * 4);
    const b = 6 + Math.floor(Math.random() * 4);
    expectedAnswer = a * b;
    gateQuestion.textContent = 'What is ' + a + ' × ' + b + '?';
    gateAnswer.value = '';
    gateForm.hidden = false;
    gateChoice.hidden = true;
    gate.hidden = false;
    gateAnswer.focus();
  }

  function closeGate() {
    gate.hidden = true;
    pendingShare = null;
  }

  // Hands a PNG to the share sheet as a file where the browser can share files, or downloads it.
  async function shareOrDownload(blob, name, data) {
    const file = new File([blob], name, { type: 'image/png' });
    if (navigator.canShare && navigator.canShare({ files: [file] })) {
      await navigator.share(Object.assign({ files: [file] }, data));
      return 'shared';
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    return 'downloaded';
  }

  // "Lagunella 2026-12-25 14-05-09.png": the moment it was saved, in local time.
  function pictureName(now) {
    const two = (n) => String(n).padStart(2, '0');
    return 'Lagunella ' + now.getFullYear() + '-' + two(now.getMonth() + 1) + '-' + two(now.getDate()) + ' ' +
      two(now.getHours()) + '-' + two(now.getMinutes()) + '-' + two(now.getSeconds()) + '.png';
  }

  async function sharePoster(request) {
    const response = await fetch(request.picture);
    const blob = await response.blob();
    const data = { title: request.title, text: request.description || request.title, url: request.link };
    return shareOrDownload(blob, request.picture, data);
  }

  gateForm.addEventListener('submit', (event) => {
    event.preventDefault();
    if (Number(gateAnswer.value) !== expectedAnswer || !pendingShare) {
      gateAnswer.value = '';
      gateAnswer.focus();
      return;
    }
    gateForm.hidden = true;
    gateChoice.hidden = false;
    document.getElementById('gate-save').focus();
  });

  document.getElementById('gate-share').addEventListener('click', () => {
    const request = pendingShare;
    closeGate();
    if (!request) return;
    sharePoster(request).then((how) => { window.lagunella.lastShare = how; })
      .catch((error) => console.warn('share: ' + error));
  });

  // The game draws the photo and hands it back at once, through savePicture below, still inside
  // this click: the share sheet needs the grown-up's tap to be that recent.
  document.getElementById('gate-save').addEventListener('click', () => {
    closeGate();
    const asked = window.Module && window.Module.ccall &&
      window.Module.ccall('lagunella_request', 'number', ['string'], ['savePicture']);
    if (!asked) console.warn('save: the game has no picture to give');
  });

  document.getElementById('gate-cancel').addEventListener('click', closeGate);
  document.getElementById('gate-choice-cancel').addEventListener('click', closeGate);
  gate.addEventListener('touchstart', (event) => event.stopPropagation());

  window.lagunellaHost = {
    showBanner: () => { banner.hidden = false; },
    hideBanner: () => { banner.hidden = true; },
    showFullScreenAd: () => { console.log('full-screen ad: none on the web'); },
    share: (title, link, description, caption, picture) => {
      pendingShare = { title, link, description, caption, picture };
      askGrownUp();
    },
    // The photo the game drew: a whole PNG file (its own copy) of width x height pixels.
    savePicture: (png, width, height) => {
      const name = pictureName(new Date());
      window.lagunella.lastSaveName = name;
      shareOrDownload(new Blob([png], { type: 'image/png' }), name, { title: 'Lagunella' })
        .then((how) => { window.lagunella.lastSave = how; })
        .catch((error) => console.warn('save: ' + error));
    },
  };

  // Filled in by the game once it runs (dump, audio state).
  window.lagunella = window.lagunella || {};

  // --- offline ---------------------------------------------------------------------------------
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('service worker: ' + error));
  }
})();
