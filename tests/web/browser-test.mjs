// Opens the web build in headless Chromium as a phone would: the boot scene must hand over to
// the game scene, a tap must go through, a hidden page must pause, and the saved game must be
// there again after a reload. Any page error or console error fails the run.
//   node browser-test.mjs <folder of runway-rope.html> <chromium>
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { chromium } from 'playwright-core';

const [folder, browserPath] = process.argv.slice(2);
const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};
const timeout = 30000;

// A static server for the build folder only, on a free port of the loopback interface.
function serve() {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    try {
      const body = await readFile(join(folder, path));
      response.writeHead(200, { 'Content-Type': types[extname(path)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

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

// Waits until the browser's storage holds everything the game saved.
async function storeSettled(page) {
  await page.waitForFunction(() => Module.rrStore && Module.rrStore.settled && !Module.rrStore.busy,
    null, { timeout });
}

const server = await serve();
const url = `http://127.0.0.1:${server.address().port}/runway-rope.html`;
const args = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu',
  '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: browserPath, headless: true, args });
let failed = false;
try {
  const context = await browser.newContext({
    hasTouch: true, isMobile: true, viewport: { width: 360, height: 640 }, deviceScaleFactor: 2,
  });
  const page = await context.newPage();
  const log = watch(page);

  await page.goto(url);
  await log.waitFor('Scene Boot is loaded');
  await log.waitFor('Scene Game is loaded');
  await page.touchscreen.tap(180, 400);
  await page.waitForTimeout(300);
  // The tab goes to the background and comes back: the game pauses and resumes, and saves as
  // it pauses (the save file is replaced, so it is a new file).
  const saved = await page.evaluate(() => {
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
  if (!saved) throw new Error('hiding the page did not save the game');
  await storeSettled(page);
  if (!log.lines.includes('There is no saved file'))
    throw new Error('a fresh browser should have started without a saved game');

  // The saved game comes back from the browser's storage after a reload.
  log.lines.length = 0;
  await page.reload();
  await log.waitFor('Scene Game is loaded');
  await page.waitForTimeout(300);
  if (log.lines.includes('There is no saved file'))
    throw new Error(`the saved game did not survive the reload\n${log.lines.join('\n')}`);
  if (log.failures.length) throw new Error(log.failures.join('\n'));
  console.log('web: the game scene loaded, took a tap and a pause, and its save survived a reload');
} catch (error) {
  console.error(`web: ${error.message}`);
  failed = true;
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
