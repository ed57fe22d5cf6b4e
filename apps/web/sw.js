// The page's service worker: it keeps one build of the game so the game starts offline after
// the first visit. Each build has its own id, so its files have their own addresses (?v=id) and
// its own cache; a new build's worker fetches its files whole, then drops the older caches.
const build = '@RR_BUILD@';
const cacheName = `runway-rope-${build}`;
const page = 'runway-rope.html';
const files = @RR_FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      // The page asked past the browser's own cache, so that the kept page is this build's.
      .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names
            .filter((name) => name.startsWith('runway-rope-') && name !== cacheName)
            .map((name) => caches.delete(name)),
        ),
      )
      .then(() => self.clients.claim())
      // Now the only build kept: a page of an older one offers to reload into it.
      .then(() => self.clients.matchAll())
      .then((pages) => pages.forEach((client) => client.postMessage({ kept: build }))),
  );
});

// Every visit starts from the kept build, the page too, waiting for no network (on a slow
// phone a round trip for the page alone costs a few hundred milliseconds). The browser looks
// for a new worker after each navigation: a new build's worker keeps its files whole and takes
// over, the open page offers to reload into it, and the next visit starts it. Everything the
// page asks for is kept under its build's address, so a hit is always the right version.
async function answer(request) {
  const cache = await caches.open(cacheName);
  if (request.mode === 'navigate') return (await cache.match(page)) ?? fetch(request);
  return (await cache.match(request)) ?? fetch(request);
}

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(answer(event.request));
});
