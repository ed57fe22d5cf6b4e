// The browser test's steps for sound, haptics and the settings menu, played by touch like the
// other steps: the sound switch survives a reload, and a merge vibrates the phone (a stand-in
// for the browser's vibration records every pattern the game asks for; the sounds started are
// recorded too).

import { waitUntil } from './wait.mjs';

// Runs in the page before the game: navigator.vibrate records instead of buzzing, and the length
// of every sound buffer started is kept in rrSounds.
export function recordFeedback() {
  window.rrVibrations = [];
  window.rrSounds = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.rrSounds.push(this.buffer ? this.buffer.duration : 0);
    return start.apply(this, args);
  };
  Object.defineProperty(navigator, 'vibrate', {
    configurable: true,
    value: (pattern) => {
      window.rrVibrations.push(Array.isArray(pattern) ? [...pattern] : [pattern]);
      return true;
    },
  });
}

// The medium impact of a merge, as the web build's haptics play it.
const mergePattern = [18];

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// Where a named object of the scene shows, in CSS pixels from the canvas's top-left.
export async function pointOf(phone, name) {
  const point = await phone.page.evaluate((objectName) => {
    const at = Module.screenPoint(objectName);
    if (at.x === undefined) return null;
    const canvas = Module.canvas;
    const ratio = canvas.width / canvas.getBoundingClientRect().width;
    return { x: at.x / ratio, y: (canvas.height - at.y) / ratio };
  }, name);
  check(point, `no ${name} in the scene`);
  return point;
}

// The same for a point the game state gives in the engine's pixels.
function cssOf(phone, enginePoint) {
  return phone.page.evaluate(({ x, y }) => {
    const canvas = Module.canvas;
    const ratio = canvas.width / canvas.getBoundingClientRect().width;
    return { x: x / ratio, y: (canvas.height - y) / ratio };
  }, enginePoint);
}

export async function tapOn(phone, name) {
  const { x, y } = await pointOf(phone, name);
  await phone.tap(x, y);
}

// Opens the settings menu and waits for its switches to slide into place: the last switch
// stands still from one frame to the next.
export async function openSettings(phone) {
  await tapOn(phone, 'Settings Button');
  let last = null;
  await waitUntil(async () => {
    await phone.frames(1);
    const at = await pointOf(phone, 'Haptics Button');
    const still = last && at.x === last.x && at.y === last.y;
    last = at;
    return still;
  }, 'the settings switches sliding into place');
}

function waitForState(phone, what, test, seconds) {
  return phone.until(test, what, seconds * 1000);
}

// A straight drag in `count` steps.
function line(from, to, count = 24) {
  return Array.from({ length: count + 1 }, (_, i) => ({
    x: from.x + ((to.x - from.x) * i) / count,
    y: from.y + ((to.y - from.y) * i) / count,
  }));
}

export const feedbackSteps = [
  ['the settings menu turns sound off, and after a reload it is still off', async ({ phone: p }) => {
    check((await p.state()).audioMuted === false, 'sound should start on');
    await openSettings(p);
    await tapOn(p, 'Sound Button');
    await p.frames(2);
    check((await p.state()).audioMuted === true, 'the sound button did not turn sound off');
    await p.shot('settings-sound-off');

    await p.reload();
    await p.frames(5);
    check((await p.state()).audioMuted === true, 'after the reload sound is on again');
    await openSettings(p);
    await p.shot('settings-after-reload');
    await tapOn(p, 'Sound Button');
    await p.frames(2);
    check((await p.state()).audioMuted === false, 'the sound button did not turn sound back on');
    await tapOn(p, 'Settings Button');
  }],

  ['a merge vibrates the phone', async ({ phone: p }) => {
    // Money from play: the rope laid onto its target, dresses riding it to the counter.
    await p.drag(line(await pointOf(p, 'Anchor'), await pointOf(p, 'Anchor Target')));
    const start = (await p.state()).money;
    await waitForState(p, 'dresses paying for two items', (s) => s.money >= start + 24, 90);
    await tapOn(p, 'Buy Button');
    await p.frames(5);
    await tapOn(p, 'Buy Button');
    const bought = await waitForState(p, 'two items bought', (s) => s.items.length >= 2, 10);
    const [a, b] = bought.items.filter((item) => item.type === 0 && item.rank === 1);
    check(a && b, `no two equal items to merge: ${JSON.stringify(bought.items)}`);
    check(!(await p.state()).hapticMuted, 'haptics should be on');

    // The anchor lifted off its target halts the dresses; once the last coins have landed,
    // nothing else buzzes.
    const anchor = await pointOf(p, 'Anchor');
    await p.drag(line(anchor, { x: anchor.x - 60, y: anchor.y - 80 }, 8));
    await waitUntil(async () => {
      await p.page.evaluate(() => { window.rrVibrations.length = 0; });
      await p.frames(90);
      return p.page.evaluate(() => !window.rrVibrations.length);
    }, 'the last coins landing');
    await p.page.evaluate(() => { window.rrVibrations.length = 0; });
    await p.drag(line(await cssOf(p, a), await cssOf(p, b), 12));
    await waitForState(p, 'the merge', (s) => s.items.some((item) => item.rank === 2), 10);
    const felt = await p.page.evaluate(() => window.rrVibrations);
    check(felt.some((pattern) => JSON.stringify(pattern) === JSON.stringify(mergePattern)),
      `the merge asked for no ${JSON.stringify(mergePattern)} buzz: ${JSON.stringify(felt)}`);
    await p.shot('merged');
  }],
];
