// Plays the web build in headless Chromium at a phone's size with real touch events: picks a
// colour on the colour screen, paints the field, checks the painted cubes through the page's
// state dump, reloads and checks that the progress was kept. Saves screenshots of the colour
// screen and of the level. Usage: node tests/web/browser_test.mjs WEB_BUILD_DIR OUT_DIR
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, statSync } from "node:fs";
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

function startServer() {
  return new Promise((resolveUrl, reject) => {
    const server = spawn(process.execPath, [join(repo, "web/serve.mjs"), buildDir, "0"], {
      stdio: ["ignore", "pipe", "inherit"],
    });
    server.on("error", reject);
    server.on("exit", (code) => reject(new Error(`the server stopped (${code})`)));
    server.stdout.setEncoding("utf8");
    server.stdout.on("data", (text) => {
      const match = /serving (\S+)/.exec(text);
      if (match) {
        server.removeAllListeners("exit");
        resolveUrl({ server, url: match[1] });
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

const { server, url } = await startServer();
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
  // Records what the game asks the Vibration API for.
  await page.evaluateOnNewDocument(() => {
    window.vibrations = [];
    navigator.vibrate = (pattern) => {
      window.vibrations.push(pattern);
      return true;
    };
  });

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
  check(
    "the canvas fills the phone's screen at its pixel ratio",
    state.screen.width === phone.width * phone.deviceScaleFactor &&
      state.screen.height === phone.height * phone.deviceScaleFactor,
    JSON.stringify(state.screen),
  );
  await new Promise((r) => setTimeout(r, 500));
  await page.screenshot({ path: join(outDir, "color-screen.png") });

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
  const audio = await page.evaluate(() => Module.cfAudio?.ctx.state ?? "no Web Audio");
  check("sound plays through Web Audio after a touch", audio === "running", audio);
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
  await new Promise((r) => setTimeout(r, 1500));
  await page.screenshot({ path: join(outDir, "level.png") });
  state = await dump(page);
  const saved = state.settings;

  await page.evaluate(() => Module.chromafield.storageIdle());
  await page.reload({ waitUntil: "load" });
  // The level's first frame opens its first screen.
  state = await waitForDump(page, "the game after the reload", (d) => d.screens?.length > 0);
  check("a reload keeps the chosen colour", state.gameState === "InGame" && state.playerColor === chosen,
    `${state.gameState}, colour ${state.playerColor}`);
  check("a reload keeps the stored progress",
    state.settings.HasPlayerSelectedColor === 1 &&
      state.settings.PlayerColor === saved.PlayerColor,
    JSON.stringify(state.settings));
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
