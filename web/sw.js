// The service worker published beside the page: once the page has been
// opened from a server, it opens again without the network (from the home
// screen, say). The network comes first, so that a new version is taken as
// soon as it is published; the last copy kept serves when it fails.
'use strict';

const CACHE = 'dazudozuv';
const here = new URL(self.location.href);
const asked = new URL(here.searchParams.get('page') || 'dazudozuv.html', here);
// Only a page of this server is kept.
const PAGE = (asked.origin === here.origin ? asked : new URL('dazudozuv.html', here)).href;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.add(PAGE)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  url.search = '';
  url.hash = '';
  if (event.request.method !== 'GET' || url.href !== PAGE) return;
  event.respondWith(
    fetch(event.request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          event.waitUntil(caches.open(CACHE).then((cache) => cache.put(PAGE, copy)));
        }
        return response;
      })
      .catch(() => caches.match(PAGE).then((kept) => kept || Response.error())),
  );
});
