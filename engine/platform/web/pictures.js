// The browser's own picture decoder for the engine's web picture decoder (linked with
// --js-library). A picture's PNG bytes go to WebCodecs' ImageDecoder, whose frame createImageBitmap
// crops to the part the engine keeps (without ImageDecoder the bytes become a Blob that
// createImageBitmap decodes), off the page's thread, with the pixels exactly as in the file:
// straight alpha, no colour space conversion, no orientation. The bitmap waits here, by the
// engine's id, until the engine uploads it into the bound texture (texImage2D from the bitmap,
// no premultiplying, no flip, no conversion) and discards it, which closes it.

mergeInto(LibraryManager.library, {
  $LagunellaPictures: {
    bitmaps: {},   // id -> ImageBitmap, decoded and not yet discarded
    decoding: {},  // id -> true while createImageBitmap runs
    finished: [],  // { id, ok, width, height, fault } not yet taken by the engine
    frames: [],    // { id, convert, drop }: decoded by ImageDecoder, to become bitmaps when the engine says
    inDecoder: 0,  // decodes the browser's decoder is still working on (ImageDecoder or Blob)
    // ?wasmdecode: the page decodes in wasm as before (for comparing the two).
    wanted: function () {
      return typeof createImageBitmap === 'function' && typeof Blob === 'function' &&
        !new URLSearchParams(location.search).has('wasmdecode');
    },
  },

  lagunella_pictures_available__deps: ['$LagunellaPictures'],
  lagunella_pictures_available: function () {
    return LagunellaPictures.wanted() ? 1 : 0;
  },

  lagunella_pictures_decode__deps: ['$LagunellaPictures'],
  lagunella_pictures_decode: function (id, bytes, size, x, y, width, height) {
    var P = LagunellaPictures;
    var options = { premultiplyAlpha: 'none', colorSpaceConversion: 'none', imageOrientation: 'none' };
    P.decoding[id] = true;
    P.inDecoder++;
    var decoderDone = function () { P.inDecoder--; };
    var decoded;
    if (typeof ImageDecoder === 'function') {
      // WebCodecs takes the bytes as they are (copied); a Blob would cost the page a round trip
      // to the browser's process each (0.4-6 ms measured here, against 0.2 ms).
      var decoder = new ImageDecoder({ data: HEAPU8.slice(bytes, bytes + size), type: 'image/png',
        premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
      decoded = decoder.decode().then(function (result) {
        decoderDone();
        // Made a bitmap (0.2-0.3 ms of the page's thread each) in the engine's frames, within its
        // budget (lagunella_pictures_convert), rather than as each decode ends: 30-40 ended at once.
        var frame = result.image;
        var drop = function () { frame.close(); decoder.close(); };
        return new Promise(function (resolve) {
          P.frames.push({ id: id, drop: drop, convert: function () {
            resolve(createImageBitmap(frame, x, y, width, height, options).finally(drop));
          } });
        });
      }, function (error) { decoderDone(); decoder.close(); throw error; });
    } else {
      var blob = new Blob([HEAPU8.subarray(bytes, bytes + size)], { type: 'image/png' });  // copies
      decoded = createImageBitmap(blob, x, y, width, height, options);
      decoded.then(decoderDone, decoderDone);
    }
    decoded.then(function (bitmap) {
      if (!P.decoding[id]) { bitmap.close(); return; }  // discarded meanwhile
      delete P.decoding[id];
      P.bitmaps[id] = bitmap;
      P.finished.push({ id: id, ok: true, width: bitmap.width, height: bitmap.height, fault: '' });
    }, function (error) {
      if (!P.decoding[id]) return;
      delete P.decoding[id];
      var reason = (error && (error.name || error.message)) || String(error);
      P.finished.push({ id: id, ok: false, width: 0, height: 0, fault: 'the browser cannot decode it (' + reason + ')' });
    });
  },

  // Makes bitmaps of decoded frames, oldest first, for about `milliseconds` (one at least).
  // Returns how many.
  lagunella_pictures_convert__deps: ['$LagunellaPictures'],
  lagunella_pictures_convert: function (milliseconds) {
    var P = LagunellaPictures;
    var start = performance.now();
    var count = 0;
    while (P.frames.length > 0 && (count === 0 || performance.now() - start < milliseconds)) {
      P.frames.shift().convert();
      count++;
    }
    return count;
  },

  // Takes the oldest finished decode: -1 if none, else 1 (decoded) or 0 (failed, fault written).
  lagunella_pictures_take__deps: ['$LagunellaPictures'],
  lagunella_pictures_take: function (id, width, height, fault, faultBytes) {
    var done = LagunellaPictures.finished.shift();
    if (!done) return -1;
    HEAPF64[id >> 3] = done.id;
    HEAP32[width >> 2] = done.width;
    HEAP32[height >> 2] = done.height;
    stringToUTF8(done.fault, fault, faultBytes);
    return done.ok ? 1 : 0;
  },

  // 1 uploaded, 0 nothing to upload, -1 the context is lost.
  lagunella_pictures_upload__deps: ['$LagunellaPictures', '$GL'],
  lagunella_pictures_upload: function (id) {
    var bitmap = LagunellaPictures.bitmaps[id];
    var gl = GL.currentContext && GL.currentContext.GLctx;
    if (gl && gl.isContextLost()) return -1;  // its loss may not have been announced yet
    if (!bitmap || !gl) return 0;
    gl.pixelStorei(0x9243 /* UNPACK_COLORSPACE_CONVERSION_WEBGL */, 0 /* NONE */);
    gl.pixelStorei(0x9241 /* UNPACK_PREMULTIPLY_ALPHA_WEBGL */, false);
    gl.pixelStorei(0x9240 /* UNPACK_FLIP_Y_WEBGL */, false);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
    return gl.isContextLost() ? -1 : 1;
  },

  lagunella_pictures_discard__deps: ['$LagunellaPictures'],
  lagunella_pictures_discard: function (id) {
    var P = LagunellaPictures;
    delete P.decoding[id];
    P.frames = P.frames.filter(function (waiting) {
      if (waiting.id === id) waiting.drop();
      return waiting.id !== id;
    });
    var bitmap = P.bitmaps[id];
    if (bitmap) { bitmap.close(); delete P.bitmaps[id]; }
    P.finished = P.finished.filter(function (done) { return done.id !== id; });
  },

  // Decodes the browser's decoder is still working on.
  lagunella_pictures_in_decoder__deps: ['$LagunellaPictures'],
  lagunella_pictures_in_decoder: function () {
    return LagunellaPictures.inDecoder;
  },

  // For the browser test: bitmaps held and decodes running.
  lagunella_pictures_held__deps: ['$LagunellaPictures'],
  lagunella_pictures_held: function () {
    return Object.keys(LagunellaPictures.bitmaps).length + Object.keys(LagunellaPictures.decoding).length;
  },
});
