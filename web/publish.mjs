// Turns the linked game in a build folder into the page that is served: the page and the
// service worker name each file by the hash of its content, the manifest and its icons are
// written beside them, and every file gets a brotli and a gzip copy for the server to choose.
// Usage: node web/publish.mjs BUILD_DIR [--quick] (run by the web build after each link;
// --quick compresses less and much faster, for tests that publish a build of their own).
import { createHash } from "node:crypto";
import { readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants, deflateSync, gzipSync } from "node:zlib";

const web = dirname(fileURLToPath(import.meta.url));
const out = process.argv[2];
const quick = process.argv.includes("--quick");
if (!out) {
  console.error("usage: publish.mjs BUILD_DIR [--quick]");
  process.exit(2);
}

const hashOf = (bytes) => createHash("sha256").update(bytes).digest("hex").slice(0, 16);
const versioned = (name) => {
  const bytes = readFileSync(join(out, name));
  return { url: `${name}?v=${hashOf(bytes)}`, size: bytes.length };
};

// Game colours on the sky of the page: a field of cubes, some painted.
const sky = [0xa8, 0xd8, 0xf0];
const palette = [
  [0xf7, 0x6b, 0x66],
  [0x42, 0x99, 0xf5],
  [0x3d, 0xc7, 0x85],
  [0xfc, 0xbd, 0x33],
  [0xdb, 0xe3, 0xf2],
];
const field = [
  [0, 0, 4],
  [0, 4, 1],
  [2, 1, 1],
];

// The icon fills its square (so a mask of any shape leaves no hole) and keeps the cubes inside
// the middle 60%, which every mask shows.
function drawIcon(size) {
  const pixels = Buffer.alloc(size * size * 4);
  const cell = (size * 0.6) / 3;
  const origin = size * 0.2;
  const gap = cell * 0.08;
  const radius = cell * 0.18;
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      let colour = sky;
      const cx = Math.floor((x - origin) / cell);
      const cy = Math.floor((y - origin) / cell);
      if (cx >= 0 && cx < 3 && cy >= 0 && cy < 3) {
        // Distance outside a rounded square inset by the gap.
        const half = cell / 2 - gap;
        const dx = Math.max(0, Math.abs(x + 0.5 - origin - (cx + 0.5) * cell) - (half - radius));
        const dy = Math.max(0, Math.abs(y + 0.5 - origin - (cy + 0.5) * cell) - (half - radius));
        if (Math.hypot(dx, dy) <= radius) {
          colour = palette[field[cy][cx]];
        }
      }
      pixels.set([...colour, 255], (y * size + x) * 4);
    }
  }
  return encodePng(size, pixels);
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) {
    c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  }
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) {
    c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  }
  return (c ^ 0xffffffff) >>> 0;
}

function encodePng(size, rgba) {
  const chunk = (type, data) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, "ascii");
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
    return Buffer.concat([head, data, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8);
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; y++) {
    rgba.copy(rows, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("IDAT", deflateSync(rows, { level: 9 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

const icons = [192, 512];
for (const size of icons) {
  writeFileSync(join(out, `icon-${size}.png`), drawIcon(size));
}

const manifest = {
  name: "Chromafield",
  short_name: "Chromafield",
  description: "Paint a field of cubes in your colour with turrets and touches.",
  start_url: "./",
  scope: "./",
  display: "standalone",
  orientation: "portrait",
  background_color: "#a8d8f0",
  theme_color: "#a8d8f0",
  icons: icons.flatMap((size) =>
    ["any", "maskable"].map((purpose) => ({
      src: `icon-${size}.png`,
      sizes: `${size}x${size}`,
      type: "image/png",
      purpose,
    })),
  ),
};
writeFileSync(join(out, "manifest.webmanifest"), JSON.stringify(manifest, null, 2) + "\n");

const build = {
  js: versioned("chromafield.js").url,
  wasm: versioned("chromafield.wasm"),
  data: versioned("chromafield.data"),
};
const page = readFileSync(join(web, "index.html"), "utf8").replace(
  "CF_BUILD",
  JSON.stringify(build),
);
writeFileSync(join(out, "index.html"), page);

// What the service worker keeps: the page and all it loads. Its own text changes with any of
// them, which is how the browser learns that a new build is served.
const files = [
  "./",
  build.js,
  build.wasm.url,
  build.data.url,
  "manifest.webmanifest",
  ...icons.map((size) => `icon-${size}.png`),
];
const version = hashOf(Buffer.from(page + JSON.stringify(manifest)));
const worker = readFileSync(join(web, "sw.js"), "utf8")
  .replace("CF_VERSION", JSON.stringify(version))
  .replace("CF_FILES", JSON.stringify(files));
writeFileSync(join(out, "sw.js"), worker);

const served = [
  "index.html",
  "sw.js",
  "manifest.webmanifest",
  "chromafield.js",
  "chromafield.wasm",
  "chromafield.data",
  ...icons.map((size) => `icon-${size}.png`),
];
for (const name of readdirSync(out)) {
  if (name.endsWith(".br") || name.endsWith(".gz")) {
    rmSync(join(out, name));
  }
}
for (const name of served) {
  const bytes = readFileSync(join(out, name));
  writeFileSync(
    join(out, name + ".br"),
    brotliCompressSync(bytes, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: quick ? 4 : constants.BROTLI_MAX_QUALITY,
        [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    }),
  );
  writeFileSync(join(out, name + ".gz"), gzipSync(bytes, { level: quick ? 1 : 9 }));
}
