// The phone page's figures: what a first visit downloads (the font is inside runway-rope.data;
// the sounds come after the game's first frame), how long from the navigation to the
// first drawn frame of the game scene (unthrottled, and on a slow 4G phone: 150 ms round trips,
// 1.6 Mbit/s down, 750 kbit/s up, a CPU four times slower), how long a visit takes that starts
// from the kept copy, and the frame time and draw calls in the game scene. Measures only: it
// checks nothing.
//   node figures.mjs <folder of runway-rope.html> <chromium> [runs] [folder to compare ...]
// "first paint" is the page's own colour and download bar, drawn before any of the game's code.
// The game's first frame is given twice: "mark" when it was handed to the browser (the page's
// `scene Game` mark), "drawn" when the GPU has finished it (a pixel read right after that frame
// waits for it: shader compiles are done there). With more folders, every measurement
// takes the builds in turn, run by run, so a busy machine weighs on each alike.
import { readdir, stat } from 'node:fs/promises';
import { loadavg } from 'node:os';
import { join } from 'node:path';
import { launch, phoneContext } from './chromium.mjs';
import { serve, page as pagePath } from '../../tools/web/serve.mjs';
import { waitUntil } from './wait.mjs';

const [folder, browserPath, runsArgument = '5', ...others] = process.argv.slice(2);
const folders = [folder, ...others];
const runs = Number(runsArgument);
const bundle = ['runway-rope.wasm', 'runway-rope.js', 'runway-rope.data'];
const slow4g = {
  network: { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 },
  cpu: 4,
};

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const loads = [];
const noteLoad = () => loads.push(loadavg()[0]);

// What the page fetches once the game is drawn: its sounds.
async function laterFiles(folder) {
  const names = await readdir(join(folder, 'sounds')).catch(() => []);
  return names.filter((name) => name.endsWith('.ogg')).map((name) => `sounds/${name}`);
}

async function sizes(folder) {
  const later = await laterFiles(folder);
  for (const [what, files] of [['bundle, the first download', bundle], ['after the first frame', later]]) {
    if (files.length) await sizesOf(folder, what, files);
  }
}

async function sizesOf(folder, what, files) {
  const total = { raw: 0, gzip: 0, brotli: 0 };
  const lines = [];
  for (const file of files) {
    const [raw, gzip, brotli] = await Promise.all(
      ['', '.gz', '.br'].map(async (suffix) => (await stat(join(folder, file + suffix))).size));
    total.raw += raw;
    total.gzip += gzip;
    total.brotli += brotli;
    lines.push(`  ${file.padEnd(38)} ${kb(raw).padStart(10)} ${kb(gzip).padStart(10)} ${kb(brotli).padStart(10)}`);
  }
  console.log(`${folder}\n${what.padEnd(40)}        raw       gzip     brotli`);
  for (const line of lines) console.log(line);
  console.log(`  ${'all'.padEnd(38)} ${kb(total.raw).padStart(10)} ${kb(total.gzip).padStart(10)} ${kb(total.brotli).padStart(10)}`);
}

// After the animation frame that made the game's mark, one pixel is read: the read returns once
// the GPU has drawn everything asked of it so far.
function watchGameFrameDrawn() {
  let gl = null;
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (...args) {
    const context = getContext.apply(this, args);
    if (args[0] === 'webgl2') gl = context;
    return context;
  };
  const requestFrame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => requestFrame((time) => {
    callback(time);
    if (gl && window.rrGameDrawn === undefined && (globalThis.Module?.marks && performance.getEntriesByName(Module.marks.sceneDrawn('Game')).length)) {
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(4));
      window.rrGameDrawn = performance.now();
    }
  });
}

// Milliseconds from the navigation to the game's first frame, marked and drawn, on a fresh phone
// (no cache, no worker) or, with revisit, on the later visit of one: the first visit's page is
// closed once its worker keeps the game, and the later visit opens a page of its own, as a player
// coming back does (a reload would also wait for the first page to save and go).
async function firstGameFrame(browser, url, { profile, revisit } = {}) {
  const context = await phoneContext(browser);
  if (revisit) {
    const first = await context.newPage();
    await first.goto(url);
    await waitUntil(() => first.evaluate(() => (globalThis.Module?.marks && performance.getEntriesByName(Module.marks.sceneDrawn('Game')).length)),
      'the first visit drawing the game', { limit: 120000 });
    await waitUntil(() => first.evaluate(() => !!navigator.serviceWorker.controller),
      'the worker keeping the game', { limit: 60000 });
    await first.close();
  }
  const page = await context.newPage();
  await page.addInitScript(watchGameFrameDrawn);
  if (profile) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', profile.network);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: profile.cpu });
  }
  await page.goto(url);
  // Waited for in the page itself: the time is read there, so the wait's polling cannot add to it.
  await page.waitForFunction(() => window.rrGameDrawn !== undefined, null,
    { timeout: 120000, polling: 20 });
  const time = await page.evaluate(() => ({
    mark: performance.getEntriesByName(Module.marks.sceneDrawn('Game'))[0].startTime, drawn: window.rrGameDrawn,
    paint: performance.getEntriesByName('first-paint')[0]?.startTime ?? NaN,
  }));
  await context.close();
  noteLoad();
  return time;
}

// Frame times over a few seconds of the game scene: the browser's frame intervals, and the draw
// calls of the game's last frame.
async function frames(browser, url) {
  const context = await phoneContext(browser);
  const page = await context.newPage();
  await page.goto(url);
  // Past the start: the sound device open and a second of the game's frames drawn since.
  await waitUntil(() => page.evaluate(() => (globalThis.Module?.marks && performance.getEntriesByName(Module.marks.sceneDrawn('Game')).length) &&
    typeof AL !== 'undefined' && !!AL.currentCtx), 'the game drawn and its sound device open',
  { limit: 60000 });
  const settled = (await page.evaluate(() => Module.gameState().frame)) + 60;
  await waitUntil(() => page.evaluate((frame) => Module.gameState().frame >= frame, settled),
    'sixty frames of the game', { limit: 60000 });
  const result = await page.evaluate(() => new Promise((done) => {
    const times = [];
    const frame = (now) => {
      times.push(now);
      if (times.length <= 300) {
        requestAnimationFrame(frame);
        return;
      }
      const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
      done({
        mean: (times[times.length - 1] - times[0]) / gaps.length,
        p50: gaps[Math.floor(gaps.length / 2)],
        p95: gaps[Math.floor(gaps.length * 0.95)],
        drawCalls: Module.gameState().drawCalls,
        buffer: [Module.canvas.width, Module.canvas.height],
      });
    };
    requestAnimationFrame(frame);
  }));
  await context.close();
  noteLoad();
  return result;
}

for (const f of folders) await sizes(f);
const servers = await Promise.all(folders.map((f) => serve(f)));
const urls = servers.map((s) => `http://127.0.0.1:${s.address().port}/${pagePath}`);
const browser = await launch(browserPath);
const label = (k) => (folders.length > 1 ? `[${k + 1}] ` : '');
try {
  const measure = async (what, options) => {
    const times = folders.map(() => []);
    for (let i = 0; i < runs; i++)
      for (let j = 0; j < folders.length; j++) {
        const k = (i + j) % folders.length;
        times[k].push(await firstGameFrame(browser, urls[k], options));
      }
    console.log(what);
    times.forEach((t, k) => {
      const marks = t.map((r) => r.mark);
      const drawn = t.map((r) => r.drawn);
      const paint = t.map((r) => r.paint);
      console.log(`  ${label(k)}first paint ${median(paint).toFixed(0).padStart(5)} ms, mark ${median(marks).toFixed(0).padStart(5)} ms, drawn ${median(drawn).toFixed(0).padStart(5)} ms, min ${Math.min(...drawn).toFixed(0)} (drawn: ${drawn.map((d) => d.toFixed(0)).join(', ')})`);
    });
  };
  console.log(`\nnavigation to the first game frame, medians of ${runs}, brotli served`);
  if (folders.length > 1) folders.forEach((f, k) => console.log(`  [${k + 1}] ${f}`));
  await measure('first visit, unthrottled', {});
  await measure('first visit, slow 4G and a 4x slower CPU', { profile: slow4g });
  await measure('later visit from the kept copy, unthrottled', { revisit: true });
  await measure('later visit, slow 4G and a 4x slower CPU', { revisit: true, profile: slow4g });
  console.log('\ngame scene');
  for (let k = 0; k < folders.length; k++) {
    const f = await frames(browser, urls[k]);
    console.log(`  ${label(k)}at ${f.buffer.join(' x ')} drawing-buffer pixels: frame ${f.mean.toFixed(1)} ms on average (${(1000 / f.mean).toFixed(0)} per second), p50 ${f.p50.toFixed(1)} ms, p95 ${f.p95.toFixed(1)} ms; ${f.drawCalls} draw calls`);
  }
  console.log(`(load average while measuring, 1 min: ${Math.min(...loads).toFixed(1)} to ${Math.max(...loads).toFixed(1)})`);
} finally {
  await browser.close();
  servers.forEach((s) => s.close());
}
