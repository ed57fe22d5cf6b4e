// The page's side of WebPlatform.cpp: what the platform asks of the browser beyond emscripten's
// own calls. Linked with --js-library; the player's folder itself is PageStore.js.
mergeInto(LibraryManager.library, {
  // The marks the page puts on the browser's timeline, for whoever measures or drives the page:
  // the one list of their names, also on the page as Module.marks. sceneDrawn(name) marks the
  // first drawn frame of a scene ("Boot", "Game", ...), counted from the navigation.
  $rrMarks: {
    sceneDrawn: function (scene) {
      return 'scene ' + scene;
    },
  },
  $rrMarks__postset: "Module['marks'] = rrMarks;",

  rr_store_mount: function (folder) {
    Module['rrStore'].start(UTF8ToString(folder));
  },

  rr_store_settled: function () {
    return Module['rrStore'].settled ? 1 : 0;
  },

  rr_store_write_if_changed: function () {
    Module['rrStore'].writeIfChanged(false);
  },

  // What the page has to say about the saved game for the game to show (Module.rrNotice), and
  // a count of its changes.
  rr_notice_version: function () {
    return Module['rrNoticeVersion'] | 0;
  },

  rr_notice_text: function (text, size) {
    stringToUTF8(Module['rrNotice'] || '', text, size);
  },

  // The page's safe-area insets (notches, rounded corners, the home indicator) in CSS pixels,
  // read off a hidden element padded by them: left, bottom, right, top.
  $rrSafeArea: { probe: null },
  rr_safe_insets__deps: ['$rrSafeArea'],
  rr_safe_insets: function (out) {
    var probe = rrSafeArea.probe;
    if (!probe) {
      probe = rrSafeArea.probe = document.createElement('div');
      probe.style.cssText = 'position:fixed;inset:0;visibility:hidden;pointer-events:none;' +
        'padding:env(safe-area-inset-top) env(safe-area-inset-right) ' +
        'env(safe-area-inset-bottom) env(safe-area-inset-left)';
      document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    var sides = [style.paddingLeft, style.paddingBottom, style.paddingRight, style.paddingTop];
    for (var i = 0; i < 4; ++i) HEAPF64[(out >> 3) + i] = parseFloat(sides[i]) || 0;
  },

  // Browsers start a page's sound only from a touch's up-event: each one resumes the sound
  // device's Web Audio contexts (emscripten's OpenAL keeps them) while they are suspended.
  rr_resume_audio: function () {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
      var audio = AL.contexts[id] && AL.contexts[id].audioCtx;
      if (audio && audio.state === 'suspended') audio.resume();
    }
  },

  // A scene's first drawn frame: marked on the timeline, and told to the page, whose cover (its
  // colour and the download's bar) gives way then.
  rr_scene_drawn__deps: ['$rrMarks'],
  rr_scene_drawn: function (name) {
    var scene = UTF8ToString(name);
    if (typeof Module['onSceneDrawn'] === 'function') Module['onSceneDrawn'](scene);
    performance.mark(rrMarks.sceneDrawn(scene));
  },

  // The page's comings and goings, as WebPlatform::PageEvent: hidden 1, shown 2, leaving 3.
  rr_watch_page: function (platform) {
    var notify = function (event) {
      _rr_web_page_event(platform, event);
    };
    // The storage hands the game over to another tab as if the page were hidden: it saves.
    Module['rrPageEvent'] = notify;
    document.addEventListener('visibilitychange', function () {
      notify(document.hidden ? 1 : 2);
    });
    window.addEventListener('pagehide', function () {
      notify(3);
    });
    window.addEventListener('beforeunload', function () {
      notify(3);
    });
  },
});
