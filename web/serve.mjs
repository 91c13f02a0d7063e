// Serves the built page on 127.0.0.1 with the MIME types browsers insist on (application/wasm
// for streaming compilation). Usage: node web/serve.mjs DIR [PORT] [--log]; port 0 picks a free
// one. Prints "serving http://127.0.0.1:PORT/" once it listens; with --log, then one line per
// answered request: "METHOD PATH STATUS BODY_BYTES ENCODING".
//
// Each file goes out as the best of its precompressed copies (FILE.br, FILE.gz) that the
// browser accepts. Every answer carries an ETag, so a revalidation costs no body. A request
// naming the file's current version (?v=, which the page writes from the same hash) may be kept
// for a year: a new build changes the name. Everything else, the page first, is revalidated on
// every visit.
import { createHash } from "node:crypto";
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".css": "text/css; charset=utf-8",
};
const encodings = [
  ["br", ".br"],
  ["gzip", ".gz"],
];
const yearSeconds = 365 * 24 * 3600;

const args = process.argv.slice(2).filter((a) => a !== "--log");
const log = process.argv.includes("--log");
const root = resolve(args[0] ?? ".");
const port = Number(args[1] ?? 8080);

// The encodings the browser takes, from Accept-Encoding (a q of 0 refuses one).
function accepted(header) {
  const taken = new Set();
  for (const part of (header ?? "").split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (name && (q === undefined || Number(q.slice(2)) > 0)) {
      taken.add(name);
    }
  }
  return taken;
}

// The content hash of each file, kept while its modification time stays the same.
const hashes = new Map();
async function versionOf(file, info) {
  const known = hashes.get(file);
  if (known && known.mtimeMs === info.mtimeMs && known.size === info.size) {
    return known.hash;
  }
  const hash = createHash("sha256").update(await readFile(file)).digest("hex").slice(0, 16);
  hashes.set(file, { mtimeMs: info.mtimeMs, size: info.size, hash });
  return hash;
}

async function pick(file, acceptEncoding) {
  const taken = accepted(acceptEncoding);
  for (const [name, suffix] of encodings) {
    if (taken.has(name)) {
      const info = await stat(file + suffix).catch(() => null);
      if (info?.isFile()) {
        return { path: file + suffix, encoding: name, info };
      }
    }
  }
  const info = await stat(file);
  if (!info.isFile()) {
    throw new Error("not a file");
  }
  return { path: file, encoding: null, info };
}

function answer(request, response, status, headers, body) {
  response.writeHead(status, headers);
  response.end(request.method === "HEAD" ? undefined : body);
  if (log) {
    const bytes = request.method === "HEAD" || !body ? 0 : body.length;
    console.log(`${request.method} ${request.url} ${status} ${bytes} ${headers["Content-Encoding"] ?? "-"}`);
  }
}

const server = createServer(async (request, response) => {
  let url;
  let path;
  try {
    url = new URL(request.url, "http://localhost");
    path = decodeURIComponent(url.pathname);
  } catch {
    answer(request, response, 400, { "Content-Type": "text/plain" }, "bad request\n");
    return;
  }
  // Only files inside the served folder: no "..", no absolute paths.
  const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
  if (file !== root && !file.startsWith(root + sep)) {
    answer(request, response, 403, {});
    return;
  }
  try {
    const chosen = await pick(file, request.headers["accept-encoding"]);
    const version = await versionOf(file, await stat(file));
    const etag = `"${version}${chosen.encoding ? "-" + chosen.encoding : ""}"`;
    const headers = {
      "Content-Type": types[extname(file)] ?? "application/octet-stream",
      "Cache-Control":
        url.searchParams.get("v") === version
          ? `public, max-age=${yearSeconds}, immutable`
          : "no-cache",
      ETag: etag,
      Vary: "Accept-Encoding",
    };
    if (chosen.encoding) {
      headers["Content-Encoding"] = chosen.encoding;
    }
    const matches = (request.headers["if-none-match"] ?? "")
      .split(",")
      .map((tag) => tag.trim().replace(/^W\//, ""));
    if (matches.includes(etag)) {
      answer(request, response, 304, headers);
      return;
    }
    const body = await readFile(chosen.path);
    headers["Content-Length"] = body.length;
    answer(request, response, 200, headers, body);
  } catch {
    answer(request, response, 404, { "Content-Type": "text/plain" }, "not found\n");
  }
});

server.listen(port, "127.0.0.1", () => {
  console.log(`serving http://127.0.0.1:${server.address().port}/`);
});
