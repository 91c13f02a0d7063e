// Measures what a phone player meets on a first visit to the built page, in Debian's headless
// Chromium at 390 x 844 with pixel ratio 3 and touch: the bytes transferred, the time to the
// colour screen and the longest task before it, over loopback, at 9 Mbit/s with the CPU slowed
// 4x and at 1.6 Mbit/s; then the game's own cost of a frame in the first level at 4x slow-down.
// Serves the build itself unless --url is given (to measure another build with its own server).
// Usage: node bench/web/page_figures.mjs [WEB_BUILD_DIR | --url URL] [--runs N] (default 3;
// medians are printed).
import { mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { repo, serveBuild, takeOption } from "./support.mjs";

const puppeteer = createRequire(join(repo, "web/package.json"))("puppeteer-core");
const args = process.argv.slice(2);
let url = takeOption(args, "--url");
const runs = Number(takeOption(args, "--runs") ?? 3);
const buildDir = resolve(args[0] ?? join(repo, "build/web"));

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const mbit = (n) => (n * 1e6) / 8;
const conditions = [
  { name: "loopback", cpu: 1, network: null },
  {
    name: "9 Mbit/s, 40 ms, CPU 4x",
    cpu: 4,
    network: { latency: 40, downloadThroughput: mbit(9), uploadThroughput: mbit(9) },
  },
  {
    name: "1.6 Mbit/s, 150 ms",
    cpu: 1,
    network: { latency: 150, downloadThroughput: mbit(1.6), uploadThroughput: mbit(0.75) },
  },
];


async function withPage(body) {
  const profile = mkdtempSync(join(tmpdir(), "chromafield-figures-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--disable-dev-shm-usage", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport(phone);
    // Long tasks as the page sees them, and the cost of each animation frame's callbacks.
    await page.evaluateOnNewDocument(() => {
      window.figures = { tasks: [], frames: [] };
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) {
          window.figures.tasks.push([entry.startTime, entry.duration]);
        }
      }).observe({ type: "longtask", buffered: true });
      const request = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) =>
        request((time) => {
          const start = performance.now();
          callback(time);
          window.figures.frames.push(performance.now() - start);
        });
    });
    return await body(page);
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

async function waitForState(page, state, seconds = 120) {
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline) {
    const now = await page
      .evaluate(() => (globalThis.Module?.calledRun ? Module.chromafield.dump().gameState : null))
      .catch(() => null);
    if (now === state) {
      return;
    }
    await new Promise((r) => setTimeout(r, 25));
  }
  throw new Error(`no ${state} screen within ${seconds} s`);
}

async function firstVisit(condition) {
  return withPage(async (page) => {
    if (condition.network) {
      await page.emulateNetworkConditions({
        download: condition.network.downloadThroughput,
        upload: condition.network.uploadThroughput,
        latency: condition.network.latency,
      });
    }
    await page.emulateCPUThrottling(condition.cpu);
    await page.goto(url, { waitUntil: "domcontentloaded" });
    await waitForState(page, "Color");
    const seen = await page.evaluate(() => ({
      seconds: performance.now() / 1000,
      tasks: window.figures.tasks,
      bytes: performance
        .getEntriesByType("navigation")
        .concat(performance.getEntriesByType("resource"))
        .reduce((sum, entry) => sum + entry.transferSize, 0),
    }));
    const before = seen.tasks.filter(([start]) => start < seen.seconds * 1000).map(([, d]) => d);
    return {
      seconds: seen.seconds,
      bytes: seen.bytes,
      longest: Math.max(0, ...before),
      over200: before.filter((d) => d > 200).length,
    };
  });
}

async function frameCosts() {
  return withPage(async (page) => {
    await page.goto(url, { waitUntil: "load" });
    await waitForState(page, "Color");
    for (const name of ["ColorSlice1", "ConfirmColor"]) {
      let point = null;
      while (point === null) {
        await new Promise((r) => setTimeout(r, 200));
        point = await page.evaluate((n) => Module.chromafield.pressablePoint(n), name);
      }
      await page.touchscreen.tap(point.x, point.y);
    }
    await waitForState(page, "InGame");
    await new Promise((r) => setTimeout(r, 2000));
    await page.emulateCPUThrottling(4);
    await page.evaluate(() => (window.figures.frames = []));
    await new Promise((r) => setTimeout(r, 6000));
    const frames = await page.evaluate(() => window.figures.frames);
    const screen = await page.evaluate(() => Module.chromafield.dump().screen);
    frames.sort((a, b) => a - b);
    const share = (limit) => (100 * frames.filter((f) => f > limit).length) / frames.length;
    return {
      frames: frames.length,
      median: frames[Math.floor(frames.length / 2)],
      p95: frames[Math.floor(frames.length * 0.95)],
      over8: share(8.3),
      over16: share(16.7),
      pixels: screen.width * screen.height,
    };
  });
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

let server = null;
if (!url) {
  ({ server, url } = await serveBuild(buildDir));
}
try {
  for (const condition of conditions) {
    const results = [];
    for (let i = 0; i < runs; i++) {
      results.push(await firstVisit(condition));
    }
    const pick = (key) => median(results.map((r) => r[key]));
    console.log(
      `${condition.name}: colour screen ${pick("seconds").toFixed(2)} s ` +
        `(runs ${results.map((r) => r.seconds.toFixed(2)).join(", ")}), ` +
        `${Math.round(pick("bytes") / 1024)} KiB transferred, longest task before it ` +
        `${Math.round(pick("longest"))} ms, tasks over 200 ms ${pick("over200")}`,
    );
  }
  const frames = [];
  for (let i = 0; i < runs; i++) {
    frames.push(await frameCosts());
  }
  const pick = (key) => median(frames.map((f) => f[key]));
  console.log(
    `frames at CPU 4x (${pick("pixels")} pixels): median ${pick("median").toFixed(1)} ms, ` +
      `95th percentile ${pick("p95").toFixed(1)} ms, over 8.3 ms ${pick("over8").toFixed(1)}%, ` +
      `over 16.7 ms ${pick("over16").toFixed(1)}% (${pick("frames")} frames)`,
  );
} finally {
  server?.kill();
}
