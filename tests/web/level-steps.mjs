// The browser test's steps for a level's end, a retry and the upgrades, on a phone of their own
// that starts from a saved game one purchase short of the Catwalk's goal (16 items bought):
// tests/fixtures/saves/catwalk-one-item-short.tolvik, written from the .json beside it with
// `savefile write`. The shipped page has no time scale, so the level is won by that purchase.
// The last step taps every button and cancels touches; no console error may come of any step but
// the game's own "Game is already started." line.
import { readFile } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { pointOf, tapOn } from './feedback-steps.mjs';
import { waitUntil } from './wait.mjs';

const saveFile = join(dirname(fileURLToPath(import.meta.url)),
  '../fixtures/saves/catwalk-one-item-short.tolvik');

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// Runs in the page before the game's script, on the tab's first visit only: the saved game put
// into the page's database, where the game reads it at its start.
const storingSave = (bytes) => `(${(contents) => {
  if (location.protocol !== 'http:' || window.name === 'save put') return;
  window.name = 'save put';
  const request = indexedDB.open('/persist', 21);
  request.onupgradeneeded = () => {
    request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
  };
  request.onsuccess = () => {
    const db = request.result;
    const transaction = db.transaction(['FILE_DATA'], 'readwrite');
    transaction.objectStore('FILE_DATA').put(
      { mode: 0o100666, contents: new Uint8Array(contents), timestamp: new Date() },
      '/persist/TolvikGames.tolvik');
    transaction.oncomplete = () => db.close();
  };
}})(${JSON.stringify([...bytes])})`;

// Waits until the named object stands still from one frame to the next (a menu slid open).
async function settled(p, name) {
  let last = null;
  await waitUntil(async () => {
    await p.frames(1);
    const at = await pointOf(p, name);
    const still = last && at.x === last.x && at.y === last.y;
    last = at;
    return still;
  }, `${name} coming to rest`);
}

// The share of a screenshot's pixels darker than half, and the colour at a CSS point.
function darkShare(shot) {
  let dark = 0;
  for (let y = 0; y < shot.height; y += 4) {
    for (let x = 0; x < shot.width; x += 4) {
      const [r, g, b] = shot.pixel(x, y);
      dark += 0.299 * r + 0.587 * g + 0.114 * b < 128 ? 1 : 0;
    }
  }
  return dark / (Math.ceil(shot.height / 4) * Math.ceil(shot.width / 4));
}
const colourAt = (shot, { x, y }, scale) => shot.pixel(Math.floor(x * scale), Math.floor(y * scale));
// The stars' gold fill, as against the white outline and the dark panel behind.
const gold = ([r, g, b]) => r > 220 && g > 150 && g < 230 && b < 150;

const near2 = (a, b, within) => Math.hypot(a.x - b.x, a.y - b.y) < within;
const near = (a, b) => near2(a, b, 1);

// Console errors and page errors but the game's own line for a start while started.
const failures = (p) => p.log.failures.filter((line) => !line.includes('Game is already started.'));
const clean = (p) => check(!failures(p).length, failures(p).join('\n'));

export function levelSteps() {
  let p = null;
  let rest = null;
  return [
    ['a level one purchase short of its goal is won by it, and the win screen shows its stars', async ({ browser, server, Phone }) => {
      p = await Phone.open(browser, server, { init: storingSave(await readFile(saveFile)) });
      const start = await p.until((s) => s.level === 1 && s.items.length === 2, 'the saved game on the Catwalk');
      rest = start.anchor;
      await tapOn(p, 'Buy Button');
      // Won well within the level's first star time: all three fill, one after another.
      const stars = await Promise.all([1, 2, 3].map((n) => pointOf(p, `Star ${n}`)));
      let shot = null;
      await waitUntil(async () => {
        shot = await p.shot('level-won');
        const scale = shot.width / (await p.page.evaluate(() => innerWidth));
        return stars.every((star) => gold(colourAt(shot, star, scale)));
      }, 'the win screen\'s three stars filling', {
        seen: async () => JSON.stringify(stars.map((star) => colourAt(shot, star, shot.width / 390))),
      });
      clean(p);
    }],

    ['going on from the win screen pays the prize and loads the next level', async () => {
      const before = await p.state();
      await tapOn(p, 'Continue Button');
      const after = await p.until((s) => s.level === 2, 'the next level loading');
      // The Catwalk's prize, 200 (money_per_level.json), and no purchase meanwhile.
      check(after.money >= before.money + 200, `the money went from ${before.money} to ${after.money}`);
      clean(p);
    }],

    ['"Retry" visibly plays the level again: the screen fades, the rope lies at rest, the hand shows the lay', async () => {
      const before = await p.state();
      // Briskly: the page draws slowly under the test's software drawing.
      await p.drag([await p.css(before.anchor), await p.css(before.target)], 12, 5);
      await p.until((s) => s.attached, 'the anchor attaching');
      await tapOn(p, 'Restart Button');
      await waitUntil(async () => darkShare(await p.shot('level-retry-fade')) > 0.5, 'the screen fading');
      const after = await p.until((s) => !s.attached && near(s.anchor, rest),
        'the anchor back at rest, unattached');
      check(after.level === 2 && after.items.length === before.items.length,
        `the retry should keep the level and the items: ${JSON.stringify(after)}`);
      await p.until((s) => s.hand.shown, 'the hand showing the lay', 10000);
      await p.shot('level-retried');
      clean(p);
    }],

    ['an upgrade bought changes the dresses\' speed, and another a new dress\'s price', async () => {
      await tapOn(p, 'Upgrades Button');
      await settled(p, 'Walk Speed Buy Button');
      const before = await p.state();
      await tapOn(p, 'Walk Speed Buy Button');
      const faster = await p.until((s) => s.upgrades.DressSpeedUpgrade === 1, 'the walk speed bought');
      check(faster.dressSpeed > before.dressSpeed && faster.money < before.money,
        `walk speed ${before.dressSpeed} -> ${faster.dressSpeed}, money ${before.money} -> ${faster.money}`);
      await tapOn(p, 'Starting Price Buy Button');
      const dearer = await p.until((s) => s.upgrades.DressPriceUpgrade === 1, 'the starting price bought');
      check(dearer.dressPrice > before.dressPrice,
        `a new dress's price ${before.dressPrice} -> ${dearer.dressPrice}`);
      await p.shot('upgrades-bought');
      await tapOn(p, 'Upgrade Menu Close Button');
      clean(p);
    }],

    ['every button tapped and touches cancelled by the system leave no console error', async () => {
      const buttons = ['Settings Button', 'Sound Button', 'Sound Button', 'Haptics Button',
        'Haptics Button', 'Settings Button', 'Upgrades Button', 'Walk Speed Buy Button',
        'Starting Price Buy Button', 'Coin Value Buy Button', 'Upgrade Menu Close Button',
        'Buy Button', 'Length Button', 'Restart Button'];
      // Each menu slid into place, open or shut, before the next tap.
      const slides = { 'Settings Button': 'Sound Button', 'Upgrades Button': 'Walk Speed Buy Button',
        'Upgrade Menu Close Button': 'Upgrade Menu' };
      for (const name of buttons) {
        await tapOn(p, name);
        if (slides[name]) await settled(p, slides[name]);
      }
      await p.until((s) => !s.attached && near(s.anchor, rest), 'the level loaded again');
      // The system takes the finger away mid-drag: an item goes home (dropped, it would take the
      // empty slot under the finger), the anchor back where it was pressed. The state gives an
      // item's saved slot and the anchor where it is; one board unit is a quarter of the way from
      // the anchor's rest to its target.
      const before = await p.state();
      const unit = { x: (before.target.x - before.anchor.x) / 4, y: (before.target.y - before.anchor.y) / 4 };
      const item = before.items[0];
      const empty = [1, -1].map((k) => ({ x: item.x + k * unit.x, y: item.y + k * unit.y }))
        .find((slot) => !before.items.some((other) => near2(other, slot, 0.3 * Math.abs(unit.x))));
      check(empty, `no empty slot beside the item at ${JSON.stringify(item)}`);
      // The anchor one unit up the board's left edge (the engine's y runs up).
      const anchorTo = { x: before.anchor.x, y: before.anchor.y + Math.abs(unit.x) };
      for (const [from, to, moved] of [[item, empty, () => true],
        [before.anchor, anchorTo, (s) => !near(s.anchor, before.anchor)]]) {
        const [a, b] = [await p.css(from), await p.css(to)];
        await p.touch('touchStart', a.x, a.y);
        await p.frames(2);
        for (let i = 1; i <= 10; i++) {
          await p.touch('touchMove', a.x + (b.x - a.x) * i / 10, a.y + (b.y - a.y) * i / 10);
          await p.frames(1);
        }
        await p.until(moved, 'the anchor following the finger');
        await p.touch('touchCancel', b.x, b.y);
        await p.until((s) => near(s.items[0], item) && near(s.anchor, before.anchor) && !s.attached,
          'the item and the anchor back where they were pressed');
      }
      clean(p);
      await p.close();
    }],
  ];
}
