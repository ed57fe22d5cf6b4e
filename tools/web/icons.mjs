// Draws the page's icons from apps/web/icon.svg in the browser the browser test uses:
//   (cd tests/web && npm ci) && node tools/web/icons.mjs
import { readFile } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from '../../tests/web/node_modules/playwright-core/index.mjs';

const web = join(dirname(fileURLToPath(import.meta.url)), '../../apps/web');
const svg = await readFile(join(web, 'icon.svg'), 'utf8');
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium' });
for (const size of [192, 512]) {
  const page = await browser.newPage({ viewport: { width: size, height: size } });
  await page.setContent(`<style>body{margin:0}svg{display:block;width:${size}px;height:${size}px}</style>${svg}`);
  await page.screenshot({ path: join(web, `icon-${size}.png`) });
}
await browser.close();
