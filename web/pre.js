// Runs before the game: the data folder is mounted on IndexedDB and filled from it, so the
// settings store opens with the progress the player saved last time.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("cf-storage");
  FS.syncfs(true, function (error) {
    if (error) {
      console.error("storage: the saved progress could not be read: " + error);
    }
    removeRunDependency("cf-storage");
  });
});

// Copies the data folder back to IndexedDB. One copy runs at a time; asking while one runs
// queues a single further copy, which then sees every change made meanwhile.
Module.cfStorage = {
  running: false,
  again: false,
  idleWaiters: [],
  persist: function () {
    const storage = Module.cfStorage;
    if (storage.running) {
      storage.again = true;
      return;
    }
    storage.running = true;
    FS.syncfs(false, function (error) {
      if (error) {
        console.error("storage: progress could not be saved: " + error);
      }
      storage.running = false;
      if (storage.again) {
        storage.again = false;
        storage.persist();
        return;
      }
      storage.idleWaiters.splice(0).forEach(function (resolve) { resolve(); });
    });
  },
  // Resolves once every copy asked for so far has finished.
  idle: function () {
    const storage = Module.cfStorage;
    if (!storage.running) {
      return Promise.resolve();
    }
    return new Promise(function (resolve) { storage.idleWaiters.push(resolve); });
  },
};

// A tab that is closed or sent away may never run another frame.
window.addEventListener("pagehide", function () {
  if (typeof FS !== "undefined" && Module.calledRun) {
    Module.cfStorage.persist();
  }
});

// What the browser test reads: the state dump, and where to touch to reach a button or an
// arena point, in CSS pixels of the page (null when there is no such point).
function cfToCss(pixels) {
  if (pixels === null) {
    return null;
  }
  const canvas = document.getElementById("canvas");
  const rect = canvas.getBoundingClientRect();
  return {
    x: rect.left + (pixels[0] * rect.width) / canvas.width,
    y: rect.top + (pixels[1] * rect.height) / canvas.height,
  };
}

Module.chromafield = {
  dump: function () {
    return JSON.parse(UTF8ToString(Module._cf_test_dump()));
  },
  pressablePoint: function (name) {
    const length = lengthBytesUTF8(name) + 1;
    const text = Module._malloc(length);
    stringToUTF8(name, text, length);
    const point = JSON.parse(UTF8ToString(Module._cf_test_pressable_point(text)));
    Module._free(text);
    return cfToCss(point);
  },
  arenaPoint: function (x, z) {
    return cfToCss(JSON.parse(UTF8ToString(Module._cf_test_arena_point(x, z))));
  },
  storageIdle: function () {
    return Module.cfStorage.idle();
  },
};
