// The game's service worker: keeps this build's files, so that after the first visit the
// game loads and plays offline. The build writes its content's hash below; a new build is
// a new cache, and the old one is dropped once the new one is in place.
const VERSION = '@ZEMROLD_BUILD@';
const CACHE = 'zemrold-' + VERSION;
const FILES = ['./', 'index.html', 'zemrold.js', 'zemrold.wasm', 'zemrold.data', 'manifest.webmanifest',
  'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('zemrold-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The build's own files come from the cache, anything else (analytics) from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
