// The offline cache: the whole site is kept at the first visit, and every later load is served
// from it, so that the game plays without a network. A new build has a new version (a hash of
// its files), which replaces the old cache.
const VERSION = '@VERSION@';
const FILES = [@FILES@];
const CACHE = 'velbrin-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('velbrin-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  // The page's own address may carry a query (a seed, the tests' clock): the page is the same.
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, {ignoreSearch: true}))
    .then((hit) => hit || fetch(event.request)));
});
