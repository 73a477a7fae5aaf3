// A static file server on 127.0.0.1 for the browser build: its folder, and
// optionally a few extra files by name (the test page) and pages given as text
// (the benchmark's bare page). Nothing but GET and HEAD,
// nothing outside the folder.
//
//   node tests/web/serve.mjs FOLDER [PORT]     serves until stopped, prints the address
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".ico": "image/x-icon",
  ".json": "application/json",
  ".txt": "text/plain; charset=utf-8",
};

export function serve(folder, { port = 0, extra = {}, pages = {} } = {}) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405).end();
      return;
    }
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    if (pages[path] !== undefined) { // a page given as text
      response.writeHead(200, { "Content-Type": types[".html"], "Cache-Control": "no-cache" });
      response.end(request.method === "HEAD" ? undefined : pages[path]);
      return;
    }
    let file = extra[path];
    if (!file) {
      const local = normalize(join(root, path === "/" ? "index.html" : path));
      if (local !== root && !local.startsWith(root + sep)) {
        response.writeHead(403).end();
        return;
      }
      file = local;
    }
    try {
      if (!(await stat(file)).isFile())
        throw new Error("not a file");
      const body = await readFile(file);
      response.writeHead(200, {
        "Content-Type": types[extname(file).toLowerCase()] || "application/octet-stream",
        "Content-Length": body.length,
        "Cache-Control": "no-cache",
      });
      response.end(request.method === "HEAD" ? undefined : body);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain; charset=utf-8" }).end("not found\n");
    }
  });
  return new Promise((done, failed) => {
    server.once("error", failed);
    server.listen(port, "127.0.0.1", () => {
      const { port: bound } = server.address();
      done({ server, url: `http://127.0.0.1:${bound}/` });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error("usage: node serve.mjs FOLDER [PORT]");
    process.exit(2);
  }
  const { url } = await serve(folder, { port: Number(port) || 0 });
  console.log(`Telvaro is served at ${url} (Ctrl+C stops the server)`);
}
