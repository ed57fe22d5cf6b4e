// The player's folder in the browser's storage. The folder lives in memory (the module's file
// system) and is copied to and from an IndexedDB database named after it, one entry per file,
// in the shape emscripten's IDBFS gives them (so a visit of an older build finds its files).
//
// - One tab writes. Tabs of the game agree on one writer through the Web Locks API, or through
//   a BroadcastChannel where there are no locks (a page that is not secure); a browser with
//   neither has nothing to agree with, and the tab writes. Any other tab is told that the game is
//   open elsewhere: it never starts (the player's record is read only by the writer), and a tab
//   that stops being the writer stops drawing and saving. Taking over asks the writer to save and
//   let go, then reloads, so that the record is read afresh.
// - The folder is read back once, before the game's first frame. An entry that is not one of
//   the folder's files is kept aside as a file of its own, and saving goes on.
// - Whenever the folder has changed, it is written out whole, in one transaction, sent before
//   the caller returns: a save made as the page goes away must reach the storage before the page
//   is gone. A write that fails is tried again with the next change and on a timer; a connection
//   the browser closed (site data cleared, a full disk) is opened again first.
// - A folder that cannot be read at start leaves the game playing in memory and never written
//   out: the storage is tried again on a timer, and once it answers the page offers to reload.
//
// The page is told of each change through Module.onStorage(kind, detail) (see the kinds in
// `tell`); the log gets a line for each problem.
Module['rrStore'] = (function () {
  var STORE = 'FILE_DATA';
  var VERSION = 21;
  var LOCK = 'runway-rope-save';
  var RETRY_MS = 5000;
  var TAKE_OVER = 'rrTakeOver';

  var store = {
    path: '',
    // The game may start (the folder is read back, or cannot be).
    settled: false,
    writer: false,
    // Why the folder could not be read at start ("full", "private", "blocked", "failed"):
    // then nothing is ever written.
    startFailed: '',
    // Transactions not yet over.
    busy: 0,
    // What the last problem was, for the page and the test: "" while saving works.
    state: '',
    db: null,
    opening: false,
    // The folder's stamps as the database holds them (null: not known), and as last tried and
    // failed.
    writtenKey: null,
    failedKey: null,
    retryTimer: 0,
    onIdle: null,
    release: null,
    id: Math.random().toString(36).slice(2),
  };
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(LOCK) : null;
  var locks = typeof navigator !== 'undefined' && navigator.locks ? navigator.locks : null;

  // kind: "saved" (saving works again), "full" or "failed" (a save was not kept), "start-full",
  // "start-private", "start-blocked", "start-failed" (no storage this visit), "back" (the
  // storage answers again: reload to play the stored game), "damaged" (entries kept aside),
  // "elsewhere" (another tab writes).
  function tell(kind, detail) {
    store.state = kind;
    if (typeof Module['onStorage'] === 'function') Module['onStorage'](kind, detail || '');
  }

  // What kind of trouble an error from the storage is.
  function kindOf(error) {
    var name = (error && error.name) || '';
    var text = String((error && error.message) || error);
    if (name === 'QuotaExceededError' || /space|quota|\bfull\b/i.test(text)) return 'full';
    if (name === 'SecurityError') return 'blocked';
    if (name === 'InvalidStateError' && !store.settled) return 'private';
    if (name === 'UnknownError') return 'full';
    return 'failed';
  }

  // The folder's files (the game keeps no folders in it), each with what changes when it is
  // written.
  function stampsOf(dir) {
    var stamps = {};
    FS.readdir(dir).forEach(function (name) {
      var path = dir + '/' + name;
      var stat = FS.stat(path);
      if (FS.isFile(stat.mode)) stamps[path] = stat.ino + ':' + stat.size + ':' + stat.mtime.getTime();
    });
    return stamps;
  }

  function keyOf(stamps) {
    return JSON.stringify(Object.keys(stamps).sort().map(function (path) { return [path, stamps[path]]; }));
  }

  function open() {
    return new Promise(function (done, fail) {
      var request = indexedDB.open(store.path, VERSION);
      request.onupgradeneeded = function () {
        var db = request.result;
        var files = db.objectStoreNames.contains(STORE)
          ? request.transaction.objectStore(STORE)
          : db.createObjectStore(STORE);
        if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = function () { done(request.result); };
      request.onerror = function (event) {
        if (event && event.preventDefault) event.preventDefault();
        fail(request.error);
      };
      request.onblocked = function () { fail(new DOMException('The storage is held by another page', 'InvalidStateError')); };
    });
  }

  // The connection to write through. A connection the browser closes (site data cleared) or
  // that another page asks to let go is dropped; what the database holds is then not known.
  function adopt(db) {
    db.onclose = function () {
      if (store.db === db) store.db = null;
      store.writtenKey = null;
      console.warn('The browser closed the saved game\'s storage: it is opened again to save');
      retrySoon(0);
    };
    db.onversionchange = function () {
      db.close();
      if (store.db === db) store.db = null;
      store.writtenKey = null;
      retrySoon(0);
    };
    store.db = db;
  }

  function readAll(db) {
    return new Promise(function (done, fail) {
      var found = [];
      var transaction = db.transaction([STORE], 'readonly');
      var request = transaction.objectStore(STORE).openCursor();
      request.onsuccess = function () {
        var cursor = request.result;
        if (!cursor) return;
        found.push([cursor.key, cursor.value]);
        cursor.continue();
      };
      transaction.oncomplete = function () { done(found); };
      transaction.onabort = function () { fail(transaction.error || request.error); };
    });
  }

  // "damaged-20261101-153000", as the game names a damaged save it keeps.
  function damagedSuffix() {
    var now = new Date();
    var two = function (n) { return (n < 10 ? '0' : '') + n; };
    return 'damaged-' + now.getUTCFullYear() + two(now.getUTCMonth() + 1) + two(now.getUTCDate()) + '-' +
      two(now.getUTCHours()) + two(now.getUTCMinutes()) + two(now.getUTCSeconds());
  }

  function exists(path) {
    try {
      FS.stat(path);
      return true;
    } catch (error) {
      return false;
    }
  }

  // The folder's files: only files directly in it. Anything else found in the database (a
  // folder, an entry without contents, a name outside the folder) is kept as a file beside
  // them, named after it, with whatever bytes it had.
  function restore(found) {
    var aside = [];
    var suffix = damagedSuffix();
    found.forEach(function (pair) {
      var key = pair[0];
      var value = pair[1];
      var name = typeof key === 'string' && key.indexOf(store.path + '/') === 0 ? key.slice(store.path.length + 1) : '';
      var good = name && name.indexOf('/') < 0 && name !== '.' && name !== '..' && value && typeof value === 'object' &&
        typeof value.mode === 'number' && FS.isFile(value.mode) && ArrayBuffer.isView(value.contents);
      if (good) {
        var bytes = new Uint8Array(value.contents.buffer, value.contents.byteOffset, value.contents.byteLength);
        var path = store.path + '/' + name;
        FS.writeFile(path, bytes);
        var time = value.timestamp instanceof Date ? value.timestamp.getTime() : Date.now();
        FS.utime(path, time, time);
        return;
      }
      var base = (name || String(key).replace(/^\/+/, '') || 'entry').replace(/\//g, '-') + '.' + suffix;
      var target = store.path + '/' + base;
      for (var n = 2; exists(target); ++n) target = store.path + '/' + base + '-' + n;
      var kept = value && ArrayBuffer.isView(value.contents)
        ? new Uint8Array(value.contents.buffer, value.contents.byteOffset, value.contents.byteLength)
        : JSON.stringify(value === undefined ? null : value);
      FS.writeFile(target, kept);
      aside.push(String(key) + ' as ' + target);
    });
    return aside;
  }

  function becomeWriter() {
    if (store.writer) return;
    store.writer = true;
    var start = function () {
      open().then(function (db) {
        adopt(db);
        return readAll(db);
      }).then(function (found) {
        var aside = restore(found);
        if (aside.length) {
          console.warn('The saved game in this browser had damaged entries: kept ' + aside.join(', ') +
            ', and saving goes on');
          tell('damaged', aside.join(', '));
        } else {
          store.writtenKey = keyOf(stampsOf(store.path));
        }
        store.settled = true;
      }).catch(refused);
    };
    try {
      start();
    } catch (error) {
      // Merely looking at indexedDB throws where site data is blocked.
      refused(error);
    }
  }

  // The folder cannot be read: the game plays in memory, and the storage is tried again until
  // it answers.
  function refused(error) {
    if (store.db) store.db.close();
    store.db = null;
    var kind = kindOf(error);
    store.startFailed = kind;
    store.settled = true;
    console.warn('This browser keeps no saved game for this page now (' + kind + '), so this visit is not saved: ' + error);
    tell('start-' + kind, String(error));
    var probe = function () {
      try {
        open().then(function (db) {
          db.close();
          console.warn('The saved game\'s storage answers again: reload the page to play the saved game');
          tell('back');
        }, function () { setTimeout(probe, RETRY_MS); });
      } catch (ignored) {
        setTimeout(probe, RETRY_MS);
      }
    };
    setTimeout(probe, RETRY_MS);
  }

  function retrySoon(ms) {
    if (store.retryTimer) return;
    store.retryTimer = setTimeout(function () {
      store.retryTimer = 0;
      store.writeIfChanged(true);
    }, ms);
  }

  function failed(key, error) {
    store.failedKey = key;
    var closing = error && error.name === 'InvalidStateError';
    if (closing || (error && error.name === 'UnknownError')) {
      // The browser gives up a connection after some failures: a new one is opened to retry.
      if (store.db) store.db.close();
      store.db = null;
    }
    var first = store.state !== 'full' && store.state !== 'failed';
    var kind = closing ? (first ? 'failed' : store.state) : kindOf(error);
    if (store.state !== kind) {
      console.warn('The game could not be saved in this browser (' + kind + '): ' + error + '; it is tried again');
      tell(kind, String(error));
    }
    // A connection closed under a working save is opened again at once; any other failure
    // waits for the timer or the next change.
    retrySoon(closing && first ? 0 : RETRY_MS);
  }

  // Calls onIdle once nothing is on its way, or the storage holds the folder as it is (a
  // transaction the browser never finishes, on a disk that was full, holds nothing up).
  function idle() {
    if (!store.onIdle || (store.busy && keyOf(stampsOf(store.path)) !== store.writtenKey)) return;
    var then = store.onIdle;
    store.onIdle = null;
    then();
  }

  // Writes the folder out if the database does not hold it. force: also when that very folder
  // failed to be written last time (the retries).
  store.writeIfChanged = function (force) {
    if (!store.writer || !store.settled || store.startFailed) return;
    var key = keyOf(stampsOf(store.path));
    if (key === store.writtenKey) return;
    if (key === store.failedKey && !force) return;
    if (!store.db) {
      store.failedKey = key;
      if (store.opening) return;
      store.opening = true;
      open().then(function (db) {
        store.opening = false;
        adopt(db);
        store.writeIfChanged(true);
      }, function (error) {
        store.opening = false;
        failed(key, error);
      });
      return;
    }
    var transaction = null;
    try {
      transaction = store.db.transaction([STORE], 'readwrite');
      var files = transaction.objectStore(STORE);
      files.clear();
      Object.keys(stampsOf(store.path)).sort().forEach(function (path) {
        var stat = FS.stat(path);
        files.put({ timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path) }, path);
      });
      // Sent now, not when this task ends: the page may be going away.
      if (transaction.commit) transaction.commit();
    } catch (error) {
      try {
        if (transaction) transaction.abort();
      } catch (ignored) {
        // Already over.
      }
      failed(key, error);
      return;
    }
    store.busy++;
    transaction.oncomplete = function () {
      store.busy--;
      store.writtenKey = key;
      if (store.failedKey !== null) {
        store.failedKey = null;
        console.warn('The game is saved in this browser again');
        tell('saved');
      }
      idle();
    };
    transaction.onabort = function () {
      store.busy--;
      failed(key, transaction.error);
      idle();
    };
  };

  // Whether the storage holds the folder as it is now.
  store.saved = function () {
    return store.writer && store.settled && !store.startFailed && keyOf(stampsOf(store.path)) === store.writtenKey;
  };

  // This tab no longer writes: it stops, and says so.
  function lost() {
    var running = store.settled;
    store.writer = false;
    tell('elsewhere');
    if (running && Module['pauseMainLoop']) Module['pauseMainLoop']();
  }

  // Another tab asks to take over: what the game has not saved is saved (as when the page is
  // hidden), written out, and then this tab lets go.
  function handOver() {
    if (!store.writer) return;
    if (store.settled && typeof Module['rrPageEvent'] === 'function') Module['rrPageEvent'](1);
    // Also what the game saved while already hidden and not yet written out.
    store.writeIfChanged(true);
    store.onIdle = function () {
      lost();
      if (store.release) store.release();
      if (channel) channel.postMessage({ type: 'released', id: store.id });
    };
    idle();
  }

  function claim(taking) {
    if (locks) {
      var hold = function (lock) {
        if (!lock) {
          lost();
          return undefined;
        }
        becomeWriter();
        return new Promise(function (release) { store.release = release; });
      };
      locks.request(LOCK, taking ? { steal: true } : { ifAvailable: true }, hold).catch(function () {
        // Taken by another tab's take-over; or no locks for this page (blocked site data): then
        // there is no storage to share either, and the storage itself says why.
        if (store.writer) lost();
        else becomeWriter();
      });
      return;
    }
    if (!channel) {
      becomeWriter();
      return;
    }
    // Without locks: a writer answers a new tab's question at once. A tab frozen in the
    // background cannot answer; it saved when it was hidden, and it stops when it hears a claim.
    if (taking) {
      channel.postMessage({ type: 'claim', id: store.id });
      becomeWriter();
      return;
    }
    store.asking = true;
    channel.postMessage({ type: 'who', id: store.id });
    setTimeout(function () {
      if (!store.asking) return;
      store.asking = false;
      channel.postMessage({ type: 'claim', id: store.id });
      becomeWriter();
    }, 300);
  }

  if (channel) {
    channel.onmessage = function (event) {
      var message = event.data || {};
      if (message.id === store.id) return;
      if (message.type === 'release') handOver();
      else if (message.type === 'who' && store.writer) channel.postMessage({ type: 'mine', id: store.id });
      else if (message.type === 'mine' && store.asking) {
        store.asking = false;
        lost();
      } else if (message.type === 'claim' && store.writer && !locks) lost();
      else if (message.type === 'released' && store.onReleased) store.onReleased();
    };
  }

  // Starts reading the folder back (once this tab is the writer).
  store.start = function (path) {
    store.path = path;
    FS.mkdir(path);
    var taking = false;
    try {
      taking = sessionStorage.getItem(TAKE_OVER) === '1';
      sessionStorage.removeItem(TAKE_OVER);
    } catch (ignored) {
      // No session storage (blocked site data): nothing to take over from either.
    }
    claim(taking);
  };

  // Makes this tab the writer: the one that writes is asked to save and let go (a tab that
  // cannot answer, frozen in the background, saved when it was hidden, and is made to let go),
  // then this page reloads and reads the record afresh.
  store.takeOver = function () {
    var gone = false;
    var reload = function () {
      if (gone) return;
      gone = true;
      try {
        sessionStorage.setItem(TAKE_OVER, '1');
      } catch (ignored) {
        // Then the reloaded page asks as a new tab would.
      }
      location.reload();
    };
    store.onReleased = reload;
    if (channel) channel.postMessage({ type: 'release', id: store.id });
    if (locks) locks.request(LOCK, function () {
      reload();
      return new Promise(function () {});
    });
    setTimeout(reload, 3000);
  };

  return store;
})();
