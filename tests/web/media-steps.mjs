// The browser test's step for damaged media: a copy of the build whose packed font is cut short
// and whose click sound is damaged plays on, says in the console which files it could not use,
// and draws its text in the built-in font.
import { execFileSync } from 'node:child_process';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, page as pagePath } from '../../tools/web/serve.mjs';
import { phoneContext } from './chromium.mjs';
import { waitUntil } from './wait.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '../..');

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// Where a content file's bytes lie in the package, found by its bytes: once, or it fails.
function placeOf(bytes, file) {
  const at = bytes.indexOf(file);
  check(at >= 0 && bytes.indexOf(file, at + 1) < 0, 'a content file is not once in the package');
  return at;
}

// The package keeps each file's length: the font is cut after its first 304 bytes by zeroing
// the rest. The sounds come beside the page, after its first frame: 24 bytes in the middle of
// the click are changed there (its compressed copies go, so the server sends the damaged one).
async function damagedMediaBuild(folder) {
  const copy = await mkdtemp(join(tmpdir(), 'runway-rope-media-'));
  await cp(folder, copy, { recursive: true, filter: (path) => !path.includes('CMakeFiles') });
  const data = join(copy, 'runway-rope.data');
  const bytes = await readFile(data);
  const font = await readFile(join(root, 'content/fonts/Quicksand-Bold.font'));
  const fontAt = placeOf(bytes, font);
  bytes.fill(0, fontAt + 304, fontAt + font.length);
  await writeFile(data, bytes);
  execFileSync('cmake', [`-DSOURCE=${join(root, 'apps/web')}`, `-DFOLDER=${copy}`, '-DBROTLI=brotli',
    '-DGZIP=gzip', '-P', join(root, 'apps/web/Ship.cmake')]);
  const clickFile = join(copy, 'sounds/click.ogg');
  const click = await readFile(clickFile);
  for (let i = click.length >> 1; i < (click.length >> 1) + 24; i++) click[i] ^= 0x5a;
  await writeFile(clickFile, click);
  await Promise.all(['.br', '.gz'].map((suffix) => rm(clickFile + suffix, { force: true })));
  return copy;
}

export function mediaSteps(folder, shotFolder) {
  return [['a cut font and a damaged sound: the game plays on, names both files and draws its text',
    async ({ browser }) => {
      const copy = await damagedMediaBuild(folder);
      const server = await serve(copy);
      const context = await phoneContext(browser);
      try {
        const page = await context.newPage();
        const errors = [];
        page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
        page.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
        await page.goto(`http://127.0.0.1:${server.address().port}/${pagePath}`);
        await waitUntil(() => page.evaluate(() => globalThis.Module?.gameState?.()?.scene === 'Game'),
          'the game scene', { limit: 60000, seen: () => errors.join('\n') });
        // The sounds decode in the frames after the game's first: the click's verdict comes then.
        await waitUntil(() => errors.some((line) => line.includes('sounds/click.ogg')),
          'a word about the damaged click', { seen: () => errors.join('\n') });
        const said = (text) => errors.some((line) => line.includes(text));
        check(said('fonts/Quicksand-Bold.font: ') && said('drawn in the built-in font'),
          `the font was not named\n${errors.join('\n')}`);
        check(said('sounds/click.ogg: the sound cannot be played'), `the click was not named\n${errors.join('\n')}`);
        const others = errors.filter((line) => !line.includes('Quicksand-Bold.font') && !line.includes('click.ogg'));
        check(!others.length, others.join('\n'));
        const state = await page.evaluate(() => Module.gameState());
        check(state.scene === 'Game' && state.moneyText === `x${state.money}`,
          `the game did not play on: ${JSON.stringify({ scene: state.scene, money: state.moneyText })}`);
        await page.screenshot({ path: join(shotFolder, 'damaged-media.png') });
      } finally {
        await context.close();
        server.closeAllConnections();
        await new Promise((done) => server.close(done));
        await rm(copy, { recursive: true, force: true });
      }
    }]];
}
