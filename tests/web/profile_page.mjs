// Where a run's time goes in headless Chromium: the CPU time of every thread
// of the browser's processes over 5 s of a run with both curves on (from
// /proc, by process kind and thread name), the pixels sent to textures a
// frame, and a sampled profile of the page's main thread, its WebAssembly
// functions named from the program's symbol map (the build's
// TELVARO.js.symbols). Prints text; measures, checks nothing.
//
//   node tests/web/profile_page.mjs FOLDER [SYMBOLS] [SECONDS]
// W and H set the page's size (1024 x 768); TOP the functions listed (40);
// EXERCISE=1 opens the exercise before the run;
// ATTRS, a JSON object, overrides the WebGL context's attributes, to try what
// one would cost, e.g. ATTRS='{"antialias":false}'.
import { readFileSync, readdirSync } from "node:fs";
import { launchBrowser, processTree } from "./browser.mjs";
import { control } from "./layout.mjs";
import { at, atControl, canvasShot, programArea } from "./pictures.mjs";
import { serve } from "./serve.mjs";

const [folder, symbolsFile, secondsArg] = process.argv.slice(2);
const seconds = Number(secondsArg) || 5;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const ticks = 100;

const symbols = new Map();
if (symbolsFile) {
  for (const line of readFileSync(symbolsFile, "utf8").split("\n")) {
    const colon = line.indexOf(":");
    if (colon > 0)
      symbols.set(Number(line.slice(0, colon)), line.slice(colon + 1));
  }
}

function threads(root) {
  const result = new Map();
  for (const pid of processTree(root)) {
    let kind = "browser";
    try {
      const command = readFileSync(`/proc/${pid}/cmdline`, "utf8");
      kind = (command.match(/--type=([a-z-]+)/) || [null, "browser"])[1];
      for (const task of readdirSync(`/proc/${pid}/task`)) {
        const stat = readFileSync(`/proc/${pid}/task/${task}/stat`, "utf8");
        const name = stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")")).replace(/[0-9]+$/, "#");
        const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
        const key = `${kind}/${name}`;
        result.set(key, (result.get(key) || 0) + (Number(fields[11]) + Number(fields[12])) / ticks);
      }
    } catch {}
  }
  return result;
}

const { server, url } = await serve(folder);
const browser = await launchBrowser({ width: Number(process.env.W) || 1024, height: Number(process.env.H) || 768, language: "ru-RU" });
try {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.telvaroFrames = 0;
    for (const kind of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
      if (!kind) continue;
      const plain = kind.prototype.clear;
      kind.prototype.clear = function (...args) { ++window.telvaroFrames; return plain.apply(this, args); };
      const upload = kind.prototype.texSubImage2D;
      window.telvaroUploads = { calls: 0, pixels: 0 };
      kind.prototype.texSubImage2D = function (...args) {
        window.telvaroUploads.calls += 1;
        window.telvaroUploads.pixels += args.length > 7 ? args[4] * args[5] : args[6].width * args[6].height;
        return upload.apply(this, args);
      };
    }
  });
  if (process.env.ATTRS)
    await page.evaluateOnNewDocument((extra) => {
      const plain = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, attributes) {
        const changed = { ...(attributes || {}), ...JSON.parse(extra) };
        window.telvaroContext = [type, JSON.stringify(attributes), JSON.stringify(changed)];
        return plain.call(this, type, changed);
      };
    }, process.env.ATTRS);
  await page.goto(url);
  await page.waitForFunction(() => window.telvaroFrames > 0, { timeout: 60000 });
  await sleep(2000);
  const area = await programArea(browser, await canvasShot(page));
  if (process.env.EXERCISE) { // the exercise open beside the run, as a class compares its T
    const button = atControl(area, "button1");
    await page.mouse.click(button.x, button.y);
    await sleep(1000);
    // The main window takes the keyboard again, for Enter, by a click at the
    // graphs' left edge, which the exercise leaves free.
    const [left, top, , height] = control("Picture1", area.menuBar);
    const main = at(area, left, top + Math.floor(height / 2));
    await page.mouse.click(main.x, main.y);
    await sleep(300);
  }
  for (const box of ["gr1", "gr2"]) {
    const point = atControl(area, box);
    await page.mouse.click(point.x, point.y);
  }
  await page.keyboard.press("Enter");
  await sleep(500);
  const session = await page.createCDPSession();
  await session.send("Profiler.enable");
  await session.send("Profiler.setSamplingInterval", { interval: 500 });
  const root = browser.process().pid;
  const before = threads(root);
  const frames = await page.evaluate(() => window.telvaroFrames);
  await page.evaluate(() => { window.telvaroUploads = { calls: 0, pixels: 0 }; });
  await session.send("Profiler.start");
  await sleep(seconds * 1000);
  const { profile } = await session.send("Profiler.stop");
  const after = threads(root);
  const drawn = (await page.evaluate(() => window.telvaroFrames)) - frames;
  const uploads = await page.evaluate(() => window.telvaroUploads);
  console.log(`texture uploads a frame: ${(uploads.calls / Math.max(1, drawn)).toFixed(1)} calls, ` +
              `${Math.round(uploads.pixels / Math.max(1, drawn))} pixels`);
  console.log(`frames a second: ${(drawn / seconds).toFixed(1)}`);
  if (process.env.ATTRS)
    console.log(`WebGL context: ${JSON.stringify(await page.evaluate(() => window.telvaroContext))}`);
  const rows = [...after].map(([key, value]) => [key, value - (before.get(key) || 0)])
    .filter(([, v]) => v >= 0.02).sort((a, b) => b[1] - a[1]);
  let total = 0;
  for (const [, v] of rows) total += v;
  console.log(`CPU in ${seconds} s, all threads: ${total.toFixed(2)} s`);
  for (const [key, value] of rows)
    console.log(`  ${value.toFixed(2).padStart(6)}  ${key}`);
  // Self time of each function in the sampled profile.
  const self = new Map();
  const byId = new Map(profile.nodes.map((node) => [node.id, node]));
  const interval = (profile.endTime - profile.startTime) / profile.samples.length / 1e6;
  for (const id of profile.samples) {
    const frame = byId.get(id).callFrame;
    let name = frame.functionName || "(anonymous)";
    const m = name.match(/^\$?(?:func|wasm-function\[)(\d+)/);
    if (m && symbols.has(Number(m[1])))
      name = symbols.get(Number(m[1]));
    name = name.slice(0, 110);
    self.set(name, (self.get(name) || 0) + interval);
  }
  const top = [...self].sort((a, b) => b[1] - a[1]).slice(0, Number(process.env.TOP) || 40);
  console.log(`page main thread, self time by function (${seconds} s):`);
  for (const [name, value] of top)
    console.log(`  ${value.toFixed(3).padStart(7)}  ${name}`);
} finally {
  await browser.close();
  server.close();
}
