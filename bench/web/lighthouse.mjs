// Audits the built page with Lighthouse as a phone on a slow network would see it (the mobile
// preset: simulated throttling, 4x CPU slow-down) in Debian's headless Chromium, and prints the
// four category scores and the main metrics. Serves the build itself unless --url is given.
// Usage: node bench/web/lighthouse.mjs [WEB_BUILD_DIR | --url URL] [--json FILE] [--runs N]
// (the median of N runs, default 3, by performance score).
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { repo, serveBuild, takeOption } from "./support.mjs";

const args = process.argv.slice(2);
let url = takeOption(args, "--url");
const jsonOut = takeOption(args, "--json");
const runs = Number(takeOption(args, "--runs") ?? 3);
const buildDir = resolve(args[0] ?? join(repo, "build/web"));

function audit(target, outFile) {
  return new Promise((resolveRun, reject) => {
    const profile = mkdtempSync(join(tmpdir(), "chromafield-audit-"));
    const run = spawn(
      join(repo, "web/node_modules/.bin/lighthouse"),
      [
        target,
        "--quiet",
        "--output=json",
        `--output-path=${outFile}`,
        "--only-categories=performance,accessibility,best-practices,seo",
        `--chrome-flags=--headless=new --no-sandbox --disable-dev-shm-usage ` +
          `--use-angle=swiftshader --enable-unsafe-swiftshader --user-data-dir=${profile}`,
      ],
      { stdio: ["ignore", "inherit", "inherit"], env: { ...process.env, CHROME_PATH: "/usr/bin/chromium" } },
    );
    run.on("error", reject);
    run.on("exit", (code) => {
      rmSync(profile, { recursive: true, force: true });
      code === 0 ? resolveRun() : reject(new Error(`lighthouse exited ${code}`));
    });
  });
}

let server = null;
if (!url) {
  ({ server, url } = await serveBuild(buildDir));
}
const work = mkdtempSync(join(tmpdir(), "chromafield-lighthouse-"));
try {
  const reports = [];
  for (let i = 0; i < runs; i++) {
    const file = join(work, `run${i}.json`);
    await audit(url, file);
    reports.push(JSON.parse(readFileSync(file, "utf8")));
  }
  const score = (report, id) => Math.round(report.categories[id].score * 100);
  reports.sort((a, b) => score(a, "performance") - score(b, "performance"));
  const median = reports[Math.floor(reports.length / 2)];
  const metric = (id) => median.audits[id].displayValue;
  const scores = ["performance", "accessibility", "best-practices", "seo"].map(
    (id) => `${median.categories[id].title} ${score(median, id)}`,
  );
  console.log(`lighthouse ${median.lighthouseVersion}, ${median.environment.hostUserAgent}`);
  console.log(`runs: performance ${reports.map((r) => score(r, "performance")).join(", ")}`);
  console.log(scores.join(", "));
  console.log(
    `FCP ${metric("first-contentful-paint")}, LCP ${metric("largest-contentful-paint")}, ` +
      `TBT ${metric("total-blocking-time")}, SI ${metric("speed-index")}, ` +
      `TTI ${metric("interactive")}, CLS ${metric("cumulative-layout-shift")}, ` +
      `transferred ${metric("total-byte-weight")}`,
  );
  for (const category of ["performance", "accessibility", "best-practices", "seo"]) {
    for (const ref of median.categories[category].auditRefs) {
      const result = median.audits[ref.id];
      if (ref.weight > 0 && result.score !== null && result.score < 0.9) {
        console.log(`  ${category}: ${result.title} (${result.displayValue ?? result.score})`);
      }
    }
  }
  if (jsonOut) {
    writeFileSync(jsonOut, JSON.stringify(median, null, 1));
  }
} finally {
  server?.kill();
  rmSync(work, { recursive: true, force: true });
}
