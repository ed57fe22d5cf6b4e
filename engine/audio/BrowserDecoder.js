// The page's side of BrowserDecoder.cpp: the browser decodes off the page's thread and answers
// in a later turn. Linked with --js-library in every emscripten build.
mergeInto(LibraryManager.library, {
  // Decodes the file's bytes to 16-bit samples in room the game makes (_rr_sound_room) and
  // answers _rr_sound_decoded with the outcome (BrowserDecoder.cpp's Outcome). An offline
  // context at the file's own rate decodes without the resampling a playing context would do,
  // and needs no touch first.
  rr_sound_decode: function (id, bytes, size, channels, rate) {
    var done = function (outcome) {
      _rr_sound_decoded(id, outcome);
    };
    var Context = globalThis.OfflineAudioContext || globalThis.webkitOfflineAudioContext;
    if (!Context) {
      setTimeout(done, 0, 4);
      return;
    }
    var context;
    try {
      context = new Context(channels, 1, rate);
    } catch (error) {
      setTimeout(done, 0, 4);
      return;
    }
    var decoded = function (buffer) {
      if (buffer.numberOfChannels !== channels) return done(2);
      var room = _rr_sound_room(id, buffer.length);
      if (!room) return done(3);
      // Read the heap after the call: making room may have grown it.
      var out = HEAP16.subarray(room >> 1, (room >> 1) + buffer.length * channels);
      for (var c = 0; c < channels; ++c) {
        var data = buffer.getChannelData(c);
        for (var i = 0; i < data.length; ++i) {
          var s = Math.max(-1, Math.min(1, data[i]));
          out[i * channels + c] = Math.round(s * 32767);
        }
      }
      return done(0);
    };
    var copy = HEAPU8.slice(bytes, bytes + size).buffer;
    var promise = context.decodeAudioData(copy, decoded, function () {
      done(1);
    });
    // The callbacks answer; the promise's own rejection would be reported as unhandled.
    if (promise && promise.catch) promise.catch(function () {});
  },
});
