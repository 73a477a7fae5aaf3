// Measures the page in headless Chromium, served from 127.0.0.1: the time from
// opening it to its first frame (the first drawing call of its WebGL canvas),
// over several loads in fresh browser contexts; then the CPU time of each of
// the browser's processes over 5 s of an idle page and 5 s of a run, beside
// the time the page's main thread spent in the program (script and WebAssembly).
// Prints one JSON object.
//
//   node tests/web/bench_page.mjs FOLDER [LOADS]
import { readFileSync, readdirSync } from "node:fs";
import { launchBrowser, markFirstFrame } from "./browser.mjs";
import { serve } from "./serve.mjs";

const [folder, loadsArg] = process.argv.slice(2);
const loads = Number(loadsArg) || 5;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const ticksPerSecond = 100; // USER_HZ, as /proc reports times

function processTree(root) {
  const parents = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry))
      continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parents.set(Number(entry), Number(fields[1]));
    } catch {}
  }
  const tree = [root];
  for (let grown = true; grown;) {
    grown = false;
    for (const [pid, parent] of parents) {
      if (tree.includes(parent) && !tree.includes(pid)) {
        tree.push(pid);
        grown = true;
      }
    }
  }
  return tree;
}

// CPU seconds so far of each kind of the browser's processes.
function cpuByKind(root) {
  const kinds = {};
  for (const pid of processTree(root)) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const seconds = (Number(fields[11]) + Number(fields[12])) / ticksPerSecond;
      const command = readFileSync(`/proc/${pid}/cmdline`, "utf8");
      const kind = (command.match(/--type=([a-z-]+)/) || [null, "browser"])[1];
      const name = kind === "utility" && /--utility-sub-type=([\w.]+)/.test(command)
        ? "utility " + command.match(/--utility-sub-type=([\w.]+)/)[1].split(".").pop()
        : kind;
      kinds[name] = (kinds[name] || 0) + seconds;
    } catch {}
  }
  return kinds;
}

function since(before, after) {
  const result = {};
  for (const [kind, seconds] of Object.entries(after))
    result[kind] = Number((seconds - (before[kind] || 0)).toFixed(2));
  return result;
}

const { server, url } = await serve(folder);
const browser = await launchBrowser({ width: 1024, height: 768, language: "ru-RU" });
const result = { firstFrames: [] };
try {
  for (let i = 0; i < loads; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await markFirstFrame(page);
    await page.goto(url);
    await page.waitForFunction(() => window.telvaroFirstFrame !== undefined, { timeout: 60000 });
    result.firstFrames.push(Number((await page.evaluate(() => window.telvaroFirstFrame) / 1000).toFixed(3)));
    await context.close();
  }
  const sorted = [...result.firstFrames].sort((a, b) => a - b);
  result.firstFrameMedian = sorted[Math.floor(sorted.length / 2)];

  const page = await browser.newPage();
  await markFirstFrame(page);
  await page.goto(url);
  await page.waitForFunction(() => window.telvaroFirstFrame !== undefined, { timeout: 60000 });
  await sleep(2000); // the start settles
  const root = browser.process().pid;
  const phase = async (seconds) => {
    const cpu = cpuByKind(root);
    const metrics = await page.metrics();
    await sleep(seconds * 1000);
    const after = await page.metrics();
    return {
      cpu: since(cpu, cpuByKind(root)),
      programSeconds: Number((after.ScriptDuration - metrics.ScriptDuration).toFixed(2)),
      pageTaskSeconds: Number((after.TaskDuration - metrics.TaskDuration).toFixed(2)),
    };
  };
  result.idle = await phase(5);
  // Both graphs on, as the desktop's benchmark has them, then Enter starts a run.
  await page.mouse.click(398, 326);
  await page.mouse.click(398, 362);
  await page.keyboard.press("Enter");
  await sleep(300);
  result.run = await phase(5);
  await page.close();
} finally {
  await browser.close();
  server.close();
}
console.log(JSON.stringify(result));
