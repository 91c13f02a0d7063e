// What the page's bench scripts share: their options and a server for the build they measure.
import { spawn } from "node:child_process";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

export const repo = resolve(dirname(fileURLToPath(import.meta.url)), "../..");

/// Removes "NAME VALUE" from args and returns VALUE (undefined when absent).
export function takeOption(args, name) {
  const at = args.indexOf(name);
  return at < 0 ? undefined : args.splice(at, 2)[1];
}

/// Serves the build folder on a free port with web/serve.mjs: { server, url }.
export function serveBuild(buildDir) {
  return new Promise((resolveServer, reject) => {
    const server = spawn(process.execPath, [join(repo, "web/serve.mjs"), buildDir, "0"], {
      stdio: ["ignore", "pipe", "inherit"],
    });
    server.on("error", reject);
    server.stdout.setEncoding("utf8");
    server.stdout.on("data", (text) => {
      const match = /serving (\S+)/.exec(text);
      if (match) {
        resolveServer({ server, url: match[1] });
      }
    });
  });
}
