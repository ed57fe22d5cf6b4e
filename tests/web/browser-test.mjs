// Opens the web build in headless Chromium as a phone opens it and plays it: every action is a
// touch on the canvas, and the game's state is read through the page's read-only
// Module.gameState(). Any page error or console error fails the run. Screenshots of what it saw
// are written to the screenshot folder.
//   node browser-test.mjs <folder of runway-rope.html> <chromium> [screenshot folder]
//
// The steps run in order on one phone, each starting where the one before left off; a new
// check is one more entry in `steps`.
import { execFileSync } from 'node:child_process';
import { appendFile, cp, mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, page as pagePath } from '../../tools/web/serve.mjs';
import { launch, phone, phoneContext } from './chromium.mjs';
import { decodePng } from './png.mjs';
import { feedbackSteps, openSettings, recordFeedback, tapOn } from './feedback-steps.mjs';
import { replaySteps } from './replay-steps.mjs';
import { tutorialSteps } from './tutorial-steps.mjs';
import { levelSteps } from './level-steps.mjs';
import { pageSteps } from './page-steps.mjs';
import { timeout, waitUntil } from './wait.mjs';
import { mediaSteps } from './media-steps.mjs';

const [folder, browserPath, shotFolder = join(folder, 'browser-test')] = process.argv.slice(2);
// RR_WEB_STEPS=pattern runs only the steps whose names match (each starts where the last run
// step left off).
const only = process.env.RR_WEB_STEPS ? new RegExp(process.env.RR_WEB_STEPS) : null;
const source = join(dirname(fileURLToPath(import.meta.url)), '../../apps/web');

// Every console line and page error, and a way to wait for a line.
function watch(page) {
  const lines = [];
  const failures = [];
  page.on('console', (message) => {
    lines.push(message.text());
    if (message.type() === 'error') failures.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => failures.push(`page error: ${error.message}`));
  const waitFor = (text) => waitUntil(() => {
    if (lines.some((line) => line.includes(text))) return true;
    check(!failures.length, `${failures.join('\n')}\nwhile waiting for "${text}"\n${lines.join('\n')}`);
    return false;
  }, `"${text}" appearing`, { seen: () => lines.join('\n') });
  return { lines, failures, waitFor };
}

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// How many different colours a screenshot has in a region of CSS pixels (all of it by default),
// and the share of its pixels darker than half.
function look(shot, region = { left: 0, top: 0, right: phone.width, bottom: phone.height }) {
  const s = shot.width / phone.width;
  const colours = new Set();
  let dark = 0;
  let count = 0;
  for (let y = Math.floor(region.top * s); y < Math.floor(region.bottom * s); y++) {
    for (let x = Math.floor(region.left * s); x < Math.floor(region.right * s); x++) {
      const [r, g, b] = shot.pixel(x, y);
      colours.add((r << 16) | (g << 8) | b);
      dark += 0.299 * r + 0.587 * g + 0.114 * b < 128 ? 1 : 0;
      count++;
    }
  }
  return { colours: colours.size, dark: dark / count };
}


// Runs in the page: keeps the game's state while the boot scene is there (it is there from the
// start, and drawn in the first frame), and holds the frame loop once that frame is drawn (the
// page marks it: Module.marks names the page's marks). Only on the first visit: reloads run as
// they would.
function holdBootFrame() {
  if (performance.getEntriesByType('navigation')[0]?.type === 'reload') return;
  const poll = () => {
    const state = globalThis.Module?.gameState?.();
    if (!state || state.scene === 'Boot') {
      if (state) globalThis.bootState = state;
      requestAnimationFrame(poll);
    }
  };
  requestAnimationFrame(poll);
  const mark = performance.mark.bind(performance);
  performance.mark = (name, ...rest) => {
    if (name === globalThis.Module?.marks?.sceneDrawn('Boot')) {
      Module.pauseMainLoop();
      globalThis.bootFrameHeld = true;
    }
    return mark(name, ...rest);
  };
}

// One phone: a browser context with touch, its page, the page's log, the server of the build.
class Phone {
  // init runs in the page before the game's script; booting, if given, is called while the boot
  // scene shows: the page's frame loop is held right after the frame that drew it (the page
  // marks that frame), as long as booting takes.
  static async open(browser, server, { init, booting } = {}) {
    const context = await phoneContext(browser);
    if (init) await context.addInitScript(init);
    if (booting) await context.addInitScript(holdBootFrame);
    const page = await context.newPage();
    const self = new Phone(context, page, server);
    if (!booting) {
      await self.goto();
      return self;
    }
    await page.goto(`${server.url}${pagePath}`, { waitUntil: 'commit' });
    await waitUntil(() => page.evaluate(() => globalThis.bootFrameHeld), 'the boot scene\'s first frame held');
    await booting(self);
    await page.evaluate(() => Module.resumeMainLoop());
    await self.log.waitFor('Scene Game is loaded');
    return self;
  }

  constructor(context, page, server) {
    this.context = context;
    this.page = page;
    this.server = server;
    this.log = watch(page);
    this.responses = [];
    page.on('response', (response) => this.responses.push(response));
  }

  async goto() {
    await this.page.goto(`${this.server.url}${pagePath}`);
    await this.log.waitFor('Scene Game is loaded');
  }

  async reload() {
    this.log.lines.length = 0;
    this.responses.length = 0;
    await this.page.reload();
    await this.log.waitFor('Scene Game is loaded');
  }

  state() {
    return this.page.evaluate(() => Module.gameState());
  }

  // The game's screen pixels (drawing buffer, from the bottom-left) as CSS pixels of the page.
  async css({ x, y }) {
    const [width, height, cssWidth] = await this.page.evaluate(
      () => [Module.canvas.width, Module.canvas.height, Module.canvas.clientWidth]);
    const scale = width / cssWidth;
    return { x: x / scale, y: (height - y) / scale };
  }

  async cssRect({ min, max }) {
    const [a, b] = [await this.css(min), await this.css(max)];
    return { left: a.x, right: b.x, top: b.y, bottom: a.y };
  }

  // Waits until the game's state passes test, and returns that state.
  until(test, what, limit = timeout) {
    return waitUntil(async () => {
      const state = await this.state();
      return test(state) && state;
    }, what, { limit, seen: async () => JSON.stringify(await this.state()) });
  }

  // Touch positions are in CSS pixels from the canvas's top-left.
  async touch(type, x, y) {
    const cdp = await this.cdp();
    await cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' || type === 'touchCancel' ? [] : [{ x, y, id: 1 }],
    });
  }

  async tap(x, y) {
    await this.touch('touchStart', x, y);
    await this.frames(2);
    await this.touch('touchEnd', x, y);
    await this.frames(2);
  }

  // A finger put down on the first point, moved through the others at a steady pace (CSS
  // pixels a frame), held still on the last for a moment, and lifted there.
  async drag(points, pace = 4, holdFrames = 30) {
    const [first, ...rest] = points;
    await this.touch('touchStart', first.x, first.y);
    await this.frames(2);
    let from = first;
    for (const to of rest) {
      const steps = Math.max(1, Math.ceil(Math.hypot(to.x - from.x, to.y - from.y) / pace));
      for (let i = 1; i <= steps; i++) {
        const t = i / steps;
        await this.touch('touchMove', from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        await this.frames(1);
      }
      from = to;
    }
    await this.frames(holdFrames);
    await this.touch('touchEnd', from.x, from.y);
    await this.frames(2);
  }

  frames(count) {
    return this.page.evaluate(
      (n) => new Promise((done) => {
        const next = () => (n-- > 0 ? requestAnimationFrame(next) : done());
        next();
      }),
      count,
    );
  }

  async cdp() {
    this.session ??= await this.context.newCDPSession(this.page);
    return this.session;
  }

  // Writes a screenshot to the screenshot folder and returns its pixels.
  async shot(name) {
    await mkdir(shotFolder, { recursive: true });
    return decodePng(await this.page.screenshot({ path: join(shotFolder, `${name}.png`) }));
  }

  // Waits until the browser's storage holds everything the game saved.
  storeSettled() {
    return waitUntil(() => this.page.evaluate(() => Module.rrStore.saved()),
      'the storage holding the game as it is', {
        seen: () => this.page.evaluate(() => JSON.stringify({ state: Module.rrStore.state, busy: Module.rrStore.busy })),
      });
  }

  clean() {
    check(!this.log.failures.length, this.log.failures.join('\n'));
  }

  close() {
    return this.context.close();
  }
}

// The build folder served on one port of the loopback interface; it can go away (the network
// cut) and come back on the same address, with the same or another folder.
class Server {
  // before(request), if given, is awaited before each answer.
  async start(root, { before = null } = {}) {
    this.root = root;
    this.server = await serve(root, { port: this.port ?? 0, before });
    this.port = this.server.address().port;
    this.url = `http://127.0.0.1:${this.port}/`;
  }

  stop() {
    if (!this.server.listening) return Promise.resolve();
    this.server.closeAllConnections();
    return new Promise((done) => this.server.close(done));
  }
}

// A copy of the build as a later build would be: one more byte of code, stamped again.
async function laterBuild() {
  const copy = await mkdtemp(join(tmpdir(), 'runway-rope-later-'));
  await cp(folder, copy, { recursive: true, filter: (path) => !path.includes('CMakeFiles') });
  await appendFile(join(copy, 'runway-rope.js'), '\n');
  execFileSync('cmake', [`-DSOURCE=${source}`, `-DFOLDER=${copy}`, '-DBROTLI=brotli', '-DGZIP=gzip',
    '-P', join(source, 'Ship.cmake')]);
  return copy;
}

// A copy of the build whose packed content holds a broken money table: its first amount
// negative. The text keeps its length, so the package's table of files still holds.
async function brokenContentBuild() {
  const copy = await mkdtemp(join(tmpdir(), 'runway-rope-broken-'));
  await cp(folder, copy, { recursive: true, filter: (path) => !path.includes('CMakeFiles') });
  const data = join(copy, 'runway-rope.data');
  const bytes = await readFile(data);
  const [good, bad] = ['"money": [100,', '"money": [-10,'];
  const at = bytes.indexOf(good);
  check(at >= 0 && bytes.indexOf(good, at + 1) < 0, 'the money table is not once in the package');
  bytes.write(bad, at);
  await writeFile(data, bytes);
  execFileSync('cmake', [`-DSOURCE=${source}`, `-DFOLDER=${copy}`, '-DBROTLI=brotli', '-DGZIP=gzip',
    '-P', join(source, 'Ship.cmake')]);
  return copy;
}

// The board's items by type and rank, in order: what a save keeps of them.
const kinds = (state) => JSON.stringify(state.items.map(({ type, rank }) => [type, rank]));

const buildOf = (phoneUsed) => phoneUsed.page.evaluate(() => document.documentElement.dataset.build);

const keptBuilds = (phoneUsed) => phoneUsed.page.evaluate(async () =>
  (await caches.keys()).filter((name) => name.startsWith('runway-rope-')));

// The share of a region's pixels that are not the given colour.
function unlike(shot, region, [r0, g0, b0]) {
  const s = shot.width / phone.width;
  let differ = 0;
  let count = 0;
  for (let y = Math.floor(region.top * s); y < Math.floor(region.bottom * s); y++) {
    for (let x = Math.floor(region.left * s); x < Math.floor(region.right * s); x++) {
      const [r, g, b] = shot.pixel(x, y);
      differ += Math.max(Math.abs(r - r0), Math.abs(g - g0), Math.abs(b - b0)) > 12 ? 1 : 0;
      count++;
    }
  }
  return differ / count;
}

// What the boot scene showed, looked at while it showed (see Phone.open).
const boot = {};
async function lookAtBoot(p) {
  boot.state = await p.page.evaluate(() => globalThis.bootState);
  boot.coverHidden = await p.page.evaluate(() => document.getElementById('cover').hidden);
  boot.shot = await p.shot('boot');
  boot.bar = await p.cssRect(boot.state.loadingBar);
}

const steps = [
  ['the boot scene draws its loading bar, then hands over to the game scene', async ({ phone: p }) => {
    check(boot.state?.loadingBar, `the boot scene has no loading bar: ${JSON.stringify(boot.state)}`);
    const { bar, shot } = boot;
    const background = shot.pixel(Math.floor(bar.left * 3), Math.floor((bar.top - 20) * 3));
    const drawn = unlike(shot, bar, background);
    check(drawn > 0.9, `only ${(100 * drawn).toFixed(0)} % of the loading bar is drawn`);
    check(boot.coverHidden, "the page's cover was still over the boot scene's first frame");
    const state = await p.state();
    check(state.scene === 'Game', `the game scene is not the one loaded: ${JSON.stringify(state)}`);
    check(p.log.lines.includes('There is no saved file'),
      'a fresh browser should have started without a saved game');
  }],

  ['the game scene is drawn, with the money on its counter', async ({ phone: p }) => {
    await p.frames(10);
    const state = await p.state();
    const shot = await p.shot('game');
    const all = look(shot);
    check(all.colours > 500, `the game scene shows only ${all.colours} colours`);
    const counter = look(shot, await p.cssRect(state.moneyCounter));
    check(counter.dark > 0.02 && counter.colours > 20,
      `the money counter's area holds no text: ${JSON.stringify(counter)}`);
    check(state.moneyText === `x${state.money}`, `the counter reads ${state.moneyText}`);
    check(state.drawCalls > 0, 'the frame had no draw calls');
    // Not a touch yet: the sound device comes by itself once the game is drawn.
    await waitUntil(() => p.page.evaluate(() => typeof AL !== 'undefined' && Boolean(AL.currentCtx)),
      'the sound device opening');
  }],

  ['its files come compressed, each once, the code and content preloaded', async ({ phone: p }) => {
    for (const file of ['runway-rope.wasm', 'runway-rope.js', 'runway-rope.data']) {
      const got = p.responses.filter((r) => new URL(r.url()).pathname.endsWith(file));
      check(got.length === 1, `${file} was fetched ${got.length} times`);
      const encoding = (await got[0].allHeaders())['content-encoding'];
      check(encoding === 'br', `${file} came with encoding ${encoding}`);
    }
    const unused = p.log.lines.filter((line) => line.includes('preloaded using link preload'));
    check(!unused.length, unused.join('\n'));
  }],

  ['it can be installed to the home screen', async ({ phone: p }) => {
    const cdp = await p.cdp();
    const manifest = await cdp.send('Page.getAppManifest');
    check(!manifest.errors.length, `manifest errors: ${JSON.stringify(manifest.errors)}`);
    await p.page.evaluate(() => navigator.serviceWorker.ready);
    // The test's own browser contexts are private ones, which never install anything.
    const errors = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors
      .filter((error) => error.errorId !== 'in-incognito');
    check(!errors.length, `not installable: ${JSON.stringify(errors)}`);
  }],

  ['the canvas follows rotation at no more than two pixels per CSS pixel', async ({ phone: p }) => {
    const buffer = () => p.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    const sized = async (width, height) => {
      await p.page.setViewportSize({ width, height });
      await waitUntil(async () => (await buffer()).join() === [width * 2, height * 2].join(),
        `the drawing buffer following ${width}x${height}`, { seen: async () => `it is ${await buffer()}` });
    };
    await sized(phone.height, phone.width);
    await p.shot('game-landscape');
    await sized(phone.width, phone.height);
  }],

  ['a drag of the anchor around the pins onto its target makes dresses ride and pay', async ({ phone: p }) => {
    const before = await p.state();
    const pins = await Promise.all(before.pins.map((pin) => p.css(pin)));
    // Down the left of the board, under the lower left pin, and across to the target: the
    // rope winds round that pin. The board's axes on the screen, from the pins' rows and columns:
    const [corner, right, up] = [pins[0], pins[1], pins[3]];
    const at = (x, y) => ({
      x: corner.x + x * (right.x - corner.x) + y * (up.x - corner.x),
      y: corner.y + x * (right.y - corner.y) + y * (up.y - corner.y),
    });
    const route = [await p.css(before.anchor), at(-0.5, -0.2), at(0.2, -0.7),
      await p.css(before.target)];
    await p.drag(route);
    await p.until((s) => s.attached, 'the anchor attaching', 5000);
    await p.until((s) => s.riding > 0, 'a dress riding', 120000);
    await p.shot('dresses-riding');
    await p.until((s) => s.money > before.money, 'the money rising', 120000);
  }],

  ['a tap on the buy button makes an item appear and the money fall', async ({ phone: p }) => {
    const before = await p.until((s) => s.money >= s.itemPrice, 'enough money for an item', 120000);
    const button = await p.cssRect(before.buyButton);
    const soundsBefore = await p.page.evaluate(() => window.rrSounds.length);
    await p.tap((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    const after = await p.state();
    check(after.items.length === before.items.length + 1,
      `the board went from ${before.items.length} to ${after.items.length} items`);
    // Down by the price, give or take a dress paying meanwhile (each pays less than an item
    // costs while the board is bare).
    check(after.money >= before.money - before.itemPrice && after.money < before.money,
      `the money went from ${before.money} to ${after.money} for an item of ${before.itemPrice}`);
    // The purchase's click, a few hundredths of a second long, within a few frames.
    const click = (started) => started.some((length) => length > 0.01 && length < 0.2);
    const sounds = () => p.page.evaluate((from) => window.rrSounds.slice(from), soundsBefore);
    await waitUntil(async () => click(await sounds()), 'the purchase\'s click', {
      limit: 5000, seen: async () => `sounds of ${JSON.stringify(await sounds())} s started`,
    });
    await p.frames(30);
    await p.shot('item-bought');
  }],

  ...replaySteps(join(source, '../..'), shotFolder),

  ['a setting changed and an item bought right before a reload are kept, on a slow phone too', async ({ phone: p }) => {
    // No switching away first: what the game saves as the page goes away must reach the
    // browser's storage before the page is gone. A slower CPU leaves the page less time.
    const cdp = await p.cdp();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    try {
      // Twice: haptics off, then on again as they were.
      for (let round = 0; round < 2; round++) {
        const start = await p.state();
        await openSettings(p);
        await tapOn(p, 'Haptics Button');
        await p.frames(2);
        await tapOn(p, 'Settings Button');
        const ready = await p.state();
        check(ready.hapticMuted !== start.hapticMuted, 'the haptics button did nothing');
        if (ready.money >= ready.itemPrice) await tapOn(p, 'Buy Button');
        const before = await p.state();
        await p.reload();
        const after = await p.state();
        check(after.hapticMuted === before.hapticMuted && after.money >= before.money &&
          kinds(after) === kinds(before),
          `after the reload: haptics muted ${after.hapticMuted}, ${after.money} and ${kinds(after)}; ` +
          `before it: ${before.hapticMuted}, ${before.money} and ${kinds(before)}`);
      }
    } finally {
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    }
  }],

  ['hiding the page saves the game', async ({ phone: p }) => {
    // The tab goes to the background and comes back: the game pauses and resumes, and saves as
    // it pauses (the save file is replaced, so it is a new file).
    const saved = await p.page.evaluate(() => {
      const saveFile = () => FS.stat('/persist/TolvikGames.tolvik').ino;
      const show = (hidden) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
        document.dispatchEvent(new Event('visibilitychange'));
      };
      const before = saveFile();
      show(true);
      const paused = saveFile();
      show(false);
      return paused !== before;
    });
    check(saved, 'hiding the page did not save the game');
    await p.storeSettled();
  }],

  ['a save the storage refuses for space is said on screen, and kept without a reload once space is back', async ({ phone: p }) => {
    const hideAndShow = () => p.page.evaluate(() => {
      for (const hidden of [true, false]) {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
        document.dispatchEvent(new Event('visibilitychange'));
      }
    });
    const start = await p.state();
    // A full disk: every write the page starts is refused.
    await p.page.evaluate(() => {
      globalThis.realTransaction = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = () => {
        throw new DOMException('The disk is full.', 'QuotaExceededError');
      };
    });
    await openSettings(p);
    await tapOn(p, 'Haptics Button');
    await tapOn(p, 'Settings Button');
    await hideAndShow();
    await p.until((s) => s.storageNotice.includes('storage is full'), 'the game saying the storage is full');
    await p.frames(5);
    await p.shot('storage-full');
    // Space is back: the page's own retry stores the game, with no change and no reload.
    await p.page.evaluate(() => { IDBDatabase.prototype.transaction = globalThis.realTransaction; });
    await p.storeSettled();
    await p.until((s) => !s.storageNotice, 'the game no longer saying the storage is full');
    const said = p.log.lines.filter((line) => line.includes('could not be saved'));
    check(said.length === 1, `the refused saves were logged ${said.length} times`);
    const before = await p.state();
    await p.reload();
    const after = await p.state();
    check(after.hapticMuted === !start.hapticMuted && kinds(after) === kinds(before),
      `the save did not reach the storage: ${JSON.stringify(after)}`);
    // Haptics on again, as the steps after this one expect.
    await openSettings(p);
    await tapOn(p, 'Haptics Button');
    await tapOn(p, 'Settings Button');
  }],

  ['a reload restores the money and the items', async ({ phone: p }) => {
    const before = await p.state();
    await p.reload();
    check(!p.log.lines.includes('There is no saved file'),
      `the saved game did not survive the reload\n${p.log.lines.join('\n')}`);
    const after = await p.state();
    // Payments may still land while the page goes; nothing else changes the money or the board.
    check(after.money >= before.money && kinds(after) === kinds(before),
      `the reload brought back ${after.money} and ${kinds(after)} after ${before.money} and ${kinds(before)}`);
  }],

  ['a lost drawing context comes back without losing the game', async ({ phone: p }) => {
    const before = await p.state();
    await p.page.evaluate(() => {
      globalThis.lose = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
      globalThis.lose.loseContext();
    });
    await p.log.waitFor('lost its drawing context');
    await p.frames(10);
    await p.page.evaluate(() => globalThis.lose.restoreContext());
    await p.log.waitFor('The drawing context is back');
    await p.frames(10);
    const after = await p.state();
    check(after.money >= before.money && kinds(after) === kinds(before),
      `the game came back as ${JSON.stringify(after)} from ${JSON.stringify(before)}`);
    const drawn = look(await p.shot('context-restored'));
    check(drawn.colours > 500, `after the context came back the page shows ${drawn.colours} colours`);
  }],

  ['with the network cut the page still starts', async ({ phone: p, server }) => {
    await waitUntil(() => p.page.evaluate(() => Boolean(navigator.serviceWorker.controller)),
      'the service worker taking the page');
    const before = await p.state();
    await server.stop();
    await p.reload();
    const after = await p.state();
    check(after.scene === 'Game' && after.money >= before.money &&
      kinds(after) === kinds(before),
      `offline the game came back as ${JSON.stringify(after)}`);
  }],

  ['a new build replaces the kept one on the next visit', async ({ phone: p, server }) => {
    const old = await buildOf(p);
    const later = await laterBuild();
    try {
      await server.start(later);
      // The visit starts from the kept build, waiting for no network; the browser looks for a
      // new worker after the navigation, which keeps the new build whole, lets the older one go
      // and takes over: the page offers to reload, and the next visit starts the new build.
      await p.reload();
      check(await buildOf(p) === old, 'the visit waited for the network instead of starting the kept build');
      const kept = async () => (await keptBuilds(p)).join();
      await waitUntil(async () => !['', `runway-rope-${old}`].includes(await kept()) &&
        !(await kept()).includes(',') && await p.page.evaluate(() => document.getElementById('notice').dataset.kind === 'update'),
        'the new build kept alone, and the page offering it', { seen: async () => `kept: ${await kept()}` });
      await p.reload();
      const now = await buildOf(p);
      check(now !== old && await kept() === `runway-rope-${now}`,
        `the next visit started build ${now}, kept: ${await kept()}`);
      await server.stop();
      await p.reload();
      check(await buildOf(p) === now, 'offline the page went back to the older build');
    } finally {
      await server.stop();
      await server.start(folder);
      await rm(later, { recursive: true, force: true });
    }
    // Back to the test's own build for the steps after: its worker takes over again.
    await p.reload();
    await waitUntil(async () => (await keptBuilds(p)).join() === `runway-rope-${old}`,
      `the kept build becoming ${old} again`, { seen: async () => `kept: ${await keptBuilds(p)}` });
    await p.reload();
    check(await buildOf(p) === old, `the page did not go back to build ${old}`);
  }],

  ['where the browser refuses storage at start the game plays on, says why, and offers the saved game once it answers', async ({ browser, server }) => {
    const hideAndShow = (p) => p.page.evaluate(() => {
      for (const hidden of [true, false]) {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
        document.dispatchEvent(new Event('visibilitychange'));
      }
    });
    const notice = (p) => p.page.evaluate(() => document.getElementById('notice').hidden ? '' : document.getElementById('notice').dataset.kind);
    const refusals = {
      // Site data blocked: merely reading indexedDB throws.
      'blocked site data': ['blocks saved games', () => Object.defineProperty(window, 'indexedDB', {
        get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
      })],
      // A full disk, as the browser says it when it cannot open the database.
      'full disk': ['storage is full', () => {
        IDBFactory.prototype.open = function () {
          const request = { error: new DOMException('Internal error opening backing store for indexedDB.open: IO error: FILE_ERROR_NO_SPACE', 'UnknownError') };
          setTimeout(() => request.onerror.call(request, { preventDefault() {} }));
          return request;
        };
      }],
      // A private window that will not open a database, from the first reload on, until
      // letOpen() is called.
      'private window': ['private window', () => {
        if (sessionStorage.getItem('refuse') !== '1') return;
        const open = IDBFactory.prototype.open;
        globalThis.letOpen = () => {
          IDBFactory.prototype.open = open;
          sessionStorage.removeItem('refuse');
        };
        IDBFactory.prototype.open = function () {
          const request = { error: new DOMException('A mutation operation was attempted on a database that did not allow mutations.', 'InvalidStateError') };
          setTimeout(() => request.onerror.call(request, { preventDefault() {} }));
          return request;
        };
      }],
    };
    for (const [name, [words, init]] of Object.entries(refusals)) {
      const p = await Phone.open(browser, server, { init });
      try {
        if (name === 'private window') {
          // A saved game first, then a visit that cannot reach it.
          await openSettings(p);
          await tapOn(p, 'Haptics Button');
          await tapOn(p, 'Settings Button');
          await hideAndShow(p);
          await p.storeSettled();
          await p.page.evaluate(() => sessionStorage.setItem('refuse', '1'));
          await p.reload();
        }
        const said = p.log.lines.filter((line) => line.includes('keeps no saved game'));
        check(said.length === 1, `${name}: said ${said.length} times\n${p.log.lines.join('\n')}`);
        await p.until((s) => s.storageNotice.includes(words), `${name}: the game saying "${words}"`);
        await p.tap(phone.width / 2, phone.height / 2);
        await hideAndShow(p);
        check((await p.state()).scene === 'Game', `${name}: the game did not go on`);
        if (name === 'private window') {
          // This visit's fresh game, changed and saved as the game saves it: never stored.
          const fresh = await p.state();
          check(!fresh.hapticMuted, 'the refused visit read the stored game');
          await openSettings(p);
          await tapOn(p, 'Sound Button');
          await tapOn(p, 'Settings Button');
          await hideAndShow(p);
          await p.page.evaluate(() => globalThis.letOpen());
          await waitUntil(async () => (await notice(p)) === 'back', 'the page offering the saved game');
          await p.shot('storage-back');
          p.log.lines.length = 0;
          await p.page.tap('#notice-button');
          await p.log.waitFor('Scene Game is loaded');
          const stored = await p.state();
          check(stored.hapticMuted && !stored.audioMuted,
            `after the reload haptics muted ${stored.hapticMuted}, sound muted ${stored.audioMuted}`);
        }
        p.clean();
      } finally {
        await p.close();
      }
    }
  }],

  ["a damaged data asset shows that the game's data is damaged, and the log says where", async ({ browser }) => {
    const broken = await brokenContentBuild();
    const brokenServer = new Server();
    const context = await phoneContext(browser);
    try {
      await brokenServer.start(broken);
      const page = await context.newPage();
      const p = new Phone(context, page, brokenServer);
      await page.goto(`${brokenServer.url}${pagePath}`);
      await p.log.waitFor('Scene Game was not loaded');
      const said = p.log.lines.find((line) => line.includes('Scene Game was not loaded'));
      check(said.includes('money_per_level.json: money[0]'), `the log did not name the field: ${said}`);
      const state = await p.until((s) => s.damagedData, 'the damaged-data screen', 5000);
      check(state.scene === 'Boot', `the ${state.scene} scene is there instead of the boot scene`);
      await p.frames(5);
      const shot = await p.shot('damaged-data');
      const title = look(shot, await p.cssRect(state.damagedData));
      check(title.dark > 0.02 && title.colours > 20, `the title shows no text: ${JSON.stringify(title)}`);
      // The one error is the damaged asset's: nothing else failed on the page.
      const others = p.log.failures.filter((failure) => !failure.includes('money_per_level.json'));
      check(!others.length, others.join('\n'));
    } finally {
      await context.close();
      await brokenServer.stop();
      await rm(broken, { recursive: true, force: true });
    }
  }],

  // Sound, haptics and the settings menu: feedback-steps.mjs.
  ...feedbackSteps,
  // A cut font and a damaged sound: media-steps.mjs.
  ...mediaSteps(folder, shotFolder),
  // A new player led by the tutorial hand alone: tutorial-steps.mjs.
  ...tutorialSteps(shotFolder),
  // A level won, retried, and the upgrades, from a saved game near a goal: level-steps.mjs.
  ...levelSteps(),
  // The page's own screens and its storage: page-steps.mjs.
  ...pageSteps,
];

const server = new Server();
await server.start(folder);
const browser = await launch(browserPath);
let passed = 0;
let failed = 0;
try {
  const first = await Phone.open(browser, server, { init: recordFeedback, booting: lookAtBoot });
  for (const [name, step] of steps) {
    if (only && !only.test(name)) continue;
    try {
      const began = Date.now();
      await step({ phone: first, browser, browserPath, server, Phone, Server, folder, shotFolder });
      first.clean();
      console.log(`web: ok   ${name} (${((Date.now() - began) / 1000).toFixed(1)} s)`);
      passed++;
    } catch (error) {
      console.error(`web: FAIL ${name}\n${error.message}`);
      failed++;
      break;
    }
  }
} catch (error) {
  console.error(`web: FAIL the page did not open\n${error.message}`);
  failed++;
} finally {
  await browser.close();
  await server.stop();
}
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
