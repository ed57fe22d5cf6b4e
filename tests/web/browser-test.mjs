// Opens the web build in headless Chromium as a phone opens it and plays it: every action is a
// touch on the canvas, and the game's state is read through the page's read-only
// Module.gameState(). Any page error or console error fails the run. Screenshots of what it saw
// are written to the screenshot folder.
//   node browser-test.mjs <folder of runway-rope.html> <chromium> [screenshot folder]
//
// The steps run in order on one phone, each starting where the one before left off; a new
// check is one more entry in `steps`.
import { execFileSync } from 'node:child_process';
import { appendFile, cp, mkdir, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve, page as pagePath } from '../../tools/web/serve.mjs';
import { feedbackSteps, recordVibrations } from './feedback-steps.mjs';

const [folder, browserPath, shotFolder = join(folder, 'browser-test')] = process.argv.slice(2);
const source = join(dirname(fileURLToPath(import.meta.url)), '../../apps/web');
const timeout = 30000;
const phone = { width: 390, height: 844, deviceScaleFactor: 3 };

// Every console line and page error, and a way to wait for a line.
function watch(page) {
  const lines = [];
  const failures = [];
  page.on('console', (message) => {
    lines.push(message.text());
    if (message.type() === 'error') failures.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => failures.push(`page error: ${error.message}`));
  const waitFor = async (text) => {
    const end = Date.now() + timeout;
    while (!lines.some((line) => line.includes(text))) {
      if (failures.length || Date.now() > end)
        throw new Error(`"${text}" did not appear\n${lines.join('\n')}\n${failures.join('\n')}`);
      await page.waitForTimeout(50);
    }
  };
  return { lines, failures, waitFor };
}

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// One phone: a browser context with touch, its page, the page's log, the server of the build.
class Phone {
  static async open(browser, server, { init } = {}) {
    const phoneContext = await browser.newContext({
      hasTouch: true, isMobile: true,
      viewport: { width: phone.width, height: phone.height },
      deviceScaleFactor: phone.deviceScaleFactor,
    });
    if (init) await phoneContext.addInitScript(init);
    const page = await phoneContext.newPage();
    const self = new Phone(phoneContext, page, server);
    await self.goto();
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

  // Touch positions are in CSS pixels from the canvas's top-left.
  async touch(type, x, y) {
    const cdp = await this.cdp();
    await cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }],
    });
  }

  async tap(x, y) {
    await this.touch('touchStart', x, y);
    await this.frames(2);
    await this.touch('touchEnd', x, y);
    await this.frames(2);
  }

  // A finger put down on the first point, moved through the others a frame or two apart, and
  // lifted on the last.
  async drag(points, framesPerPoint = 2) {
    const [first, ...rest] = points;
    await this.touch('touchStart', first.x, first.y);
    await this.frames(framesPerPoint);
    for (const point of rest) {
      await this.touch('touchMove', point.x, point.y);
      await this.frames(framesPerPoint);
    }
    const last = points[points.length - 1];
    await this.touch('touchEnd', last.x, last.y);
    await this.frames(framesPerPoint);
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

  async shot(name) {
    await mkdir(shotFolder, { recursive: true });
    return this.page.screenshot({ path: join(shotFolder, `${name}.png`) });
  }

  // Waits until the browser's storage holds everything the game saved.
  storeSettled() {
    return this.page.waitForFunction(
      () => Module.rrStore && Module.rrStore.settled && !Module.rrStore.busy, null, { timeout });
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
  async start(root) {
    this.root = root;
    this.server = await serve(root, { port: this.port ?? 0 });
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

const buildOf = (phoneUsed) => phoneUsed.page.evaluate(() => document.documentElement.dataset.build);

const keptBuilds = (phoneUsed) => phoneUsed.page.evaluate(async () =>
  (await caches.keys()).filter((name) => name.startsWith('runway-rope-')));

const steps = [
  ['the boot scene hands over to the game scene', async ({ phone: p }) => {
    check(p.log.lines.includes('Scene Boot is loaded'), 'the boot scene never loaded');
    await p.shot('game');
    const state = await p.state();
    check(state.scene === 'Game', `the game scene is not the one loaded: ${JSON.stringify(state)}`);
    check(Number.isInteger(state.money) && Array.isArray(state.items),
      `the game's state reads wrong: ${JSON.stringify(state)}`);
    check(p.log.lines.includes('There is no saved file'),
      'a fresh browser should have started without a saved game');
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
      await p.page.waitForFunction(([w, h]) => Module.canvas.width === w && Module.canvas.height === h,
        [width * 2, height * 2], { timeout: 5000 }).catch(async () => {
        throw new Error(`at ${width}x${height} the drawing buffer is ${await buffer()}`);
      });
    };
    await sized(phone.height, phone.width);
    await sized(phone.width, phone.height);
  }],

  ['a tap reaches the game, and hiding the page saves it', async ({ phone: p }) => {
    await p.tap(phone.width / 2, phone.height / 2);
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

  ['a reload restores the saved game', async ({ phone: p }) => {
    const before = await p.state();
    await p.reload();
    check(!p.log.lines.includes('There is no saved file'),
      `the saved game did not survive the reload\n${p.log.lines.join('\n')}`);
    const after = await p.state();
    check(JSON.stringify(after) === JSON.stringify(before),
      `the reload brought back ${JSON.stringify(after)} instead of ${JSON.stringify(before)}`);
  }],

  ['with the network cut the page still starts', async ({ phone: p, server }) => {
    await p.page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout });
    const before = await p.state();
    await server.stop();
    await p.reload();
    const after = await p.state();
    check(after.scene === 'Game' && after.money === before.money,
      `offline the game came back as ${JSON.stringify(after)}`);
  }],

  ['a new build replaces the kept one on the next visit', async ({ phone: p, server }) => {
    const old = await buildOf(p);
    const later = await laterBuild();
    try {
      await server.start(later);
      await p.reload();
      const now = await buildOf(p);
      check(now !== old, `the next visit still started build ${old}`);
      // The browser looks for a new worker after the navigation; it keeps the new build whole,
      // then lets the older one go.
      const end = Date.now() + timeout;
      while ((await keptBuilds(p)).join() !== `runway-rope-${now}`) {
        check(Date.now() < end, `the kept builds are ${await keptBuilds(p)}, not ${now}`);
        await p.page.waitForTimeout(100);
      }
      await server.stop();
      await p.reload();
      check(await buildOf(p) === now, 'offline the page went back to the older build');
    } finally {
      await server.stop();
      await server.start(folder);
      await rm(later, { recursive: true, force: true });
    }
  }],

  ['where the browser refuses storage the game plays on, with one line said', async ({ browser, server }) => {
    const refusals = {
      // Site data blocked: merely reading indexedDB throws.
      'blocked site data': () => Object.defineProperty(window, 'indexedDB', {
        get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
      }),
      // A private window that will not open a database.
      'private window': () => {
        IDBFactory.prototype.open = function () {
          const request = { error: new DOMException('A mutation operation was attempted on a database that did not allow mutations.', 'InvalidStateError') };
          setTimeout(() => request.onerror.call(request, { preventDefault() {} }));
          return request;
        };
      },
    };
    for (const [name, init] of Object.entries(refusals)) {
      const p = await Phone.open(browser, server, { init });
      try {
        const said = p.log.lines.filter((line) => line.includes('keeps no saved game'));
        check(said.length === 1, `${name}: said ${said.length} times\n${p.log.lines.join('\n')}`);
        await p.tap(phone.width / 2, phone.height / 2);
        await p.page.evaluate(() => {
          for (const hidden of [true, false]) {
            Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
            document.dispatchEvent(new Event('visibilitychange'));
          }
        });
        check((await p.state()).scene === 'Game', `${name}: the game did not go on`);
        p.clean();
      } finally {
        await p.close();
      }
    }
  }],

  // Sound, haptics and the settings menu: feedback-steps.mjs.
  ...feedbackSteps,
];

const server = new Server();
await server.start(folder);
// WebGL2 on SwiftShader. No --disable-gpu: the page draws through SwiftShader either way, but
// without a GPU process the browser's own background work starves behind the page's frames (a
// service worker's update waited a minute).
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic',
  '--no-first-run', '--disable-background-networking', '--disable-component-update',
  '--disable-sync'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: browserPath, headless: true, args });
let passed = 0;
let failed = 0;
try {
  const first = await Phone.open(browser, server, { init: recordVibrations });
  for (const [name, step] of steps) {
    try {
      await step({ phone: first, browser, server });
      first.clean();
      console.log(`web: ok   ${name}`);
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
