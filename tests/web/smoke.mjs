// A smoke test of the real page from outside, as a learner uses it: served from
// 127.0.0.1 and opened in headless Chromium (or Firefox ESR, see browser.mjs)
// under a Russian language at
// 1280 x 800, it must show its first frame, the program filling the page; Enter must start a run that moves the scene; the
// exercise must open as a window smaller than the page, judge a typed answer
// with a message, and close with Esc; «Выход» must leave the page's closing
// words with a button that starts the program again; a browser without
// WebAssembly or WebGL must be told so. Saves a screenshot of the run. Fails on
// any abort or uncaught error in the page.
//
//   node tests/web/smoke.mjs FOLDER SCREENSHOT.png
import { writeFileSync } from "node:fs";
import { markFirstFrame, testPage } from "./browser.mjs";
import { at, atControl, atRest, canvasShot, changedFrom, controlArea, dialogArea, difference, overlap, programArea } from "./pictures.mjs";

const [folder, screenshotPath] = process.argv.slice(2);
if (!folder || !screenshotPath) {
  console.error("usage: node smoke.mjs FOLDER SCREENSHOT.png");
  process.exit(2);
}

const width = 1280;
const height = 800;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
function check(condition, message) {
  if (!condition)
    throw new Error(message);
}

await testPage("smoke", folder, { width, height, language: "ru-RU" }, async ({ browser, url, problems }) => {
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

  const shot = () => canvasShot(page);
  const rest = await atRest(browser, shot);

  // The main window fills the page: at least 85 % of its height or width.
  const area = await programArea(browser, rest);
  check(area.height >= 0.85 * height || area.width >= 0.85 * width,
        `the main window covers ${area.width} x ${area.height} of the ${width} x ${height} page`);
  console.log(`the main window is drawn at ${area.scale.toFixed(2)} times its size, at (${area.left}, ${area.top})`);
  // A control of the main window by its name; the menu bar, which its layout
  // table leaves out, by a point of the window's own.
  const click = async (...where) => {
    const point = typeof where[0] === "string" ? atControl(area, where[0]) : at(area, ...where);
    await page.mouse.click(point.x, point.y);
  };

  // Both graphs on, as in the desktop's screenshot, then Enter starts the run.
  await click("gr1");
  await click("gr2");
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
  // The picture shows the whole page, which the program fills.
  writeFileSync(screenshotPath, await page.screenshot({ type: "png" }));
  console.log(`saved ${screenshotPath}`);

  // The run stopped (Enter again), the exercise opens from the toolbar's second button.
  await page.keyboard.press("Enter");
  await sleep(500);
  const stopped = await shot();
  await click("button1");
  const exercise = await changedFrom(browser, shot, stopped);
  check(exercise, "the toolbar's second button opened no exercise window");
  await sleep(500);
  let asked = await shot();
  // The exercise is a window smaller than the page, clear of «Старт»: what
  // Esc takes away. Opened again, the exercise takes an answer.
  await page.keyboard.press("Escape");
  await sleep(500);
  const gone = await shot();
  const window = await dialogArea(browser, asked, gone);
  check(window, "the exercise has no title bar");
  check(window.width < width * 0.8 && window.height < height * 0.8,
        `the exercise covers ${window.width} x ${window.height} of the ${width} x ${height} page`);
  check(!overlap(window, controlArea(area, "Start")), "the exercise covers «Старт»");
  console.log(`the exercise opened as a window of ${window.width} x ${window.height} at (${window.left}, ${window.top}), clear of «Старт»`);
  await click("button1");
  const again = await changedFrom(browser, shot, gone);
  check(again, "the exercise did not open again");
  await sleep(500);
  asked = await shot();

  // A typed answer, with a decimal comma, and Enter: a message judges it.
  await page.keyboard.type("1,79");
  await sleep(300);
  const typed = await shot();
  check((await difference(browser, asked, typed)).count > 0, "the typed answer does not show");
  await page.keyboard.press("Enter");
  const judged = await changedFrom(browser, shot, typed, 500, 20);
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
  const afterwards = await shot();
  const closed = await difference(browser, stopped, afterwards);
  check(closed.count < exercise.count / 10, `Esc did not close the exercise (${closed.count} pixels still differ)`);
  console.log("Esc closed the message, then the exercise");

  // «Выход» in the File menu leaves the page's closing words and a way back.
  await click(23, 8);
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
});
