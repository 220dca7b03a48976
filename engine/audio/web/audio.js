// Web Audio for the engine's web audio backend (linked with --js-library).
//
// The AudioContext is made on the first user gesture (touchend, pointerup or click: a touchstart
// is not yet a gesture) and resumed on the next gesture after any suspension. Until it runs, the
// game is silent: the music remembered is started when the context comes, effects are dropped.
// The engine hands each sound's bytes over once by name (read through its asset seam); the browser
// decodes them once per name, when first played.

mergeInto(LibraryManager.library, {
  $LagunellaAudio: {
    context: null,
    musicGain: null,
    files: {},            // name -> ArrayBuffer (the sound file's bytes)
    buffers: {},          // name -> Promise<AudioBuffer>
    music: { name: null, loop: true, volume: 1.0, paused: false, source: null, startedAt: 0, offset: 0,
             token: 0 },
    effects: {},          // id -> { source, gain }
    nextEffectId: 1,

    armGestures: function () {
      var onGesture = function () { LagunellaAudio.wake(); };
      ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
        window.addEventListener(type, onGesture, true);
      });
    },

    wake: function () {
      var A = LagunellaAudio;
      if (!A.context) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        A.context = new Context();
        A.musicGain = A.context.createGain();
        A.musicGain.gain.value = A.music.volume;
        A.musicGain.connect(A.context.destination);
        A.context.onstatechange = function () {
          if (typeof Module !== 'undefined' && Module.onAudioState) Module.onAudioState(A.context.state);
        };
        if (A.music.name && !A.music.paused) A.startMusic(A.music.offset);
      }
      if (A.context.state !== 'running') A.context.resume().catch(function () {});
    },

    running: function () {
      var A = LagunellaAudio;
      return A.context !== null && A.context.state === 'running';
    },

    decode: function (name) {
      var A = LagunellaAudio;
      if (!A.buffers[name]) {
        var copy = A.files[name];
        if (!copy) {
          console.warn(name + ': cannot read the sound');
          A.buffers[name] = Promise.reject(new Error('no bytes'));
          A.buffers[name].catch(function () {});
          return A.buffers[name];
        }
        // decodeAudioData takes the buffer over; the bytes are not needed again.
        delete A.files[name];
        A.buffers[name] = new Promise(function (resolve, reject) {
          A.context.decodeAudioData(copy, resolve, reject);
        });
        A.buffers[name].catch(function () { console.warn(name + ': the browser cannot decode the sound'); });
      }
      return A.buffers[name];
    },

    stopMusicSource: function () {
      var m = LagunellaAudio.music;
      if (m.source) {
        try { m.source.stop(); } catch (e) {}
        m.source.disconnect();
        m.source = null;
      }
    },

    startMusic: function (offset) {
      var A = LagunellaAudio, m = A.music;
      A.stopMusicSource();
      if (!A.context || !m.name) return;
      var token = ++m.token;
      A.decode(m.name).then(function (buffer) {
        if (token !== m.token || m.paused) return;
        var source = A.context.createBufferSource();
        source.buffer = buffer;
        source.loop = m.loop;
        source.connect(A.musicGain);
        var at = buffer.duration > 0 ? offset % buffer.duration : 0;
        source.start(0, at);
        m.source = source;
        m.startedAt = A.context.currentTime - at;
      }, function () {});
    },
  },

  lagunella_audio_init__deps: ['$LagunellaAudio'],
  lagunella_audio_init: function () {
    LagunellaAudio.armGestures();
    Module.lagunellaAudioState = function () {
      var A = LagunellaAudio;
      return { context: A.context ? A.context.state : 'none', music: A.music.name,
               musicPlaying: A.music.source !== null, paused: A.music.paused, volume: A.music.volume,
               effects: Object.keys(A.effects).length };
    };
  },

  lagunella_audio_load__deps: ['$LagunellaAudio'],
  lagunella_audio_load: function (name, bytes, size) {
    LagunellaAudio.files[UTF8ToString(name)] = HEAPU8.slice(bytes, bytes + size).buffer;
  },

  lagunella_audio_play_music__deps: ['$LagunellaAudio'],
  lagunella_audio_play_music: function (name, loop) {
    var m = LagunellaAudio.music;
    m.name = UTF8ToString(name);
    m.loop = loop !== 0;
    m.paused = false;
    m.offset = 0;
    LagunellaAudio.startMusic(0);
  },

  lagunella_audio_pause_music__deps: ['$LagunellaAudio'],
  lagunella_audio_pause_music: function () {
    var A = LagunellaAudio, m = A.music;
    if (m.paused) return;
    m.paused = true;
    m.token++;
    if (A.context && m.source) m.offset = A.context.currentTime - m.startedAt;
    A.stopMusicSource();
  },

  lagunella_audio_resume_music__deps: ['$LagunellaAudio'],
  lagunella_audio_resume_music: function () {
    var m = LagunellaAudio.music;
    if (!m.paused) return;
    m.paused = false;
    LagunellaAudio.startMusic(m.offset);
  },

  lagunella_audio_set_music_volume__deps: ['$LagunellaAudio'],
  lagunella_audio_set_music_volume: function (volume) {
    var A = LagunellaAudio;
    A.music.volume = volume;
    if (A.musicGain) A.musicGain.gain.value = volume;
  },

  lagunella_audio_play_effect__deps: ['$LagunellaAudio'],
  lagunella_audio_play_effect: function (name, loop, pitch, pan, gain) {
    var A = LagunellaAudio;
    if (!A.running()) return 0;
    var id = A.nextEffectId++;
    var file = UTF8ToString(name);
    A.decode(file).then(function (buffer) {
      if (!A.effects[id]) return;
      var source = A.context.createBufferSource();
      source.buffer = buffer;
      source.loop = loop !== 0;
      source.playbackRate.value = pitch > 0 ? pitch : 1.0;
      var gainNode = A.context.createGain();
      gainNode.gain.value = gain;
      var last = gainNode;
      if (A.context.createStereoPanner) {
        var panner = A.context.createStereoPanner();
        panner.pan.value = Math.max(-1, Math.min(1, pan));
        gainNode.connect(panner);
        last = panner;
      }
      source.connect(gainNode);
      last.connect(A.context.destination);
      source.onended = function () { delete A.effects[id]; };
      source.start();
      A.effects[id].source = source;
    }, function () { delete A.effects[id]; });
    A.effects[id] = { source: null };
    return id;
  },

  lagunella_audio_stop_all_effects__deps: ['$LagunellaAudio'],
  lagunella_audio_stop_all_effects: function () {
    var A = LagunellaAudio;
    Object.keys(A.effects).forEach(function (id) {
      var e = A.effects[id];
      if (e.source) { try { e.source.stop(); } catch (err) {} }
    });
    A.effects = {};
  },
});
