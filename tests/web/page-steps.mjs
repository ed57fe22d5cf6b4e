// The browser test's steps for the page's own screens and the player's storage: the cover and
// its download bar, the page opened as a file, a cancelled touch, two tabs of the game, site data
// cleared while the game runs, a damaged entry in the storage and a full disk. Each step that
// needs a fresh browser storage opens a browser context of its own.
import { execFileSync } from 'node:child_process';
import { closeSync, openSync, writeSync } from 'node:fs';
import { rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { page as pagePath } from '../../tools/web/serve.mjs';
import { launchPhone, phone, phoneContext } from './chromium.mjs';
import { openSettings, tapOn } from './feedback-steps.mjs';
import { waitUntil } from './wait.mjs';

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// What the page says now (its notice), or null.
const noticeOf = (p) => p.page.evaluate(() => {
  const notice = document.getElementById('notice');
  return notice.hidden ? null : {
    kind: notice.dataset.kind, text: notice.innerText, screen: notice.classList.contains('screen'),
  };
});

const untilNotice = (p, kind) => waitUntil(async () => {
  const notice = await noticeOf(p);
  return notice?.kind === kind && notice;
}, `the page saying "${kind}"`, { seen: async () => JSON.stringify(await noticeOf(p)) });

// What the game's own banner says about the saved game ('' for nothing).
const untilGameSays = (p, words) => p.until((s) => (words ? s.storageNotice.includes(words) : !s.storageNotice),
  words ? `the game saying "${words}"` : 'the game saying nothing about the saved game');

// The page goes to the background and comes back: the game saves as it pauses.
const hideAndShow = (p) => p.page.evaluate(() => {
  for (const hidden of [true, false]) {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    document.dispatchEvent(new Event('visibilitychange'));
  }
});

// Turns a switch of the settings menu over (the change is saved at the next occasion).
async function flip(p, button) {
  await openSettings(p);
  await tapOn(p, button);
  await p.frames(2);
  await tapOn(p, 'Settings Button');
}

// The entries of the page's database, by name: the kind of each and its size; none while the
// database cannot be read.
const storedEntries = (p) => p.page.evaluate(() => new Promise((done) => {
  const request = indexedDB.open('/persist');
  request.onerror = () => done({});
  request.onsuccess = () => {
    const db = request.result;
    const found = {};
    if (!db.objectStoreNames.contains('FILE_DATA')) {
      db.close();
      done(found);
      return;
    }
    const transaction = db.transaction(['FILE_DATA']);
    transaction.onabort = () => done({});
    const files = transaction.objectStore('FILE_DATA');
    const cursor = files.openCursor();
    cursor.onsuccess = () => {
      const at = cursor.result;
      if (!at) {
        db.close();
        done(found);
        return;
      }
      const { mode, contents } = at.value ?? {};
      found[at.key] = { file: (mode & 0o170000) === 0o100000, size: contents ? contents.length : null };
      at.continue();
    };
  };
}));

// A script run in the page before the game's: on the first visit of the tab only, it puts one
// entry into the page's database, as another program (or a broken one) might.
const storingEntry = (key, entry) => `(${(name, value) => {
  if (location.protocol !== 'http:' || window.name === 'entry put') return;
  window.name = 'entry put';
  const request = indexedDB.open('/persist', 21);
  request.onupgradeneeded = () => {
    request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
  };
  request.onsuccess = () => {
    const db = request.result;
    const transaction = db.transaction(['FILE_DATA'], 'readwrite');
    transaction.objectStore('FILE_DATA').put({ ...value, timestamp: new Date() }, name);
    transaction.oncomplete = () => db.close();
  };
}})(${JSON.stringify(key)}, ${JSON.stringify(entry)})`;

const saveEntry = '/persist/TolvikGames.tolvik';

// Runs in the page: no Web Locks, as on a page that is not secure.
function withoutLocks() {
  Object.defineProperty(Navigator.prototype, 'locks', { configurable: true, get: () => undefined });
}

// How many of a screenshot's pixels (in CSS pixels of the phone, outside the given box) are
// not the page's colour, and how many are dark.
function pixelsOf(shot, box) {
  const s = shot.width / phone.width;
  let other = 0;
  let dark = 0;
  for (let y = 0; y < shot.height; y++) {
    for (let x = 0; x < shot.width; x++) {
      const [r, g, b] = shot.pixel(x, y);
      dark += 0.299 * r + 0.587 * g + 0.114 * b < 64 ? 1 : 0;
      // A pixel round the box may be partly the bar's.
      const inBox = x >= (box.left - 1) * s && x < (box.right + 1) * s && y >= (box.top - 1) * s && y < (box.bottom + 1) * s;
      if (!inBox && Math.max(Math.abs(r - 0xfa), Math.abs(g - 0xd6), Math.abs(b - 0xde)) > 12) other++;
    }
  }
  return { other, dark };
}

// A small file system on a fresh folder, which the test fills to its last byte and frees.
class SmallDisk {
  // The disk, or { cannot } where this machine cannot mount one.
  static mount(size) {
    const folder = execFileSync('mktemp', ['-d', join(tmpdir(), 'runway-rope-disk-XXXXXX')]).toString().trim();
    try {
      execFileSync('mount', ['-t', 'tmpfs', '-o', `size=${size}`, 'tmpfs', folder], { stdio: 'pipe' });
      return new SmallDisk(folder);
    } catch (error) {
      execFileSync('rmdir', [folder]);
      return { cannot: String(error.stderr || error.message).trim() };
    }
  }

  constructor(folder) {
    this.folder = folder;
    this.fillers = [];
  }

  // Writes a file until the disk refuses another byte. A size taken beforehand would race the
  // browser, which writes its profile meanwhile; this fills whatever is left, also after the
  // browser has freed some.
  fill() {
    const path = join(this.folder, `filler-${this.fillers.length}`);
    this.fillers.push(path);
    const fd = openSync(path, 'a');
    const zeros = Buffer.alloc(1 << 20);
    try {
      for (let size = zeros.length; size >= 1;) {
        try {
          writeSync(fd, zeros, 0, size);
        } catch (error) {
          if (error.code !== 'ENOSPC') throw error;
          size >>= 1;
        }
      }
    } finally {
      closeSync(fd);
    }
  }

  async free() {
    for (const path of this.fillers.splice(0)) await rm(path, { force: true });
  }

  // Bytes free, for the messages.
  available() {
    return Number(execFileSync('df', ['--output=avail', '-B1', this.folder]).toString().split('\n')[1]);
  }

  async unmount() {
    execFileSync('umount', [this.folder]);
    await rm(this.folder, { recursive: true, force: true });
  }
}

// What the page's storage is doing: its trouble, transactions on their way, whether it holds
// the game as it is, whether the page's worker keeps the build.
const storeOf = (p) => p.page.evaluate(() => ({
  state: Module.rrStore.state, busy: Module.rrStore.busy, saved: Module.rrStore.saved(),
  startFailed: Module.rrStore.startFailed, settled: Module.rrStore.settled,
  kept: Boolean(navigator.serviceWorker.controller),
}));

// The game saved, as the page going to the background saves it, again and again with the disk
// held full, until the storage refuses a save for space. A save may still fit in what the
// browser's files had spare, or in what the browser freed (a build it could not keep, its own
// files tidied): that one is kept, no loss, and is no refusal yet.
function saveUntilRefused(p, disk) {
  return waitUntil(async () => {
    const store = await storeOf(p);
    if (store.state === 'full') return true;
    if (store.saved) {
      disk.fill();
      await hideAndShow(p);
    }
    return false;
  }, 'a save refused for space', {
    seen: async () => `${JSON.stringify(await storeOf(p))}, ${disk.available()} bytes free`,
  });
}

export const pageSteps = [
  ['while the game downloads the page shows its colour and a bar of the download, then the boot scene', async ({ browser, folder, Phone, Server }) => {
    // The content package is held back, so that the page is seen mid-download.
    let release;
    const held = new Promise((done) => { release = done; });
    let asked = false;
    const server = new Server();
    await server.start(folder, {
      before: (request) => {
        if (!request.url.includes('runway-rope.data')) return null;
        asked = true;
        return held;
      },
    });
    const context = await phoneContext(browser);
    try {
      const p = new Phone(context, await context.newPage(), server);
      await p.page.goto(`${server.url}${pagePath}`, { waitUntil: 'commit' });
      // The module has come (its share of the bar), the content has not.
      const width = await waitUntil(async () => {
        const filled = await p.page.evaluate(() => parseFloat(document.getElementById('bar-fill').style.width) || 0);
        return asked && filled > 50 && filled;
      }, 'the bar showing the module downloaded');
      check(width < 100, `the bar is full at ${width} % with the content still downloading`);
      const bar = await p.page.evaluate(() => document.getElementById('bar').getBoundingClientRect().toJSON());
      const seen = pixelsOf(await p.shot('page-downloading'), bar);
      check(seen.dark === 0 && seen.other === 0,
        `while downloading the page shows ${seen.dark} dark pixels and ${seen.other} not of its colour outside the bar`);
      release();
      await p.log.waitFor('Scene Game is loaded');
      check(await p.page.evaluate(() => document.getElementById('cover').hidden), 'the cover stays over the game');
      p.clean();
    } finally {
      release();
      await context.close();
      await server.stop();
    }
  }],

  ['a page opened as a file says that it must be served, and how', async ({ browser, folder, Phone, server }) => {
    const context = await phoneContext(browser);
    try {
      const p = new Phone(context, await context.newPage(), server);
      await p.page.goto(`file://${resolve(folder)}/${pagePath}`);
      const notice = await untilNotice(p, 'file');
      check(notice.screen && notice.text.includes('node tools/web/serve.mjs') && notice.text.includes('localhost:8080'),
        `the page said: ${notice.text}`);
      await p.shot('page-as-file');
    } finally {
      await context.close();
    }
  }],

  ['a touch the system cancels is let go without a console error, and the next touch works', async ({ browser, server, Phone }) => {
    const p = await Phone.open(browser, server);
    try {
      const from = await p.css((await p.state()).anchor);
      await p.touch('touchStart', from.x, from.y);
      await p.frames(2);
      await p.touch('touchMove', from.x - 30, from.y - 40);
      await p.frames(2);
      await p.touch('touchCancel', from.x - 30, from.y - 40);
      await p.frames(5);
      // A finger still down in the game would make the next touch a second finger, which the
      // game ignores.
      const before = (await p.state()).hapticMuted;
      await flip(p, 'Haptics Button');
      check((await p.state()).hapticMuted !== before, 'after the cancelled touch the settings did not answer');
      p.clean();
    } finally {
      await p.close();
    }
  }],

  ['two tabs of the game: one saves, the other says the game is open elsewhere and can take over', async ({ browser, server, Phone }) => {
    for (const [name, init] of [['Web Locks', null], ['a BroadcastChannel, without Web Locks', withoutLocks]]) {
      const a = await Phone.open(browser, server, init ? { init } : {});
      try {
        await flip(a, 'Haptics Button');
        await hideAndShow(a);
        await a.storeSettled();
        const b = new Phone(a.context, await a.context.newPage(), server);
        await b.page.goto(`${server.url}${pagePath}`);
        const notice = await untilNotice(b, 'elsewhere');
        check(notice.screen, `${name}: the second tab's notice leaves its game in view`);
        check(!(await b.page.evaluate(() => Module.rrStore.settled)), `${name}: the second tab started the game`);
        await b.shot('second-tab');
        // A change the first tab has not saved yet: the take-over makes it save. (A page out
        // of view gets few frames: each tab is brought to the front to be played.)
        await a.page.bringToFront();
        await flip(a, 'Sound Button');
        const left = await a.state();
        await b.page.bringToFront();
        await b.page.tap('#notice-button');
        await b.log.waitFor('Scene Game is loaded');
        const taken = await b.state();
        check(taken.hapticMuted === left.hapticMuted && taken.audioMuted === left.audioMuted,
          `${name}: the tab that took over has haptics muted ${taken.hapticMuted}, sound muted ${taken.audioMuted}; ` +
          `the other left ${left.hapticMuted}, ${left.audioMuted}`);
        // The first tab has stopped: it says so, draws no more frames and saves nothing more.
        await a.page.bringToFront();
        await untilNotice(a, 'elsewhere');
        const frame = (await a.state()).frame;
        await a.frames(10);
        check((await a.state()).frame === frame, `${name}: the first tab plays on`);
        await b.page.bringToFront();
        await flip(b, 'Haptics Button');
        await hideAndShow(b);
        await b.storeSettled();
        const kept = await b.state();
        await hideAndShow(a);
        await a.page.close({ runBeforeUnload: true });
        await b.reload();
        check((await b.state()).hapticMuted === kept.hapticMuted, `${name}: the stopped tab saved over the other`);
        a.clean();
        b.clean();
      } finally {
        await a.close();
      }
    }
  }],

  ['site data cleared while the game runs: the storage is opened again and the game saved', async ({ browser, server, Phone }) => {
    const p = await Phone.open(browser, server);
    try {
      await p.storeSettled();
      const cdp = await p.cdp();
      await cdp.send('Storage.clearDataForOrigin', { origin: server.url.replace(/\/$/, ''), storageTypes: 'indexeddb' });
      // The pending write: the whole folder, again, with no change of the game's.
      await waitUntil(async () => (await storedEntries(p))[saveEntry]?.file, 'the save stored again');
      await flip(p, 'Haptics Button');
      await hideAndShow(p);
      await p.storeSettled();
      const before = await p.state();
      await p.reload();
      check(!p.log.lines.includes('There is no saved file'), 'after the clearing the game was not saved');
      check((await p.state()).hapticMuted === before.hapticMuted, 'the save after the clearing was lost');
      p.clean();
    } finally {
      await p.close();
    }
  }],

  ['a damaged entry in the storage is kept aside, said on screen, and saving goes on', async ({ browser, server, Phone }) => {
    const cases = [
      ['a folder at the save\'s name', { mode: 0o40777 }],
      ['an entry without contents', { mode: 0o100666 }],
    ];
    for (const [name, entry] of cases) {
      const p = await Phone.open(browser, server, { init: storingEntry(saveEntry, entry) });
      try {
        await untilGameSays(p, 'damaged saved game');
        await p.frames(5);
        await p.shot('storage-damaged');
        await flip(p, 'Haptics Button');
        await hideAndShow(p);
        await p.storeSettled();
        const stored = await storedEntries(p);
        const aside = Object.keys(stored).filter((key) => key.startsWith(`${saveEntry}.damaged-`));
        check(stored[saveEntry]?.file && stored[saveEntry].size > 0 && aside.length,
          `${name}: the storage holds ${JSON.stringify(stored)}`);
        const before = await p.state();
        await p.reload();
        check((await p.state()).hapticMuted === before.hapticMuted, `${name}: the save after it was lost`);
        check(!(await p.state()).storageNotice, `${name}: the game still says ${(await p.state()).storageNotice}`);
        p.clean();
      } finally {
        await p.close();
      }
    }
  }],

  ['on a full disk the page says so and saves once space is back, also when the browser starts on a full disk', async ({ browserPath, server, Phone }) => {
    const disk = SmallDisk.mount('64m');
    if (disk.cannot) {
      console.log(`web: skip the real full disk: this machine cannot mount a small file system (${disk.cannot})`);
      return;
    }
    let context = null;
    // The browser's own complaint about a full disk (it cannot keep the build for offline
    // play) is expected; any other error fails the step.
    const expected = (line) => line.includes('Failed to access storage');
    const start = async () => {
      context = await launchPhone(browserPath, join(disk.folder, 'profile'));
      const p = new Phone(context, context.pages()[0] ?? (await context.newPage()), server);
      await p.page.goto(`${server.url}${pagePath}`);
      await waitUntil(() => p.log.lines.includes('Scene Game is loaded'), 'the game scene loading');
      p.clean = () => {
        const others = p.log.failures.filter((line) => !expected(line));
        check(!others.length, others.join('\n'));
      };
      return p;
    };
    try {
      let p = await start();
      // The disk fills once the browser is done writing: the game stored, no write on its way,
      // the build kept for offline play.
      await waitUntil(async () => {
        const store = await storeOf(p);
        return store.saved && !store.busy && store.kept;
      }, 'the browser done with the disk', { seen: async () => JSON.stringify(await storeOf(p)) });
      disk.fill();
      await flip(p, 'Haptics Button');
      await hideAndShow(p);
      await saveUntilRefused(p, disk);
      await untilGameSays(p, 'storage is full');
      await p.frames(5);
      await p.shot('disk-full');
      await disk.free();
      // Kept by the page's own retry: no change, no reload.
      await untilGameSays(p, '');
      await p.storeSettled();
      const saved = await p.state();
      p.clean();

      // The browser started again on a full disk. Whether it can still open the database
      // there depends on what its last run left: if it can, the stored game is played and what
      // could not be saved is saved once space is back; if not, the page says why, never saves,
      // and offers the stored game once space is back.
      await context.close();
      disk.fill();
      p = await start();
      const refused = await waitUntil(async () => {
        const store = await storeOf(p);
        return store.settled && (store.startFailed || 'opened');
      }, 'the page opening its storage or saying why not');
      console.log(`web:      the browser started on a full disk, and the storage was ${refused === 'opened' ? 'opened' : `refused (${refused})`}`);
      const read = await p.state();
      check((read.hapticMuted === saved.hapticMuted) === (refused === 'opened'),
        `the storage was ${refused}, and the game has haptics muted ${read.hapticMuted}`);
      if (refused !== 'opened') await untilGameSays(p, 'storage is full');
      await flip(p, 'Sound Button');
      await hideAndShow(p);
      if (refused === 'opened') {
        await saveUntilRefused(p, disk);
        await untilGameSays(p, 'storage is full');
      }
      await disk.free();
      if (refused === 'opened') {
        await untilGameSays(p, '');
        await p.storeSettled();
        p.clean();
        await context.close();
        p = await start();
      } else {
        await untilNotice(p, 'back');
        p.log.lines.length = 0;
        await p.page.tap('#notice-button');
        await waitUntil(() => p.log.lines.includes('Scene Game is loaded'), 'the game scene loading again');
      }
      const stored = await p.state();
      const sound = refused === 'opened' ? !saved.audioMuted : saved.audioMuted;
      check(stored.hapticMuted === saved.hapticMuted && stored.audioMuted === sound,
        `after the full disk the stored game has haptics muted ${stored.hapticMuted}, sound muted ` +
        `${stored.audioMuted}; it should have ${saved.hapticMuted}, ${sound}`);
      p.clean();
    } finally {
      await context?.close();
      await disk.free();
      await disk.unmount();
    }
  }],
];
