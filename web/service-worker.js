// The page's files kept in the browser, so that the page installed from it starts without
// a network after the first visit. The version names the files' content: a new build is
// a new worker, which the browser takes on the next visit; it keeps the new files and
// drops its old ones.
"use strict";
const VERSION = "@VERSION@";
const FILES = @FILES@;
// Each copy of the page (its folder, the worker's scope) keeps a cache of its own and
// removes only its own older versions: two copies on one site never take each other's.
const OWN = "tobralux " + self.registration.scope + " ";
const CACHE = OWN + VERSION;

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES);
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.startsWith(OWN) && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// The page's own files from the cache (the page with its query, "?frames=timer", as the
// page); anything else from the network.
self.addEventListener("fetch", function (event) {
  if (event.request.method !== "GET") return;
  const url = new URL(event.request.url);
  if (url.origin !== location.origin) return;
  const isPage = url.pathname.endsWith("/") || url.pathname.endsWith("/index.html");
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(isPage ? "./" : event.request, { ignoreSearch: isPage }).then(function (kept) {
      return kept || fetch(event.request);
    });
  }));
});
