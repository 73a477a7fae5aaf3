// Measures the page in headless Chromium, served from 127.0.0.1: the time from
// opening it to its first frame (the first drawing call of its WebGL canvas),
// over several loads in fresh browser contexts; then the CPU time of each of
// the browser's processes over 5 s of an idle page and 5 s of a run, beside
// the time the page's main thread spent in the program (script and WebAssembly)
// and the frames the canvas was drawn; then a bare page that redraws a WebGL
// canvas of the same size at the same rate, measured the same way. Prints one
// JSON object.
//
// TELVARO_BENCH_MIRROR=off measures the page without its accessibility
// mirror, =ax with it and with the browser's accessibility tree built, as
// when a screen reader listens.
//
//   node tests/web/bench_page.mjs FOLDER [LOADS]
import { readFileSync } from "node:fs";
import { launchBrowser, markFirstFrame, processTree } from "./browser.mjs";
import { atControl, canvasShot, programArea } from "./pictures.mjs";
import { serve } from "./serve.mjs";

const [folder, loadsArg] = process.argv.slice(2);
const loads = Number(loadsArg) || 5;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const ticksPerSecond = 100; // USER_HZ, as /proc reports times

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

// A canvas as large as the program's, cleared and drawn over with one
// triangle strip at a given number of frames a second, nothing else.
const bare = `<!doctype html><html><head><meta charset="utf-8"><style>html,body{margin:0;height:100%;overflow:hidden}
canvas{position:absolute;inset:0;width:100%;height:100%}</style></head><body><canvas></canvas><script>
const canvas = document.querySelector("canvas");
canvas.width = canvas.clientWidth * devicePixelRatio; canvas.height = canvas.clientHeight * devicePixelRatio;
const gl = canvas.getContext("webgl");
const shader = (type, text) => { const s = gl.createShader(type); gl.shaderSource(s, text); gl.compileShader(s); return s; };
const program = gl.createProgram();
gl.attachShader(program, shader(gl.VERTEX_SHADER, "attribute vec2 p; void main() { gl_Position = vec4(p, 0.0, 1.0); }"));
gl.attachShader(program, shader(gl.FRAGMENT_SHADER, "precision mediump float; uniform float t; void main() { gl_FragColor = vec4(fract(t), 0.8, 0.8, 1.0); }"));
gl.linkProgram(program); gl.useProgram(program);
gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-0.9, -0.9, 0.9, -0.9, -0.9, 0.9, 0.9, 0.9]), gl.STATIC_DRAW);
gl.enableVertexAttribArray(0); gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
const rate = Number(new URLSearchParams(location.search).get("rate")) || 60;
let next = 0;
function frame(now) {
  if (now >= next - 1) {
    next = Math.max(next + 1000 / rate, now);
    gl.clearColor(0.2, 0.2, 0.2, 1); gl.clear(gl.COLOR_BUFFER_BIT);
    gl.uniform1f(gl.getUniformLocation(program, "t"), now / 1000);
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
  }
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
</script></body></html>`;

// Counts the frames drawn on the page's WebGL canvases: each starts with a clear.
async function countFrames(page) {
  await page.evaluateOnNewDocument(() => {
    window.telvaroFrames = 0;
    for (const kind of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
      if (!kind)
        continue;
      const plain = kind.prototype.clear;
      kind.prototype.clear = function (...args) {
        ++window.telvaroFrames;
        return plain.apply(this, args);
      };
    }
  });
}

const { server, url } = await serve(folder, { pages: { "/__bare.html": bare } });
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
  const mirror = process.env.TELVARO_BENCH_MIRROR || "on";
  if (mirror === "off")
    await page.evaluateOnNewDocument(() => { window.telvaroMirror = false; });
  if (mirror === "ax")
    await (await page.createCDPSession()).send("Accessibility.enable");
  result.mirror = mirror;
  await countFrames(page);
  await page.goto(url);
  await page.waitForFunction(() => window.telvaroFirstFrame !== undefined, { timeout: 60000 });
  await sleep(2000); // the start settles
  const root = browser.process().pid;
  const phase = async (seconds, on = page) => {
    const cpu = cpuByKind(root);
    const metrics = await on.metrics();
    const frames = await on.evaluate(() => window.telvaroFrames);
    await sleep(seconds * 1000);
    const after = await on.metrics();
    const cpuSince = since(cpu, cpuByKind(root));
    return {
      cpu: cpuSince,
      total: Number(Object.values(cpuSince).reduce((a, b) => a + b, 0).toFixed(2)),
      programSeconds: Number((after.ScriptDuration - metrics.ScriptDuration).toFixed(2)),
      pageTaskSeconds: Number((after.TaskDuration - metrics.TaskDuration).toFixed(2)),
      framesPerSecond: Number((((await on.evaluate(() => window.telvaroFrames)) - frames) / seconds).toFixed(1)),
    };
  };
  result.idle = await phase(5);
  // Both graphs on, as the desktop's benchmark has them, then Enter starts a run.
  const area = await programArea(browser, await canvasShot(page));
  for (const box of ["gr1", "gr2"]) {
    const point = atControl(area, box);
    await page.mouse.click(point.x, point.y);
  }
  await page.keyboard.press("Enter");
  await sleep(300);
  result.run = await phase(5);
  await page.close();
  // The bare page, at the program's rate, alone in the browser as the program was.
  const plain = await browser.newPage();
  await countFrames(plain);
  await plain.goto(`${url}__bare.html?rate=${Math.max(1, Math.round(result.run.framesPerSecond))}`);
  await sleep(2000);
  result.bare = await phase(5, plain);
  result.runOverBare = Number((result.run.total / Math.max(0.01, result.bare.total)).toFixed(2));
  await plain.close();
  // The same bare page asked for 60 frames a second: what this machine draws
  // at most, whatever the program does.
  const fastest = await browser.newPage();
  await countFrames(fastest);
  await fastest.goto(`${url}__bare.html?rate=60`);
  await sleep(2000);
  result.bareAt60 = await phase(5, fastest);
  await fastest.close();
} finally {
  await browser.close();
  server.close();
}
console.log(JSON.stringify(result));
