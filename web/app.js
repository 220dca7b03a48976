// The page around the game: loads the wasm and the title's asset files with a real progress bar
// (the other files follow in stages, web/stages.js), starts the module, and hosts what the game asks of the page (the banner slot, the parental gate in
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

  // The build writes bundle.json: the wasm ({ url, bytes }) and the asset groups (web/stages.js),
  // all named by their content. The game starts once the wasm and the first group (the title's
  // files) are there; the bar counts those, and the other groups follow in the background.
  function showProgress(done, total) {
    const percent = total > 0 ? Math.min(100, Math.round((done * 100) / total)) : 0;
    fill.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
    note.textContent = 'Loading… ' + percent + '%';
  }

  async function load() {
    const bundle = await (await fetch('bundle.json')).json();
    const stages = window.LagunellaStages.create(bundle);
    window.lagunella.stages = stages;
    const total = bundle.wasm.bytes + (bundle.groups.length > 0 ? bundle.groups[0].bytes : 0);
    let done = 0;
    const count = (n) => { done += n; showProgress(done, total); };
    const wasm = window.LagunellaStages.fetchWithProgress(bundle.wasm.url, bundle.wasm.bytes, count);
    const first = bundle.groups.length > 0 ? stages.fetchFirst(count) : Promise.resolve();
    wasm.then((bytes) => window.LagunellaStages.keepForOffline(bundle.wasm.url, bytes, 'application/wasm'))
      .catch(() => {});
    let scriptLoaded;
    const script = new Promise((resolve) => { scriptLoaded = resolve; });
    // The rest waits for what the first frame needs, so as not to share the link with it.
    Promise.all([wasm, first, script]).then(() => stages.fetchRest()).catch(() => {});

    window.Module = {
      canvas,
      locateFile: (path) => path,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      lagunellaTest: testHook,
      lagunellaStages: stages,
      // The wasm is fetched beside the script and the title's files, not after them.
      instantiateWasm: (imports, receive) => {
        wasm.then((bytes) => WebAssembly.instantiate(bytes, imports))
          .then((result) => receive(result.instance, result.module))
          .catch((error) => {
            note.textContent = 'Could not load the game. Please try again.';
            console.error(error);
          });
        return {};
      },
      preRun: [() => {
        const M = window.Module;
        M.addRunDependency('first-group');
        first.then(() => {
          stages.mount(M);
          M.removeRunDependency('first-group');
        });
      }],
      onRuntimeInitialized: () => {
        stages.start();
        if (testHook) {
          window.lagunella.dump = () => JSON.parse(window.Module.ccall('lagunella_dump', 'string', [], []));
        }
        window.lagunella.audio = () => window.Module.lagunellaAudioState();
      },
      onFirstFrame: () => {
        loading.classList.add('done');
        window.lagunella.firstFrameMs = performance.now() - startedAt;
        registerWorker();
      },
    };
    const element = document.createElement('script');
    element.src = 'lagunella.js';
    element.onload = () => scriptLoaded();
    element.onerror = () => scriptLoaded();
    document.body.appendChild(element);
    await wasm;
  }

  // Filled in by the game once it runs (dump, audio state); the stages from the start.
  window.lagunella = window.lagunella || {};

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

  // --- offline ---------------------------------------------------------------------------------
  // Registered once the first frame is drawn: the worker's precache of the page's small files
  // would otherwise share the link with what the first frame needs.
  function registerWorker() {
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('sw.js').catch((error) => console.warn('service worker: ' + error));
    }
  }
})();
