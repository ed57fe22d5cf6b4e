// The page's side of GameState.cpp: the game's state, read-only, for the browser test and the
// figures. Linked with --js-library.
mergeInto(LibraryManager.library, {
  rr_expose_game_state: function () {
    Module['gameState'] = function () {
      return JSON.parse(UTF8ToString(_rr_game_state()));
    };
    // Where the object of that name shows, in the game's screen pixels ({} for none).
    Module['screenPoint'] = function (name) {
      var bytes = new TextEncoder().encode(name).subarray(0, 127);
      var at = _rr_point_name();
      HEAPU8.set(bytes, at);
      HEAPU8[at + bytes.length] = 0;
      return JSON.parse(UTF8ToString(_rr_screen_point()));
    };
    // The session so far as a replay file's bytes, for the native replay tool.
    Module['saveReplay'] = function () {
      var at = _rr_replay();
      return HEAPU8.slice(at, at + _rr_replay_size());
    };
  },

  // The browser saves a file the game hands out as a download.
  rr_offer_download: function (name, bytes, size) {
    var blob = new Blob([HEAPU8.slice(bytes, bytes + size)], { type: 'application/octet-stream' });
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () {
      URL.revokeObjectURL(link.href);
    }, 10000);
  },
});
