// Runs before the game: once this tab owns the saved progress, the data folder is mounted on
// IndexedDB and filled from it, so the settings store opens with what the player saved last
// time. Without IndexedDB (or when the browser refuses it) the game plays from a folder in
// memory and tells the player that progress can't be saved.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  addRunDependency("cf-storage");
  cfOwnStore(function () {
    if (typeof indexedDB === "undefined" || indexedDB === null) {
      Module.cfStorage.failing = true;
      removeRunDependency("cf-storage");
      return;
    }
    FS.mount(IDBFS, {}, "/data");
    cfRepairEntries(function (lost) {
      Module.cfStorage.lost = lost;
      Module.cfStorage.mounted = true;
      try {
        FS.syncfs(true, function (error) {
          if (error) {
            cfStorageProblem("the saved progress could not be read", error);
          }
          removeRunDependency("cf-storage");
        });
      } catch (error) {
        cfStorageProblem("the saved progress could not be read", error);
        removeRunDependency("cf-storage");
      }
    });
  });
});

function cfStorageProblem(what, error) {
  console.warn("storage: " + what + ": " + error);
  Module.cfStorage.failing = true;
}

// One tab at a time owns the saved progress: a second one says so and waits, and goes on
// from what the first saved once that one closes. Two tabs writing in turn would each put
// back its own older copy.
function cfOwnStore(then) {
  const name = "chromafield-progress";
  const own = function () {
    Module.cfStorage.owner = true;
    then();
    // Held until the tab closes.
    return new Promise(function () {});
  };
  if (!navigator.locks) {
    own();
    return;
  }
  navigator.locks.request(name, { ifAvailable: true }, function (lock) {
    if (lock) {
      return own();
    }
    Module.cfStorage.owner = false;
    const status = document.getElementById("status");
    if (status) {
      status.textContent =
        "Chromafield is open in another tab. It goes on here once that tab is closed.";
    }
    navigator.locks.request(name, function () {
      if (status) {
        status.textContent = "Starting…";
      }
      return own();
    });
    return undefined;
  });
}

// The browser keeps each file of the data folder as one IndexedDB entry. An entry damaged
// outside the game (a cleaner, a sync tool, a disk fault) would stop the whole folder from
// loading: what can be mended (a wrong file mode, a missing timestamp, bytes held in another
// kind of array) is mended, an entry without usable bytes is dropped and named in `lost`, and
// everything else loads as it was.
function cfRepairEntries(done) {
  let finished = false;
  const lost = [];
  const finish = function () {
    if (!finished) {
      finished = true;
      done(lost);
    }
  };
  let request;
  try {
    request = indexedDB.open("/data");
  } catch (error) {
    finish();
    return;
  }
  request.onerror = function (event) {
    event.preventDefault();
    finish();
  };
  request.onsuccess = function () {
    const db = request.result;
    if (!db.objectStoreNames.contains("FILE_DATA")) {
      db.close();
      finish();
      return;
    }
    const transaction = db.transaction(["FILE_DATA"], "readwrite");
    transaction.oncomplete = transaction.onabort = function () {
      db.close();
      finish();
    };
    const store = transaction.objectStore("FILE_DATA");
    store.openCursor().onsuccess = function (event) {
      const cursor = event.target.result;
      if (!cursor) {
        // A write-ahead log without its database would be replayed into a fresh one.
        lost.forEach(function (path) {
          store.delete(path + "-wal");
          store.delete(path + "-shm");
        });
        return;
      }
      const mended = cfMendedEntry(String(cursor.key), cursor.value);
      if (mended === null) {
        lost.push(String(cursor.key));
        cursor.delete();
      } else if (mended !== cursor.value) {
        cursor.update(mended);
      }
      cursor.continue();
    };
  };
}

// The entry as IDBFS can load it, the same object when it needs nothing, or null when it holds
// nothing usable.
function cfMendedEntry(path, entry) {
  const folder = path === "/data";
  const kind = folder ? 0o040000 : 0o100000;
  const value = entry !== null && typeof entry === "object" ? entry : {};
  let contents = value.contents;
  if (!folder) {
    if (contents instanceof ArrayBuffer) {
      contents = new Uint8Array(contents);
    } else if (Array.isArray(contents) && contents.every(Number.isInteger)) {
      contents = Uint8Array.from(contents);
    } else if (!(contents instanceof Uint8Array)) {
      return null;
    }
    // A database of no bytes is a store that was lost, not an empty one.
    if (contents.length === 0 && path.endsWith(".db")) {
      return null;
    }
  }
  const timestamp =
    value.timestamp instanceof Date && !isNaN(value.timestamp.getTime())
      ? value.timestamp
      : new Date();
  const mode =
    Number.isInteger(value.mode) && (value.mode & 0o170000) === kind
      ? value.mode
      : kind | (folder ? 0o755 : 0o644);
  if (value === entry && contents === value.contents && timestamp === value.timestamp &&
      mode === value.mode) {
    return entry;
  }
  return folder ? { timestamp: timestamp, mode: mode } : { timestamp: timestamp, mode: mode, contents: contents };
}

// Copies the data folder back to IndexedDB. One copy runs at a time; asking while one runs
// queues a single further copy, which then sees every change made meanwhile. `failing` says
// whether the last copy failed (or there is nowhere to copy to); the game shows it.
Module.cfStorage = {
  owner: false,
  mounted: false,
  failing: false,
  lost: [],
  running: false,
  again: false,
  idleWaiters: [],
  persist: function () {
    const storage = Module.cfStorage;
    if (!storage.owner || !storage.mounted) {
      return;
    }
    if (storage.running) {
      storage.again = true;
      return;
    }
    storage.running = true;
    FS.syncfs(false, function (error) {
      if (error) {
        cfStorageProblem("progress could not be saved", error);
      } else {
        storage.failing = false;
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
