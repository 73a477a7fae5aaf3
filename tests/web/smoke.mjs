// A smoke test of the real page from outside, as a learner uses it: served from
// 127.0.0.1 and opened in headless Chromium under a Russian language, it must
// show its first frame; Enter must start a run that moves the scene; the
// exercise must open as a window smaller than the page, judge a typed answer
// with a message, and close with Esc; «Выход» must leave the page's closing
// words with a button that starts the program again; a browser without
// WebAssembly or WebGL must be told so. Saves a screenshot of the run. Fails on
// any abort or uncaught error in the page.
//
//   node tests/web/smoke.mjs FOLDER SCREENSHOT.png
import { writeFileSync } from "node:fs";
import { launchChromium, markFirstFrame } from "./browser.mjs";
import { serve } from "./serve.mjs";

const [folder, screenshotPath] = process.argv.slice(2);
if (!folder || !screenshotPath) {
  console.error("usage: node smoke.mjs FOLDER SCREENSHOT.png");
  process.exit(2);
}

const width = 1024;
const height = 768;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
function check(condition, message) {
  if (!condition)
    throw new Error(message);
}

// Where the pixels of two screenshots differ: their count and bounding box.
async function difference(browser, before, after) {
  const page = await browser.newPage();
  const result = await page.evaluate(async (a, b) => {
    const load = (data) => new Promise((done, failed) => {
      const image = new Image();
      image.onload = () => done(image);
      image.onerror = failed;
      image.src = "data:image/png;base64," + data;
    });
    const [first, second] = await Promise.all([load(a), load(b)]);
    const w = first.width, h = first.height;
    const canvas = new OffscreenCanvas(w, h);
    const context = canvas.getContext("2d", { willReadFrequently: true });
    context.drawImage(first, 0, 0);
    const p = context.getImageData(0, 0, w, h).data;
    context.clearRect(0, 0, w, h);
    context.drawImage(second, 0, 0);
    const q = context.getImageData(0, 0, w, h).data;
    let count = 0, left = w, top = h, right = -1, bottom = -1;
    for (let y = 0; y < h; ++y) {
      for (let x = 0; x < w; ++x) {
        const i = (y * w + x) * 4;
        if (p[i] !== q[i] || p[i + 1] !== q[i + 1] || p[i + 2] !== q[i + 2]) {
          ++count;
          left = Math.min(left, x); right = Math.max(right, x);
          top = Math.min(top, y); bottom = Math.max(bottom, y);
        }
      }
    }
    return { count, left, top, width: right - left + 1, height: bottom - top + 1 };
  }, before.toString("base64"), after.toString("base64"));
  await page.close();
  return result;
}

const { server, url } = await serve(folder);
const browser = await launchChromium({ width, height, language: "ru-RU" });
const problems = [];
try {
  const page = await browser.newPage();
  page.on("pageerror", (error) => problems.push("page error: " + error.message));
  page.on("console", (message) => {
    if (/abort|exception|RuntimeError/i.test(message.text()))
      problems.push("console: " + message.text());
  });
  await markFirstFrame(page);
  page.on("response", (response) => {
    if (response.status() >= 400)
      problems.push(`${response.url()}: ${response.status()}`);
  });
  await page.goto(url);
  check(await page.title() === "Телваро", `the page is titled «${await page.title()}»`);
  const icons = await page.evaluate(() => Promise.all(
    [...document.querySelectorAll("link[rel=icon]")].map((link) => fetch(link.href).then((r) => r.ok))));
  check(icons.length === 2 && icons.every(Boolean), "the page's icons do not load");
  await page.waitForFunction(() => window.telvaroFirstFrame !== undefined, { timeout: 60000 });
  const firstFrame = await page.evaluate(() => window.telvaroFirstFrame);
  console.log(`first frame ${(firstFrame / 1000).toFixed(2)} s after the page was opened`);

  const shot = () => page.screenshot({ type: "png" });
  // At rest: two pictures in a row alike.
  let before = await shot();
  for (let i = 0; i < 40; ++i) {
    await sleep(250);
    const now = await shot();
    const changed = (await difference(browser, before, now)).count;
    before = now;
    if (changed === 0)
      break;
  }

  // Both graphs on, as in the desktop's screenshot, then Enter starts the run.
  await page.mouse.click(398, 326);
  await page.mouse.click(398, 362);
  await sleep(300);
  const ticked = await shot();
  await page.keyboard.press("Enter");
  await sleep(700);
  const early = await shot();
  await sleep(500);
  const later = await shot();
  const started = await difference(browser, ticked, early);
  const moving = await difference(browser, early, later);
  check(moving.count > 100, `Enter did not start a moving run (${moving.count} pixels changed in 0.5 s)`);
  console.log(`the run moves: ${started.count} pixels changed after Enter, ${moving.count} in the next 0.5 s`);
  await sleep(2000);
  // The picture shows the main window as the desktop's pictures do: its own area.
  writeFileSync(screenshotPath, await page.screenshot({ type: "png", clip: { x: 0, y: 0, width: 473, height: 413 } }));
  console.log(`saved ${screenshotPath}`);

  // The run stopped (Enter again), the exercise opens from the toolbar's second button.
  await page.keyboard.press("Enter");
  await sleep(500);
  const stopped = await shot();
  await page.mouse.click(64, 45);
  let exercise = null;
  for (let i = 0; i < 40 && !exercise; ++i) {
    await sleep(250);
    const box = await difference(browser, stopped, await shot());
    if (box.count > 1000)
      exercise = box;
  }
  check(exercise, "the toolbar's second button opened no exercise window");
  check(exercise.width < width * 0.8 && exercise.height < height * 0.8,
        `the exercise covers ${exercise.width} x ${exercise.height} of the ${width} x ${height} page`);
  console.log(`the exercise opened as a window of ${exercise.width} x ${exercise.height} at (${exercise.left}, ${exercise.top})`);
  await sleep(500);
  const asked = await shot();

  // A typed answer, with a decimal comma, and Enter: a message judges it.
  await page.keyboard.type("1,79");
  await sleep(300);
  const typed = await shot();
  check((await difference(browser, asked, typed)).count > 0, "the typed answer does not show");
  await page.keyboard.press("Enter");
  let judged = null;
  for (let i = 0; i < 20 && !judged; ++i) {
    await sleep(250);
    const box = await difference(browser, typed, await shot());
    if (box.count > 500)
      judged = box;
  }
  check(judged, "Enter gave no judgement message");
  console.log(`the answer was judged in a message of about ${judged.width} x ${judged.height}`);

  // Esc closes the message, then the exercise: the main window as it was.
  await page.keyboard.press("Escape");
  await sleep(500);
  // What stays different is at most the answer box's focus frame, never the message.
  const unjudged = await difference(browser, typed, await shot());
  check(unjudged.count < judged.count / 10, `Esc did not close the message (${unjudged.count} pixels differ)`);
  await page.keyboard.press("Escape");
  await sleep(500);
  const closed = await difference(browser, stopped, await shot());
  check(closed.count < exercise.count / 10, `Esc did not close the exercise (${closed.count} pixels still differ)`);
  console.log("Esc closed the message, then the exercise");

  // «Выход» in the File menu leaves the page's closing words and a way back.
  await page.mouse.click(23, 8);
  await sleep(500);
  await page.keyboard.press("ArrowUp"); // the menu's last item, whatever its font
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.getElementById("screen").style.display === "none"
                             && !document.getElementById("again").hidden, { timeout: 10000 });
  const words = await page.evaluate(() => document.getElementById("notice-text").textContent);
  check(words === "Программа «Телваро» завершена.", `after «Выход» the page says «${words}»`);
  await Promise.all([page.waitForNavigation(), page.click("#again")]);
  await page.waitForFunction(() => window.telvaroFirstFrame !== undefined, { timeout: 60000 });
  console.log("«Выход» left the closing page, and its button started the program again");

  // A browser without WebAssembly, or without WebGL, gets a message in Russian
  // instead of the program, and downloads nothing more.
  for (const [lacking, breakIt, expected] of [
    ["WebAssembly", () => { delete window.WebAssembly; }, "Этот браузер не умеет выполнять WebAssembly"],
    ["WebGL", () => { HTMLCanvasElement.prototype.getContext = () => null; }, "В этом браузере выключен или недоступен WebGL"],
  ]) {
    const context = await browser.createBrowserContext();
    const bare = await context.newPage();
    const fetched = [];
    bare.on("request", (request) => fetched.push(request.url()));
    await bare.evaluateOnNewDocument(breakIt);
    await bare.goto(url);
    await sleep(500);
    const said = await bare.evaluate(() => document.getElementById("notice-text").textContent);
    check(said.startsWith(expected), `without ${lacking} the page says «${said}»`);
    check(!fetched.some((address) => address.endsWith(".wasm")), `without ${lacking} the page still fetched the program`);
    await context.close();
  }
  console.log("a browser without WebAssembly or WebGL is told so in Russian");
  check(problems.length === 0, problems.join("\n"));
  console.log("smoke test passed");
} catch (error) {
  console.error("smoke test FAILED: " + error.message);
  if (problems.length)
    console.error(problems.join("\n"));
  process.exitCode = 1;
} finally {
  await browser.close();
  server.close();
}
