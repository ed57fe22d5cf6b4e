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
      .then((cache) => cache.addAll(files))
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
      .then(() => self.clients.claim()),
  );
});

// The page itself comes from the network whenever there is one, so a new build is what the
// next visit starts; only without a network does the kept page start. Everything else the page
// asks for is kept under its build's address, so a hit is always the right version.
async function answer(request) {
  const cache = await caches.open(cacheName);
  if (request.mode === 'navigate') {
    try {
      const response = await fetch(request);
      if (response.ok) return response;
    } catch {
      // Offline: the kept page.
    }
    return (await cache.match(page)) ?? Response.error();
  }
  return (await cache.match(request)) ?? fetch(request);
}

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(answer(event.request));
});
