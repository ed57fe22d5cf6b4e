// The browser test's steps for the first minute: a new player on a 390 x 844 phone of its own (a
// fresh browser storage) who does only what the tutorial hand shows. It reads the hand's place
// and size from the game's state, watches the hand through one press (from when it starts to
// shrink until it is back at its size), then does the same with a finger of its own: down where
// the hand pressed, along its path frame by frame, up where it lifted. Nothing else is known to
// it, and it must reach the end of the tutorial.
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { page as pagePath } from '../../tools/web/serve.mjs';
import { phoneContext } from './chromium.mjs';
import { waitUntil } from './wait.mjs';

function check(condition, message) {
  if (!condition) throw new Error(message);
}

class Newcomer {
  static async open(browser, server) {
    const context = await phoneContext(browser);
    const page = await context.newPage();
    const self = new Newcomer(context, page);
    await page.goto(`${server.url}${pagePath}`);
    await self.ready('the tutorial hand showing');
    self.cdp = await context.newCDPSession(page);
    return self;
  }

  constructor(context, page) {
    this.context = context;
    this.page = page;
    this.failures = [];
    page.on('console', (m) => m.type() === 'error' && this.failures.push(m.text()));
    page.on('pageerror', (error) => this.failures.push(error.message));
  }

  ready(what) {
    return waitUntil(() => this.page.evaluate(
      () => typeof Module !== 'undefined' && Boolean(Module.gameState) && Boolean(Module.gameState().hand)),
    what);
  }

  async reload() {
    await this.page.reload();
    await this.ready('the game back after the reload');
  }

  // Plays one frame; the tutorial's step and the hand as drawn then, in CSS pixels.
  frame() {
    return this.page.evaluate(() => new Promise((done) => requestAnimationFrame(() => {
      const s = Module.gameState();
      const canvas = Module.canvas;
      const ratio = canvas.width / canvas.getBoundingClientRect().width;
      done({
        step: s.tutorialStep, over: s.tutorialShown, items: s.items, money: s.money,
        hand: { shown: s.hand.shown, scale: s.hand.scale,
          x: s.hand.x / ratio, y: (canvas.height - s.hand.y) / ratio },
      });
    })));
  }

  // The hand's path through one whole press, a point a frame; null when none within `frames`.
  async watch(frames, seen) {
    let path = [];
    let full = 0;
    for (let i = 0; i < frames; i++) {
      const state = await this.frame();
      seen(state);
      const { hand } = state;
      if (!hand.shown) {
        path = [];
        full = 0;
        continue;
      }
      const pressed = hand.scale < 0.98 * full;
      if (pressed) path.push({ x: hand.x, y: hand.y });
      else if (path.length) return [...path, { x: hand.x, y: hand.y }];
      else full = Math.max(full, hand.scale);
    }
    return null;
  }

  async touch(type, point) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x: point.x, y: point.y, id: 1 }],
    });
  }

  // The finger does what the hand did, frame by frame.
  async do(path, seen) {
    await this.touch('touchStart', path[0]);
    seen(await this.frame());
    for (const point of path.slice(1)) {
      await this.touch('touchMove', point);
      seen(await this.frame());
    }
    await this.touch('touchEnd', path[path.length - 1]);
    seen(await this.frame());
  }

  close() {
    return this.context.close();
  }
}

export function tutorialSteps(shotFolder) {
  return [
    ['a fresh player who only follows the hand earns, buys, lays the rope, taps and merges, and the tutorial ends', async ({ browser, server }) => {
      const p = await Newcomer.open(browser, server);
      try {
        await mkdir(shotFolder, { recursive: true });
        const steps = [];
        let last = null;
        const seen = (state) => {
          last = state;
          if (steps[steps.length - 1] !== state.step) steps.push(state.step);
        };
        for (let gesture = 0; gesture < 30 && !(last && last.over); gesture++) {
          const path = await p.watch(3600, seen);
          check(path, `the hand showed nothing to do at step ${last && last.step}: ${JSON.stringify(last)}`);
          // The hand of each hint, seen on the phone just before the finger follows it.
          await p.page.screenshot({ path: join(shotFolder, `tutorial-${gesture + 1}-step-${last.step}.png`) });
          await p.do(path, seen);
        }
        check(last.over, `the tutorial did not end: steps ${steps.join(', ')}`);
        check(steps.join(',') === '0,1,2,3', `the steps went ${steps.join(', ')}`);
        check(last.items.length === 1 && last.items[0].rank === 2,
          `the first merge should leave one item of rank 2: ${JSON.stringify(last.items)}`);
        check(!p.failures.length, p.failures.join('\n'));

        // Back after a reload while dresses ride: the anchor lies loose (and the tutorial's won
        // level waits on its win screen), and the hand alone shows what to do again until the
        // rope is laid and a dress pays.
        await waitUntil(() => p.page.evaluate(() => Module.gameState().riding > 0), 'a dress riding');
        await p.reload();
        const back = await p.page.evaluate(() => Module.gameState());
        check(!back.attached, `the anchor should start loose after a reload: ${JSON.stringify(back)}`);
        let laidWith = null;
        for (let gesture = 0; gesture < 3 && laidWith === null; gesture++) {
          const path = await p.watch(3600, seen);
          check(path, `after the reload the hand showed nothing to do: ${JSON.stringify(
            await p.page.evaluate(() => Module.gameState()))}`);
          await p.page.screenshot({ path: join(shotFolder, `tutorial-returning-${gesture + 1}.png`) });
          const before = last.money;
          await p.do(path, seen);
          // Laid once the anchor has snapped onto its ring; else the hand comes back.
          const { attached } = await waitUntil(() => p.page.evaluate(() => {
            const s = Module.gameState();
            return (s.attached || s.hand.shown) && s;
          }), 'the rope laid or the hand back');
          if (attached) laidWith = before;
        }
        check(laidWith !== null, `the hand never led to a laid rope: ${JSON.stringify(last)}`);
        await waitUntil(() => p.page.evaluate((money) => Module.gameState().money > money, laidWith),
          'a dress paying after the lay', { seen: () => JSON.stringify(last) });
        check(!p.failures.length, p.failures.join('\n'));
      } finally {
        await p.close();
      }
    }],
  ];
}
