// The page as a class uses it, from outside: on a projector's, a tablet's and
// a phone's page the main window is drawn as large as fits, centred, sharp,
// and a click or a tap lands where it is drawn; the exercise opens clear of
// «Старт» and stays above the main window when that is clicked; a tap closes
// a dialog by its title bar's button and a swipe scrolls the help without
// selecting its text; after Esc closes any window, Enter starts a run;
// telvaro.html starts from a file, where index.html says what to do and links
// to it; the licence line's links are all in sight at every size and open in
// a tab of their own; the pointer over the margin writes nothing to the
// console; a compressing server still gives the progress bar its fraction;
// the picture after a resize, a zoom, a change of pixel ratio, a rotation and
// F11 is a fresh load's (page_pictures.mjs).
//
//   node tests/web/page.mjs FOLDER
import { createServer } from "node:http";
import { readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { launchBrowser, markFirstFrame } from "./browser.mjs";
import { middle } from "./layout.mjs";
import { at, atRest, canvasShot, changedFrom, controlArea, dialogArea, difference, overlap, programArea, selectionPixels } from "./pictures.mjs";
import { serve } from "./serve.mjs";
import { testChangedPages, testFractionalScales, testSoak } from "./page_pictures.mjs";

const [folderArg] = process.argv.slice(2);
if (!folderArg) {
  console.error("usage: node page.mjs FOLDER");
  process.exit(2);
}
const folder = resolve(folderArg);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const failures = [];
function check(condition, message) {
  if (!condition)
    failures.push(message);
  return condition;
}

// The main window's controls, by their names in its layout table
// (layout.mjs); the menu bar, which the table leaves out, by its own pixels.
const Start = "Start"; // its focus frame goes when the φ(t) box takes the focus
const PhiBox = "gr1";
const ExerciseButton = "button1";
const ExplanationButton = "button0";
const HelpMenu = [158, 8];
const StatusBar = "StatusBar1";
const Scene = "Majatnik";
// The middle of a control, in the main window's own pixels.
const spot = (area, name) => middle(name, area.menuBar);

const pages = [
  { name: "a projector's 1024 x 768", width: 1024, height: 768, ratio: 1 },
  { name: "a projector's 1920 x 1080", width: 1920, height: 1080, ratio: 1 },
  { name: "a tablet's 800 x 1280", width: 800, height: 1280, ratio: 2, touch: true },
  { name: "a phone's 390 x 844", width: 390, height: 844, ratio: 3, touch: true },
];

const { server, url } = await serve(folder);
const browser = await launchBrowser({ width: 1920, height: 1080, language: "ru-RU" });

async function open(size, address = url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  await page.setViewport({ width: size.width, height: size.height, deviceScaleFactor: size.ratio,
                           hasTouch: !!size.touch, isMobile: !!size.touch });
  await markFirstFrame(page);
  await page.goto(address);
  await page.waitForFunction(() => window.telvaroFirstFrame !== undefined, { timeout: 60000 });
  const shot = () => canvasShot(page);
  const rest = await atRest(browser, shot);
  return { context, page, shot, rest, area: await programArea(browser, rest, size.ratio), problems };
}

// Waits until the picture differs from `from` by more than 1000 pixels.
const changed = (shot, from) => changedFrom(browser, shot, from);
// A finger's tap on a point of the main window, in its own pixels.
const tap = (page, area, x, y) => {
  const point = at(area, x, y);
  return page.touchscreen.tap(point.x, point.y);
};

// The licence line at every size: all its links in sight, none cut, below
// the program's canvas; a link opens its file in a tab of its own, with no
// hold on the program's page, which goes on as it was.
async function licenceLine() {
  for (const size of pages) {
    const { context, page } = await open(size);
    const seen = await page.evaluate(() => {
      const footer = document.getElementById("licence");
      const canvas = document.getElementById("screen").getBoundingClientRect();
      const links = [...footer.querySelectorAll("a")].map((link) => {
        const box = link.getBoundingClientRect();
        // Each line box of a link that wraps: all must be in sight.
        const parts = [...link.getClientRects()].map((r) => {
          const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
          return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, hit: !!hit && link.contains(hit) };
        });
        return { text: link.textContent, target: link.target, rel: link.rel, box: [box.left, box.top, box.right, box.bottom], parts };
      });
      const text = footer.getBoundingClientRect();
      return { links, footer: [text.top, text.bottom], canvasBottom: canvas.bottom, width: innerWidth, height: innerHeight,
               cut: footer.scrollWidth > footer.clientWidth || footer.scrollHeight > footer.clientHeight };
    });
    // The teacher's guide, the two licences, the other parts, the source and where the sources are.
    check(seen.links.length === 6, `${size.name}: the licence line has ${seen.links.length} links`);
    for (const link of seen.links) {
      const inSight = link.parts.every((r) => r.left >= 0 && r.right <= seen.width + 0.5 && r.top >= 0 && r.bottom <= seen.height + 0.5 && r.hit);
      check(inSight, `${size.name}: the licence link «${link.text}» is not all in sight: ${JSON.stringify(link.parts)}`);
    }
    check(!seen.cut, `${size.name}: the licence line is cut`);
    check(seen.canvasBottom <= seen.footer[0] + 0.5 && seen.footer[1] <= seen.height + 0.5,
          `${size.name}: the canvas ends at ${seen.canvasBottom}, the licence line spans ${seen.footer.join(" to ")} of ${seen.height}`);
    console.log(`${size.name}: the licence line's ${seen.links.length} links in sight on ${Math.round((seen.footer[1] - seen.footer[0]) / 16)} line(s)`);
    await context.close();
  }
  // A click on a link opens its file beside the program, which keeps running.
  const { context, page } = await open(pages[0]);
  const programUrl = page.url();
  const before = (await context.pages()).length;
  const link = await page.$('#licence a[href="LICENSE.TXT"]');
  await link.click();
  let opened = null;
  for (let i = 0; i < 50 && !opened; ++i) {
    await sleep(100);
    const now = await context.pages();
    if (now.length > before)
      opened = now.find((p) => p !== page) || null;
  }
  if (check(opened, "a click on the licence link opened no tab of its own")) {
    await sleep(500);
    const orphan = await opened.evaluate(() => window.opener === null).catch(() => null);
    check(orphan === true, `the licence's tab has a hold on the program's page (opener: ${orphan})`);
    check(/LICENSE\.TXT$/.test(opened.url()), `the licence's tab shows ${opened.url()}`);
  }
  const still = await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    return { at: location.href, shown: canvas ? getComputedStyle(canvas).display : "gone" };
  });
  check(still.at === programUrl && still.shown === "block", `after the licence link the program's tab shows ${still.at} (canvas ${still.shown})`);
  console.log("a licence link opened its file in a tab of its own; the program's tab kept running");
  await context.close();
}

// Opened from a file, index.html links to telvaro.html, and that link starts the program.
async function indexFromFile() {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  await markFirstFrame(page);
  await page.goto("file://" + join(folder, "index.html"));
  await sleep(1000);
  const link = await page.evaluate(() => {
    const found = [...document.querySelectorAll("#notice a")].find((a) => a.offsetParent !== null);
    return found ? { href: found.href, text: found.textContent } : null;
  });
  if (check(link && link.href === "file://" + join(folder, "telvaro.html"),
            `index.html from a file shows no link to telvaro.html (${JSON.stringify(link)})`)) {
    await page.click("#notice a");
    await page.waitForFunction(() => window.telvaroFirstFrame !== undefined, { timeout: 60000 }).catch(() => {});
    const at = await page.evaluate(() => ({ at: location.href, drawn: window.telvaroFirstFrame !== undefined }));
    check(at.drawn && at.at.endsWith("/telvaro.html"), `the link from index.html led to ${at.at}, drawn: ${at.drawn}`);
    console.log(`from a file index.html links to telvaro.html («${link.text}»), which started`);
  }
  check(problems.length === 0, `index.html from a file: ${problems.join("; ")}`);
  await context.close();
}

// The pointer over the page's margin, before it meets a window and after it
// leaves one, writes nothing to the console.
async function quietMargin() {
  const size = pages[1];
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const said = [];
  page.on("console", (message) => said.push(message.text()));
  await page.setViewport({ width: size.width, height: size.height, deviceScaleFactor: size.ratio });
  await markFirstFrame(page);
  await page.goto(url);
  await page.waitForFunction(() => window.telvaroFirstFrame !== undefined, { timeout: 60000 });
  await sleep(500);
  const area = await programArea(browser, await canvasShot(page), size.ratio);
  const started = said.length;
  const sweep = async (x) => {
    for (let y = 40; y <= size.height - 60; y += 40)
      await page.mouse.move(x, y);
  };
  await sweep(area.left / 2); // never in a window yet
  const inside = at(area, 200, 300);
  await page.mouse.move(inside.x, inside.y, { steps: 5 });
  await sweep(area.left + area.width + (size.width - area.left - area.width) / 2); // out of it again
  await sleep(300);
  const spoken = said.slice(started);
  if (check(spoken.length === 0, `moves over the page's margin wrote to the console: ${spoken.slice(0, 3).join(" | ")} (${spoken.length} lines)`))
    console.log(`${2 * Math.floor((size.height - 100) / 40 + 1)} moves over the margin wrote nothing to the console`);
  await context.close();
}

// A swipe scrolls the help's text on a tablet, and selects none of it; the
// mouse dragged over the same text does select it, as on the desktop.
async function helpSwipe() {
  const size = pages[2];
  const { context, page, shot, rest, area } = await open(size);
  await tap(page, area, ...spot(area, ExplanationButton));
  const shown = await changed(shot, rest);
  if (check(shown, "the explanation's help did not open by a tap")) {
    await sleep(500);
    const help = await dialogArea(browser, await shot(), rest, size.ratio);
    const before = await shot();
    const x = help.left + help.width / 2;
    const from = help.top + help.height * 0.75, to = help.top + help.height * 0.3;
    await page.touchscreen.touchStart(x, from);
    for (let i = 1; i <= 10; ++i) {
      await page.touchscreen.touchMove(x, from + (to - from) * i / 10);
      await sleep(30);
    }
    await page.touchscreen.touchEnd();
    await sleep(1500);
    const swiped = await shot();
    const scrolled = await difference(browser, before, swiped);
    check(scrolled.count > 5000, `a swipe up in the help changed ${scrolled.count} pixels`);
    const title = 24 * area.scale; // the title bar, in the selection's colour
    const clip = { left: help.left, top: help.top + title, width: help.width, height: help.height - title };
    const selectedBySwipe = await selectionPixels(browser, swiped, clip, size.ratio);
    await page.mouse.move(x - help.width / 4, from);
    await page.mouse.down();
    await page.mouse.move(x + help.width / 4, to, { steps: 10 });
    await page.mouse.up();
    await sleep(500);
    const selectedByMouse = await selectionPixels(browser, await shot(), clip, size.ratio);
    check(selectedBySwipe < 20 && selectedByMouse > 500,
          `the help's text selected: ${selectedBySwipe} pixels after a swipe, ${selectedByMouse} after a mouse drag`);
    console.log(`a swipe up in the help moved its text (${scrolled.count} pixels changed) and selected none` +
                ` (${selectedBySwipe} pixels of selection; a mouse drag selects ${selectedByMouse})`);
  }
  await context.close();
}

try {
  await licenceLine();
  await indexFromFile();
  await quietMargin();
  await helpSwipe();
  for (const size of pages) {
    const { context, page, shot, rest, area, problems } = await open(size);
    // The program's part of the page is its canvas, above the licence line.
    const canvas = await page.evaluate(() => {
      const c = document.getElementById("screen");
      return { width: c.width, height: c.height, css: [c.clientWidth, c.clientHeight], scrolls: document.scrollingElement.scrollHeight > innerHeight };
    });
    const [room, roomHeight] = canvas.css;
    const fit = Math.min(room / 473, roomHeight / 413);
    const margins = [area.left, room - area.left - area.width, area.top, roomHeight - area.top - area.height];
    console.log(`${size.name}: the main window at ${area.scale.toFixed(3)} times its size (the canvas's whole fit ${fit.toFixed(3)}),` +
                ` margins ${margins.map((m) => m.toFixed(1)).join(", ")}`);
    check(area.scale >= 0.95 * fit && Math.min(...margins) >= 2,
          `${size.name}: the main window is drawn at ${area.scale.toFixed(3)}, not as large as fits (${fit.toFixed(3)}) with a margin`);
    // Centred to one of the program's own pixels: its place on the screen is a
    // whole number of them, and the canvas's size in them is rounded down.
    const centred = (a, b) => Math.abs(a - b) <= 2 * area.scale + 1;
    check(centred(margins[0], margins[1]) && centred(margins[2], margins[3]),
          `${size.name}: the main window is not centred (margins ${margins.join(", ")})`);
    if (size.width < size.height)
      check(area.width >= 0.94 * size.width, `${size.name}: the main window does not fit the width`);
    check(canvas.width === Math.round(canvas.css[0] * size.ratio) && canvas.height === Math.round(canvas.css[1] * size.ratio),
          `${size.name}: the canvas has ${canvas.width} x ${canvas.height} pixels for ${canvas.css.join(" x ")} CSS pixels at ratio ${size.ratio}`);

    const press = async (x, y) => {
      const point = at(area, x, y);
      if (size.touch)
        await page.touchscreen.tap(point.x, point.y);
      else
        await page.mouse.click(point.x, point.y);
    };
    // A click or a tap on the φ(t) box ticks that box and nothing else (but
    // «Старт», whose focus frame may go to the box, in the same column).
    await press(...spot(area, PhiBox));
    await sleep(400);
    const ticked = await difference(browser, rest, await shot());
    const box = controlArea(area, PhiBox);
    const start = controlArea(area, Start);
    const left = Math.min(box.left, start.left), right = Math.max(box.left + box.width, start.left + start.width);
    check(ticked.count > 0 && ticked.left / size.ratio >= left - 2 && (ticked.left + ticked.width) / size.ratio <= right + 2,
          `${size.name}: a ${size.touch ? "tap" : "click"} on φ(t) changed ${ticked.count} pixels at (${ticked.left}, ${ticked.top}) ${ticked.width} x ${ticked.height}`);
    await press(...spot(area, PhiBox));
    await sleep(400);
    const untouched = await shot();

    // The exercise opens clear of «Старт», inside the page.
    await press(...spot(area, ExerciseButton));
    const asked = await changed(shot, untouched);
    if (!check(asked, `${size.name}: the toolbar's second button opened no exercise`)) {
      await context.close();
      continue;
    }
    await sleep(400);
    const opened = await shot();
    await page.keyboard.press("Escape");
    await sleep(500);
    const gone = await shot();
    const exercise = await dialogArea(browser, opened, gone, size.ratio);
    if (check(exercise, `${size.name}: the exercise has no title bar to be found by`)) {
      console.log(`${size.name}: the exercise at (${exercise.left.toFixed(0)}, ${exercise.top.toFixed(0)}), ${exercise.width.toFixed(0)} x ${exercise.height.toFixed(0)}`);
      check(!overlap(exercise, controlArea(area, Start)), `${size.name}: the exercise covers «Старт»`);
      check(exercise.left >= 0 && exercise.top >= 0 && exercise.left + exercise.width <= size.width + 1 &&
            exercise.top + exercise.height <= size.height + 1, `${size.name}: the exercise reaches outside the page`);
    }
    check((await difference(browser, opened, gone)).count > 1000, `${size.name}: Esc did not close the exercise`);

    // Opened again, a click on the main window leaves it in sight; a tap or
    // a click on its title bar's close button closes it.
    await press(...spot(area, ExerciseButton));
    const again = await changed(shot, gone);
    if (check(again, `${size.name}: the exercise did not open again`) && exercise) {
      await sleep(400);
      const shown = await difference(browser, gone, await shot());
      await press(...spot(area, StatusBar));
      await sleep(500);
      const still = await difference(browser, gone, await shot());
      check(still.count > 0.5 * shown.count, `${size.name}: a click on the main window hid the exercise (${still.count} of ${shown.count} pixels left)`);
      const title = 22 * area.scale; // the plugin's title bar, in the main window's pixels
      const close = { x: exercise.left + exercise.width - title / 2, y: exercise.top + title / 2 };
      if (size.touch)
        await page.touchscreen.tap(close.x, close.y);
      else
        await page.mouse.click(close.x, close.y);
      await sleep(600);
      const left = await difference(browser, gone, await shot());
      check(left.count < shown.count / 10, `${size.name}: a ${size.touch ? "tap" : "click"} on the close button left the exercise (${left.count} pixels)`);
    }
    check(problems.length === 0, `${size.name}: ${problems.join("; ")}`);
    await context.close();
  }

  // On the tablet a finger drags the exercise by its title bar.
  {
    const size = pages[2];
    const { context, page, shot, rest, area } = await open(size);
    await tap(page, area, ...spot(area, ExerciseButton));
    if (check(await changed(shot, rest), "the exercise did not open by a tap")) {
      await sleep(400);
      const before = await dialogArea(browser, await shot(), rest, size.ratio);
      const grip = { x: before.left + before.width / 3, y: before.top + 8 * area.scale };
      await page.touchscreen.touchStart(grip.x, grip.y);
      for (let i = 1; i <= 10; ++i) {
        await page.touchscreen.touchMove(grip.x + 10 * i, grip.y + 20 * i);
        await sleep(30);
      }
      await page.touchscreen.touchEnd();
      await sleep(600);
      const after = await dialogArea(browser, await shot(), rest, size.ratio);
      check(after && Math.abs(after.left - before.left - 100) <= 3 && Math.abs(after.top - before.top - 200) <= 3,
            `a finger's drag by (100, 200) moved the exercise from (${before.left}, ${before.top}) to (${after && after.left}, ${after && after.top})`);
      console.log("a finger dragged the exercise by its title bar");
    }
    await context.close();
  }

  // Turned from portrait to landscape, the tablet's page is fitted again at once.
  {
    const size = pages[2];
    const { context, page, shot } = await open(size);
    const turned = { ...size, width: size.height, height: size.width };
    await page.setViewport({ width: turned.width, height: turned.height, deviceScaleFactor: turned.ratio,
                             hasTouch: true, isMobile: true });
    await sleep(1000);
    const area = await programArea(browser, await shot(), turned.ratio);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById("screen");
      return [c.width, c.height, c.clientWidth, c.clientHeight];
    });
    const fit = Math.min(canvas[2] / 473, canvas[3] / 413);
    const margins = [area.left, canvas[2] - area.left - area.width, area.top, canvas[3] - area.top - area.height];
    const centred = (a, b) => Math.abs(a - b) <= 2 * area.scale + 1;
    check(area.scale >= 0.95 * fit && centred(margins[0], margins[1]) && centred(margins[2], margins[3]),
          `turned to ${turned.width} x ${turned.height}, the main window is drawn at ${area.scale.toFixed(3)} (fit ${fit.toFixed(3)}), margins ${margins.join(", ")}`);
    check(canvas[0] === Math.round(canvas[2] * turned.ratio) && canvas[1] === Math.round(canvas[3] * turned.ratio),
          `turned, the canvas has ${canvas[0]} x ${canvas[1]} pixels for ${canvas[2]} x ${canvas[3]} CSS pixels`);
    console.log(`turned to ${turned.width} x ${turned.height}, the main window is drawn at ${area.scale.toFixed(3)} times its size`);
    await context.close();
  }

  // Esc closes each window the program opens, and Enter then starts a run.
  {
    const size = pages[0];
    const { context, page, shot, rest, area } = await open(size);
    const click = (x, y) => { const p = at(area, x, y); return page.mouse.click(p.x, p.y); };
    const windows = [
      ["the exercise", () => click(...spot(area, ExerciseButton))],
      ["the explanation's help", () => click(...spot(area, ExplanationButton))],
      ["the program's help", async () => { await click(...HelpMenu); await sleep(300); await page.keyboard.press("ArrowDown"); await page.keyboard.press("Enter"); }],
      ["About", async () => { await click(...HelpMenu); await sleep(300); await page.keyboard.press("ArrowUp"); await page.keyboard.press("Enter"); }],
    ];
    const scene = controlArea(area, Scene);
    const clip = { x: scene.left, y: scene.top, width: scene.width, height: scene.height };
    for (const [name, openIt] of windows) {
      const before = await shot();
      await openIt();
      const shown = await changed(shot, before);
      if (!check(shown, `${name} did not open`))
        continue;
      await sleep(400);
      const open = await difference(browser, before, await shot());
      await page.keyboard.press("Escape");
      await sleep(500);
      const left = await difference(browser, before, await shot());
      check(left.count < open.count / 10, `Esc did not close ${name} (${left.count} of ${open.count} pixels left)`);
      const still = await page.screenshot({ type: "png", clip });
      await page.keyboard.press("Enter");
      await sleep(800);
      const moving = await difference(browser, still, await page.screenshot({ type: "png", clip }));
      check(moving.count > 100, `after Esc closed ${name}, Enter started no run (${moving.count} pixels moved)`);
      await page.keyboard.press("Enter"); // stops it again
      await sleep(500);
    }
    console.log("Esc closed each window, and Enter started a run after each");
    await context.close();
  }

  // On a tablet a tap on the answer field gives a page input with a decimal
  // keyboard; «1,79» typed there shows in the field as typed by keys.
  {
    const size = pages[2];
    const pictures = [];
    for (const byTouch of [true, false]) {
      const { context, page, shot, rest, area } = await open(size);
      await tap(page, area, ...spot(area, ExerciseButton));
      const asked = await changed(shot, rest);
      if (!check(asked, "the exercise did not open by a tap")) {
        await context.close();
        break;
      }
      await sleep(400);
      const exercise = await dialogArea(browser, await shot(), rest, size.ratio);
      // The answer field, 137 x 19 at (112, 120) of the exercise's client area,
      // which starts 22 of its pixels below its title bar's top.
      const field = { x: exercise.left + (112 + 68) * area.scale, y: exercise.top + (22 + 120 + 9) * area.scale };
      if (byTouch)
        await page.touchscreen.tap(field.x, field.y);
      else
        await page.mouse.click(field.x, field.y);
      await sleep(400);
      const input = await page.evaluate(() => ({ tag: document.activeElement.tagName, mode: document.activeElement.inputMode }));
      if (byTouch)
        check(input.tag === "INPUT" && input.mode === "decimal", `a tap on the answer field focused ${input.tag} (${input.mode})`);
      else
        check(input.tag === "CANVAS", `a click on the answer field focused ${input.tag}`);
      await page.keyboard.type("1,79");
      await sleep(400);
      const clip = { x: field.x - 60 * area.scale, y: field.y - 8 * area.scale, width: 120 * area.scale, height: 16 * area.scale };
      const shots = []; // through the caret's blinking
      for (let i = 0; i < 4; ++i) {
        shots.push(await page.screenshot({ type: "png", clip }));
        await sleep(250);
      }
      pictures.push(shots);
      await context.close();
    }
    if (pictures.length === 2) {
      let apart = { count: Infinity };
      for (const a of pictures[0]) {
        for (const b of pictures[1]) {
          const d = await difference(browser, a, b);
          if (d.count < apart.count)
            apart = d;
        }
      }
      check(apart.count === 0, `«1,79» typed on the page's input shows otherwise than typed by keys (${apart.count} pixels differ)`);
      console.log("a tap on the answer field gave a decimal keyboard's input, and «1,79» arrived as typed");
    }
  }

  // From a file: telvaro.html starts and shows its first frame; index.html
  // says to open telvaro.html, and nothing throws.
  {
    const started = await open(pages[0], "file://" + join(folder, "telvaro.html"));
    const area = started.area;
    check(area.scale > 1.5, `telvaro.html from a file drew the main window at ${area.scale.toFixed(2)}`);
    check(started.problems.length === 0, `telvaro.html from a file: ${started.problems.join("; ")}`);
    await started.context.close();
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const problems = [];
    page.on("pageerror", (error) => problems.push(error.message));
    await page.goto("file://" + join(folder, "index.html"));
    await sleep(1000);
    const said = await page.evaluate(() => document.getElementById("notice-text").textContent);
    check(said.includes("telvaro.html"), `index.html from a file says «${said}»`);
    check(problems.length === 0, `index.html from a file: ${problems.join("; ")}`);
    await context.close();
    console.log("from a file telvaro.html started; index.html pointed to it");
  }

  // A server that compresses: the progress bar still fills by the .wasm's fraction.
  {
    const zipped = createServer((request, response) => {
      const path = new URL(request.url, "http://localhost").pathname;
      const file = join(folder, path === "/" ? "index.html" : path);
      let body;
      try {
        body = readFileSync(file);
      } catch {
        response.writeHead(404).end();
        return;
      }
      const type = file.endsWith(".wasm") ? "application/wasm" : file.endsWith(".js") ? "text/javascript"
        : file.endsWith(".html") ? "text/html; charset=utf-8" : "application/octet-stream";
      const packed = gzipSync(body, { level: 1 });
      response.writeHead(200, { "Content-Type": type, "Content-Encoding": "gzip", "Content-Length": packed.length });
      response.end(packed);
    });
    await new Promise((done) => zipped.listen(0, "127.0.0.1", done));
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => {
      window.telvaroProgress = [];
      document.addEventListener("DOMContentLoaded", () => {
        const bar = document.getElementById("progress");
        const text = document.getElementById("notice-text");
        new MutationObserver(() => window.telvaroProgress.push([bar.value, bar.hasAttribute("value"), text.textContent]))
          .observe(text, { childList: true, characterData: true, subtree: true });
      });
    });
    await markFirstFrame(page);
    await page.goto(`http://127.0.0.1:${zipped.address().port}/`);
    await page.waitForFunction(() => window.telvaroFirstFrame !== undefined, { timeout: 60000 });
    const seen = await page.evaluate(() => window.telvaroProgress);
    const counted = seen.filter(([, hasValue, text]) => hasValue && / из /.test(text));
    check(counted.length > 0 && counted.some(([value]) => value > 0.5 && value <= 1),
          `with gzip the progress bar showed no fraction: ${JSON.stringify(seen.slice(0, 3))}`);
    if (counted.length)
      console.log(`with gzip the progress bar went up to ${Math.max(...counted.map(([v]) => v)).toFixed(2)}: «${counted[counted.length - 1][2]}»`);
    await context.close();
    zipped.close();
  }

  // The picture after the page changes under the program, at fractional
  // scales, and through menus and dialogs opened again and again.
  await testChangedPages({ browser, url, check });
  await testFractionalScales({ browser, url, check });
  await testSoak({ browser, url, check });
} catch (error) {
  failures.push("the test stopped: " + (error && error.stack || error));
} finally {
  await browser.close();
  server.close();
}
if (failures.length) {
  console.error("page test FAILED:\n  " + failures.join("\n  "));
  process.exitCode = 1;
} else {
  console.log("page test passed");
}
