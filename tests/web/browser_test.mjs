// Plays the web build in headless Chromium at a phone's size with real touch events: picks a
// colour on the colour screen, paints the field, checks the painted cubes through the page's
// state dump, reloads and checks that the progress was kept. Saves screenshots of the colour
// screen and of the level. Usage: node tests/web/browser_test.mjs WEB_BUILD_DIR OUT_DIR
import { spawn } from "node:child_process";
import { appendFileSync, copyFileSync, mkdirSync, mkdtempSync, rmSync, statSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, "../..");
const require = createRequire(join(repo, "web/package.json"));
const puppeteer = require("puppeteer-core");

const [buildDir, outDir] = process.argv.slice(2).map((p) => resolve(p));
if (!buildDir || !outDir) {
  console.error("usage: browser_test.mjs WEB_BUILD_DIR OUT_DIR");
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
let passed = 0;
let failed = 0;
function check(name, ok, detail) {
  if (ok) {
    passed++;
    console.log(`ok: ${name}`);
  } else {
    failed++;
    console.log(`FAILED: ${name}${detail === undefined ? "" : ": " + detail}`);
  }
}

// The server logs every request it answers into `requests` ("METHOD PATH STATUS BYTES ENCODING").
const requests = [];
function startServer(dir = buildDir, port = 0) {
  return new Promise((resolveUrl, reject) => {
    const server = spawn(process.execPath, [join(repo, "web/serve.mjs"), dir, String(port), "--log"], {
      stdio: ["ignore", "pipe", "inherit"],
    });
    server.on("error", reject);
    server.on("exit", (code) => reject(new Error(`the server stopped (${code})`)));
    server.stdout.setEncoding("utf8");
    let pending = "";
    server.stdout.on("data", (text) => {
      pending += text;
      const lines = pending.split("\n");
      pending = lines.pop();
      for (const line of lines) {
        const match = /^serving (\S+)/.exec(line);
        if (match) {
          server.removeAllListeners("exit");
          resolveUrl({ server, url: match[1] });
        } else if (line) {
          requests.push(line);
        }
      }
    });
  });
}

const dump = (page) => page.evaluate(() => Module.chromafield.dump());

async function waitForDump(page, what, predicate, seconds = 60) {
  const deadline = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < deadline) {
    last = await page
      .evaluate(() => (globalThis.Module?.calledRun ? Module.chromafield.dump() : null))
      .catch(() => null);
    if (last !== null && predicate(last)) {
      return last;
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`timed out waiting for ${what}; last dump: ${JSON.stringify(last)}`);
}

async function tapPressable(page, name) {
  const point = await page.evaluate((n) => Module.chromafield.pressablePoint(n), name);
  if (point === null) {
    throw new Error(`no active ${name} to tap`);
  }
  await page.touchscreen.tap(point.x, point.y);
  // A player's taps are frames apart.
  await new Promise((r) => setTimeout(r, 300));
}

let { server, url } = await startServer();
const status = async (path) => (await fetch(url + path)).status;
const served = {
  wasm: (await fetch(url + "chromafield.wasm")).headers.get("content-type"),
  outside: await status("..%2f..%2fetc%2fpasswd"),
  malformed: await status("%E0%A4%A"),
};
check(
  "the server gives wasm its type and nothing outside its folder",
  served.wasm === "application/wasm" && served.outside === 403 && served.malformed === 400,
  JSON.stringify(served),
);

// --- Compressed and cached transfer -------------------------------------------------------
{
  const page = await (await fetch(url)).text();
  const wasmUrl = /"wasm":\{"url":"([^"]+)"/.exec(page)?.[1];
  const headersOf = async (path, accept, extra = {}) => {
    const response = await fetch(url + path, { headers: { "Accept-Encoding": accept, ...extra } });
    await response.arrayBuffer();
    return { status: response.status, encoding: response.headers.get("content-encoding"),
      cache: response.headers.get("cache-control"), etag: response.headers.get("etag") };
  };
  const br = await headersOf(wasmUrl, "gzip, deflate, br");
  const gzip = await headersOf(wasmUrl, "gzip, br;q=0");
  const plain = await headersOf(wasmUrl, "identity");
  const again = await headersOf(wasmUrl, "gzip, deflate, br", { "If-None-Match": br.etag });
  const index = await headersOf("", "gzip, deflate, br");
  const stale = await headersOf("chromafield.wasm?v=0", "br");
  const seen = { br, gzip, plain, again, index, stale };
  check(
    "the server sends the best accepted encoding, versioned files for a year, the page revalidated",
    wasmUrl !== undefined && br.encoding === "br" && gzip.encoding === "gzip" &&
      plain.encoding === null && br.cache.includes("max-age=31536000") &&
      again.status === 304 && index.encoding === "br" && index.cache === "no-cache" &&
      stale.cache === "no-cache" && br.etag !== gzip.etag,
    JSON.stringify(seen),
  );
}
// -------------------------------------------------------------------------------------------
const profile = mkdtempSync(join(tmpdir(), "chromafield-browser-"));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
  headless: true,
  userDataDir: profile,
  args: [
    "--no-sandbox",
    "--disable-dev-shm-usage",
    // No GPU here: WebGL 2 through the software rasteriser.
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
  ],
});
try {
  const page = await browser.newPage();
  const errors = [];
  page.on("console", (message) => {
    if (message.type() === "error") {
      errors.push(message.text());
    }
  });
  page.on("pageerror", (error) => errors.push(String(error)));
  await page.setViewport(phone);
  // Records what the game asks the Vibration API for. The driver's own calls count as gestures
  // to the browser, so the page is shown the activation that a player's touch alone would give.
  await page.evaluateOnNewDocument(() => {
    window.vibrations = [];
    navigator.vibrate = (pattern) => {
      window.vibrations.push(pattern);
      return true;
    };
    let touched = false;
    window.addEventListener("touchend", () => (touched = true), { capture: true });
    Object.defineProperty(navigator, "userActivation", {
      get: () => ({ hasBeenActive: touched, isActive: touched }),
    });
  });
  // --- The loading screen's progress: every value the bar and its caption take ---------------
  await page.evaluateOnNewDocument(() => {
    window.progressSeen = [];
    document.addEventListener("DOMContentLoaded", () => {
      const track = document.getElementById("track");
      const status = document.getElementById("status");
      const note = () =>
        window.progressSeen.push([Number(track.getAttribute("aria-valuenow")), status.textContent]);
      new MutationObserver(note).observe(track, { attributes: true });
      new MutationObserver(note).observe(status, { childList: true, characterData: true, subtree: true });
    });
  });
  // -------------------------------------------------------------------------------------------

  const started = Date.now();
  await page.goto(url, { waitUntil: "load" });
  let state = await waitForDump(page, "the colour screen", (d) => d.gameState === "Color");
  const loadSeconds = (Date.now() - started) / 1000;
  const size = ["chromafield.wasm", "chromafield.data", "chromafield.js"].map(
    (f) => statSync(join(buildDir, f)).size,
  );
  console.log(
    `page: wasm ${size[0]} bytes, data ${size[1]} bytes, js ${size[2]} bytes; ` +
      `colour screen after ${loadSeconds.toFixed(2)} s`,
  );
  // The phone's ratio is 3; the page draws at 2 at most unless the store says otherwise.
  check(
    "the canvas fills the phone's screen at pixel ratio 2",
    state.screen.width === phone.width * 2 && state.screen.height === phone.height * 2,
    JSON.stringify(state.screen),
  );
  await new Promise((r) => setTimeout(r, 500));
  await page.screenshot({ path: join(outDir, "color-screen.png") });

  // --- Progress, and the offline copy made on the first visit --------------------------------
  {
    const seen = await page.evaluate(() => window.progressSeen);
    const percents = seen.map(([percent]) => percent);
    const rising = percents.every((p, i) => i === 0 || p >= percents[i - 1]);
    // The wasm and the data come in two answers, so whatever the chunks, the first one to
    // arrive leaves the bar part way.
    const partway = percents.some((p) => p > 0 && p < 100);
    check(
      "the progress bar moves through the download, then says it is starting",
      rising && partway && percents.at(-1) === 100 && seen.at(-1)[1].startsWith("Starting"),
      JSON.stringify(seen),
    );
    const hidden = await page.evaluate(() => getComputedStyle(document.getElementById("loader")).display);
    check("the loading screen gives way to the game", hidden === "none", hidden);
    const cached = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const names = await caches.keys();
      return names.length === 1 ? (await (await caches.open(names[0])).keys()).length : -names.length;
    });
    check("the service worker keeps the game for offline play", cached >= 4, `${cached} files cached`);
  }
  // -------------------------------------------------------------------------------------------

  const early = await page.evaluate(() => window.vibrations.length);
  check("nothing vibrates before the first touch", early === 0, `${early} vibrations`);
  // --- No sound before the first touch: the audio context is made by it -----------------------
  {
    const made = await page.evaluate(() => (Module.cfAudio ? Module.cfAudio.ctx !== null : "no Web Audio"));
    check("no audio context before the first touch", made === false, String(made));
  }
  // -------------------------------------------------------------------------------------------
  const slices = state.pressable.filter((n) => n.startsWith("ColorSlice"));
  const chosen = slices.length > 1 ? 1 : 0;
  await tapPressable(page, `ColorSlice${chosen}`);
  // A touch the browser cancels (a system gesture took it) must not press the button under it.
  const confirm = await page.evaluate(() => Module.chromafield.pressablePoint("ConfirmColor"));
  const cdp = await page.createCDPSession();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [confirm] });
  await new Promise((r) => setTimeout(r, 300));
  await cdp.send("Input.dispatchTouchEvent", { type: "touchCancel", touchPoints: [] });
  await new Promise((r) => setTimeout(r, 300));
  state = await dump(page);
  check("a cancelled touch presses nothing", state.gameState === "Color", state.gameState);
  await tapPressable(page, "ConfirmColor");
  state = await waitForDump(page, "the level after the colour choice", (d) => d.gameState === "InGame");
  check("tapping the colour screen picks the colour", state.playerColor === chosen, state.playerColor);
  // Whether sound may start before a gesture is the browser's policy; after one it plays.
  const audio = await page.evaluate(() =>
    Module.cfAudio ? [Module.cfAudio.ctx?.state, Module.cfAudio.voices.size] : "no Web Audio");
  // The music waited for the touch; it plays from then on.
  check("sound plays through Web Audio after a touch", audio[0] === "running" && audio[1] > 0,
    JSON.stringify(audio));
  const vibrations = await page.evaluate(() => window.vibrations);
  check("buttons vibrate", vibrations.length > 0, JSON.stringify(vibrations));

  // Touch the field away from the start area, at points spread over the arena.
  const before = state.cubes.human;
  const a = state.arena;
  for (const [fx, fz] of [[0.25, 0.75], [0.75, 0.75], [0.5, 0.5], [0.25, 0.3], [0.75, 0.3]]) {
    const x = a.minX + fx * (a.maxX - a.minX);
    const z = a.minZ + fz * (a.maxZ - a.minZ);
    const point = await page.evaluate((px, pz) => Module.chromafield.arenaPoint(px, pz), x, z);
    if (point !== null) {
      await page.touchscreen.tap(point.x, point.y);
      await new Promise((r) => setTimeout(r, 150));
    }
  }
  state = await waitForDump(page, "painted cubes", (d) => d.cubes.human > before, 20).catch(
    () => null,
  );
  check("touching the field paints cubes", state !== null, `human cubes stayed at ${before}`);
  // --- The page may be zoomed by the browser's settings, but not by gestures on the game ------
  {
    const middle = { x: phone.width / 2, y: phone.height * 0.6 };
    await page.touchscreen.tap(middle.x, middle.y);
    await page.touchscreen.tap(middle.x, middle.y);
    await cdp.send("Input.synthesizePinchGesture", { ...middle, scaleFactor: 2, gestureSourceType: "touch" });
    await new Promise((r) => setTimeout(r, 500));
    const zoom = await page.evaluate(() => [
      window.visualViewport.scale,
      document.querySelector('meta[name="viewport"]').content,
    ]);
    check("double tap and pinch on the game zoom nothing, and the page allows zoom",
      zoom[0] === 1 && !/user-scalable|maximum-scale/.test(zoom[1]), JSON.stringify(zoom));
  }
  // -------------------------------------------------------------------------------------------
  // --- The settings panel offers nothing that a page cannot do ------------------------------
  {
    await tapPressable(page, "SettingsButton");
    const open = await waitForDump(page, "the settings panel", (d) => d.pressable.includes("HapticToggle"));
    const dead = open.pressable.filter((n) => ["NoAdsButton", "TermsButton", "PrivacyButton"].includes(n));
    check("the settings panel shows no Terms, Privacy or No Ads in the browser", dead.length === 0,
      JSON.stringify(open.pressable));
    await tapPressable(page, "SettingsButton");
    await waitForDump(page, "the settings panel closed", (d) => !d.pressable.includes("HapticToggle"));
  }
  // -------------------------------------------------------------------------------------------
  await new Promise((r) => setTimeout(r, 1500));
  await page.screenshot({ path: join(outDir, "level.png") });
  state = await dump(page);
  const saved = state.settings;

  await page.evaluate(() => Module.chromafield.storageIdle());
  const firstVisit = requests.length;
  await page.reload({ waitUntil: "load" });
  // The level's first frame opens its first screen.
  state = await waitForDump(page, "the game after the reload", (d) => d.screens?.length > 0);
  // --- A second visit: the page is asked for again, all else comes from the offline copy -----
  {
    const bodies = requests.slice(firstVisit).filter((line) => !/ 304 | 0 -$/.test(line));
    const others = bodies.filter((line) => !/^GET \/ /.test(line));
    check("a second visit downloads nothing but the page", others.length === 0,
      requests.slice(firstVisit).join(" | "));
  }
  // -------------------------------------------------------------------------------------------
  check("a reload keeps the chosen colour", state.gameState === "InGame" && state.playerColor === chosen,
    `${state.gameState}, colour ${state.playerColor}`);
  check("a reload keeps the stored progress",
    state.settings.HasPlayerSelectedColor === 1 &&
      state.settings.PlayerColor === saved.PlayerColor,
    JSON.stringify(state.settings));

  // --- Hidden page: the sound stops and comes back ---------------------------------------------
  {
    // The reloaded page makes its sound at the player's first touch.
    const field = await page.evaluate((x, z) => Module.chromafield.arenaPoint(x, z),
      (state.arena.minX + state.arena.maxX) / 2, (state.arena.minZ + state.arena.maxZ) / 2);
    await page.touchscreen.tap(field.x, field.y);
    await new Promise((r) => setTimeout(r, 500));
    const other = await browser.newPage();
    await other.bringToFront();
    await new Promise((r) => setTimeout(r, 500));
    const away = await page.evaluate(() => [document.visibilityState, Module.cfAudio.ctx.state]);
    await page.bringToFront();
    await new Promise((r) => setTimeout(r, 500));
    const back = await page.evaluate(() => [document.visibilityState, Module.cfAudio.ctx.state]);
    await other.close();
    check("hiding the page suspends the audio context and showing it resumes it",
      away.join() === "hidden,suspended" && back.join() === "visible,running",
      JSON.stringify({ away, back }));
  }
  // -------------------------------------------------------------------------------------------

  // --- Storage: two tabs, no IndexedDB, a damaged stored entry ------------------------------
  // Each case runs in a browser context of its own, so its stored progress and its tabs'
  // ownership start from nothing.
  {
    const openTab = async (context, prepare) => {
      const tab = await context.newPage();
      await tab.setViewport(phone);
      if (prepare) {
        await tab.evaluateOnNewDocument(prepare);
      }
      await tab.goto(url, { waitUntil: "load" });
      return tab;
    };
    const pickColour = async (tab) => {
      await waitForDump(tab, "the colour screen",
        (d) => d.gameState === "Color" && d.pressable.includes("ColorSlice1"));
      // A screen ignores presses for its first moments (a finger still moving from before
      // must not choose for the player), and a loaded machine draws those moments slowly.
      await new Promise((r) => setTimeout(r, 1500));
      await tapPressable(tab, "ColorSlice1");
      await waitForDump(tab, "the confirm button", (d) => d.pressable.includes("ConfirmColor"));
      await tapPressable(tab, "ConfirmColor");
      await waitForDump(tab, "the level", (d) => d.gameState === "InGame");
      await tab.evaluate(() => Module.chromafield.storageIdle());
    };

    // A second tab waits while the first owns the progress, and goes on from what the first
    // saved once it closes (it used to load its own copy at once and later put it back).
    {
      const context = await browser.createBrowserContext();
      const first = await openTab(context);
      await waitForDump(first, "the first tab", (d) => d.gameState === "Color");
      const second = await openTab(context);
      // Its runtime starts once its downloads are in, which a loaded machine takes a while to do.
      await second.waitForFunction(() => globalThis.Module?.cfStorage?.mounted !== undefined &&
        document.getElementById("status")?.textContent.includes("another tab"), { timeout: 30000 })
        .catch(() => null);
      await new Promise((r) => setTimeout(r, 1500));
      const waiting = await second.evaluate(() => ({
        owner: Module.cfStorage?.owner,
        running: Boolean(Module.calledRun),
        text: document.getElementById("status")?.textContent ?? "",
      }));
      check("a second tab waits while the first one plays",
        !waiting.owner && !waiting.running && waiting.text.includes("another tab"),
        JSON.stringify(waiting));
      await first.bringToFront();
      await pickColour(first);
      // The game copies its store out at the end of a frame that changed it: let a few frames
      // pass, so the copy of the colour choice has begun before waiting for it to finish.
      await new Promise((r) => setTimeout(r, 1000));
      await first.evaluate(() => Module.chromafield.storageIdle());
      await first.close({ runBeforeUnload: true });
      const taken = await waitForDump(second, "the second tab", (d) => d.screens?.length > 0);
      check("closing the first tab hands its progress to the second",
        taken.gameState === "InGame" && taken.playerColor === 1 && taken.storage.saving,
        `${taken.gameState}, colour ${taken.playerColor}`);
      await context.close();
    }

    // Without IndexedDB the game plays and says that progress can't be saved.
    {
      const context = await browser.createBrowserContext();
      const tab = await openTab(context, () => {
        Object.defineProperty(window, "indexedDB", { value: undefined, configurable: true });
      });
      const state = await waitForDump(tab, "the game without IndexedDB",
        (d) => d.gameState === "Color" && d.storage.notice !== null, 30);
      check("without IndexedDB the game plays and tells the player",
        state.storage.notice === "Progress can't be saved right now" && !state.storage.saving,
        JSON.stringify(state.storage));
      await pickColour(tab);
      await context.close();
    }

    // Damage done to the stored file's entry from outside: what is intact is kept, and the
    // player hears what was lost. `keeps` says whether the progress survives whole; damage to
    // the bytes themselves is shown without the write-ahead log, which would mend it.
    const damages = [
      { name: "no file mode", keeps: true, damage: (e) => { delete e.mode; } },
      { name: "a folder's mode", keeps: true, damage: (e) => { e.mode = 0o40755; } },
      { name: "a timestamp that is not a date", keeps: true, damage: (e) => { e.timestamp = "noon"; } },
      { name: "bytes as a plain array", keeps: true, damage: (e) => { e.contents = Array.from(e.contents); } },
      { name: "text instead of bytes", keeps: false, damage: (e) => { e.contents = "lost"; } },
      { name: "no bytes", keeps: false, damage: (e) => { e.contents = new Uint8Array(0); } },
      { name: "its bytes cut short", keeps: false, dropLog: true,
        damage: (e) => { e.contents = e.contents.slice(0, 5000); } },
      { name: "its pages overwritten", keeps: false, dropLog: true,
        damage: (e) => { e.contents.fill(0x5a, 4096); } },
    ];
    for (const { name, keeps, dropLog, damage } of damages) {
      const context = await browser.createBrowserContext();
      const tab = await openTab(context);
      await pickColour(tab);
      // Reloading must not write the copy in memory back over the damage.
      await tab.evaluate(() => { Module.cfStorage.owner = false; });
      await tab.evaluate(async (source, withoutLog) => {
        const damageEntry = eval(source);
        const db = await new Promise((ok, fail) => {
          const request = indexedDB.open("/data");
          request.onsuccess = () => ok(request.result);
          request.onerror = () => fail(request.error);
        });
        await new Promise((ok, fail) => {
          const store = db.transaction(["FILE_DATA"], "readwrite").objectStore("FILE_DATA");
          const get = store.get("/data/settings.db");
          get.onsuccess = () => {
            const entry = get.result;
            damageEntry(entry);
            store.put(entry, "/data/settings.db").onsuccess = ok;
            if (withoutLog) {
              store.delete("/data/settings.db-wal");
              store.delete("/data/settings.db-shm");
            }
          };
          get.onerror = () => fail(get.error);
        });
        db.close();
      }, damage.toString(), Boolean(dropLog));
      await tab.reload({ waitUntil: "load" });
      const state = await waitForDump(tab, `the game after ${name}`, (d) => d.screens?.length > 0);
      const kept = state.gameState === "InGame" && state.playerColor === 1;
      const told = typeof state.storage.notice === "string" &&
        state.storage.notice.startsWith("Saved progress was damaged; lost:");
      check(`a stored entry with ${name} starts the game, ` +
          (keeps ? "with all of the progress" : "saying what was lost"),
        keeps ? kept && !state.storage.damaged : told && state.storage.damaged,
        `${state.gameState}, colour ${state.playerColor}, ${JSON.stringify(state.storage)}`);
      await context.close();
    }
  }
  // -------------------------------------------------------------------------------------------

  // --- Offline: with the server gone, a reload still plays and keeps the progress -------------
  {
    // A player who has not chosen a colour yet comes back to the colour screen.
    const context = await browser.createBrowserContext();
    const fresh = await context.newPage();
    await fresh.setViewport(phone);
    await fresh.goto(url, { waitUntil: "load" });
    await waitForDump(fresh, "the colour screen of a first visit", (d) => d.gameState === "Color");
    await fresh.evaluate(() => navigator.serviceWorker.ready);
    server.kill();
    await new Promise((r) => server.once("exit", r));
    await fresh.reload({ waitUntil: "load" });
    const first = await waitForDump(fresh, "the colour screen offline",
      (d) => d.gameState === "Color" && d.pressable.includes("ColorSlice1"));
    check("an offline reload of a first visit reaches the colour screen",
      first.settings.HasPlayerSelectedColor !== 1, JSON.stringify(first.settings));
    await context.close();

    await page.reload({ waitUntil: "load" });
    const offline = await waitForDump(page, "the game offline", (d) => d.screens?.length > 0);
    check("an offline reload plays and keeps the progress",
      offline.settings.HasPlayerSelectedColor === 1 && offline.playerColor === chosen,
      `${offline.gameState}, colour ${offline.playerColor}`);
    const seen = await page.evaluate(() => window.progressSeen.map(([p]) => p));
    check("the offline reload shows its progress too", seen.at(-1) === 100 && seen.length >= 3,
      JSON.stringify(seen));
  }
  // -------------------------------------------------------------------------------------------

  // --- A new build served in place of the old: the page takes it, the old offline copy goes ---
  {
    const next = mkdtempSync(join(tmpdir(), "chromafield-next-"));
    for (const name of ["chromafield.js", "chromafield.wasm", "chromafield.data"]) {
      copyFileSync(join(buildDir, name), join(next, name));
    }
    appendFileSync(join(next, "chromafield.js"), "\n// the next build\n");
    await new Promise((resolveRun, reject) => {
      const publish = spawn(process.execPath, [join(repo, "web/publish.mjs"), next, "--quick"],
        { stdio: "inherit" });
      publish.on("error", reject);
      publish.on("exit", (code) => (code === 0 ? resolveRun() : reject(new Error(`publish: ${code}`))));
    });
    const before = await page.evaluate(() => caches.keys());
    ({ server } = await startServer(next, new URL(url).port));
    await page.reload({ waitUntil: "load" });
    const state = await waitForDump(page, "the game of the new build", (d) => d.screens?.length > 0);
    const deadline = Date.now() + 30000;
    let after = before;
    while (Date.now() < deadline && (after.length !== 1 || after[0] === before[0])) {
      await new Promise((r) => setTimeout(r, 200));
      after = await page.evaluate(() => caches.keys());
    }
    const script = await page.evaluate(() => cfBuild.js);
    check("a new build replaces the offline copy and keeps the progress",
      before.length === 1 && after.length === 1 && after[0] !== before[0] &&
        state.gameState === "InGame" && state.playerColor === chosen &&
        requests.some((line) => line.startsWith(`GET /${script} 200`)),
      JSON.stringify({ before, after, script, gameState: state.gameState }));
    rmSync(next, { recursive: true, force: true });
  }
  // -------------------------------------------------------------------------------------------
  check("the page logged no errors", errors.length === 0, errors.join(" | "));
} catch (error) {
  failed++;
  console.log(`FAILED: ${error.message}`);
} finally {
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
