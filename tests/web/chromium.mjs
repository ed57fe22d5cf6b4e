// Debian's chromium, headless, drawing WebGL2 with SwiftShader: the one way the browser test and
// the page's figures start it.
import { chromium } from 'playwright-core';

// No --disable-gpu: the page draws through SwiftShader either way, but without a GPU process the
// browser's own background work starves behind the page's frames (a service worker's update
// waited a minute). The rest keep a browser in a closed network from calling out.
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic',
  '--no-first-run', '--disable-background-networking', '--disable-component-update',
  '--disable-sync'];

/// The browser at executablePath.
export function launch(executablePath) {
  const extra = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  return chromium.launch({ executablePath, headless: true, args: [...args, ...extra] });
}

/// A browser of its own with its profile kept in userDataDir, as one phone context (see below).
export function launchPhone(executablePath, userDataDir) {
  const extra = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  return chromium.launchPersistentContext(userDataDir, {
    executablePath, headless: true, args: [...args, ...extra], ...phoneShape(),
  });
}

/// A phone of 390 x 844 CSS pixels at device scale 3, with touch.
export const phone = { width: 390, height: 844, deviceScaleFactor: 3 };

/// A new browser context shaped as that phone.
export function phoneContext(browser) {
  return browser.newContext(phoneShape());
}

function phoneShape() {
  return {
    hasTouch: true, isMobile: true,
    viewport: { width: phone.width, height: phone.height },
    deviceScaleFactor: phone.deviceScaleFactor,
  };
}
