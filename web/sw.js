// Keeps the game playable offline. The page is asked of the network first, so a new build is
// seen at once, and taken from the cache when the network fails; everything else is named by
// its content's hash and is taken from the cache when there. A new build brings a new worker,
// which fills its own cache and then drops the older ones.
const version = CF_VERSION;
const files = CF_FILES;
const cacheName = "chromafield-" + version;
const page = new URL("./", self.location).href;

function isPage(url) {
  const bare = new URL(url);
  bare.search = "";
  return bare.href === page || bare.href === page + "index.html";
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      .then((cache) => cache.addAll(files))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names
            .filter((name) => name.startsWith("chromafield-") && name !== cacheName)
            .map((name) => caches.delete(name)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

async function fromNetworkFirst(request) {
  try {
    const response = await fetch(request);
    if (response.ok) {
      const cache = await caches.open(cacheName);
      await cache.put(page, response.clone());
    }
    return response;
  } catch (error) {
    const cached = await caches.match(page);
    if (cached) {
      return cached;
    }
    throw error;
  }
}

async function fromCacheFirst(request) {
  const cached = await caches.match(request);
  return cached ?? fetch(request);
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(isPage(request.url) ? fromNetworkFirst(request) : fromCacheFirst(request));
});
