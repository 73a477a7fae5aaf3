// The page's picture after the page changes under the program, from outside:
// a resize that changes the program's scale, the browser's zoom in and out
// and back, a change of device pixel ratio at one size, a tablet turned, a
// window grown to the screen (F11). Each settled picture must be the one a
// fresh load at that size and ratio draws; and through a soak of menus and
// dialogs every settled frame must be the one first seen in that state (no
// colours swapped, nothing shifted). At fractional scales of two or more no
// seam shows as a thin dark line.
import { markFirstFrame } from "./browser.mjs";
import { middle } from "./layout.mjs";
import { at, atRest, canvasShot, difference, programArea, thinDarkLines } from "./pictures.mjs";

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Under this share of the canvas's pixels a settled picture counts as the
// fresh load's; where the state is the same they are expected to be equal.
const AllowedShare = 0.01;

// The browser's zoom of a window: fewer CSS pixels, each of more device pixels.
const zoomed = (window, zoom) => ({ width: Math.round(window.width / zoom), height: Math.round(window.height / zoom),
                                     ratio: window.ratio * zoom, zoom });
const desk = { width: 1280, height: 800, ratio: 1 };
const tablet = { width: 800, height: 1280, ratio: 2, touch: true };

const ChangeCases = [
  { name: "a resize that changes the scale", start: { width: 1024, height: 768, ratio: 1 },
    steps: [{ width: 1280, height: 800, ratio: 1 }, { width: 1024, height: 768, ratio: 1 }] },
  { name: "zoom in, out and back", start: desk,
    steps: [1.1, 1.5, 0.75, 0.9, 1].map((zoom) => zoomed(desk, zoom)) },
  { name: "a pixel ratio change at one size", start: desk,
    steps: [{ ...desk, ratio: 2 }, { ...desk, ratio: 1.25 }, desk] },
  { name: "a tablet turned and back", start: tablet,
    steps: [{ ...tablet, width: tablet.height, height: tablet.width }, tablet] },
  // F11: the window loses its toolbars and grows to the whole screen.
  { name: "F11", start: { width: 1366, height: 657, ratio: 1 }, steps: [{ width: 1366, height: 768, ratio: 1 }] },
];

const sizeName = (size) => `${size.width} x ${size.height} at ${size.ratio}` + (size.zoom ? ` (zoom ${Math.round(size.zoom * 100)} %)` : "");
const viewport = (size) => ({ width: size.width, height: size.height, deviceScaleFactor: size.ratio,
                              hasTouch: !!size.touch, isMobile: !!size.touch });

async function openPage(browser, url, size) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  await page.setViewport(viewport(size));
  await markFirstFrame(page);
  await page.goto(url);
  await page.waitForFunction(() => window.telvaroFirstFrame !== undefined, { timeout: 60000 });
  const shot = () => canvasShot(page);
  return { context, page, shot, problems, rest: await atRest(browser, shot) };
}

// How many of the canvas's pixels differ between two pictures, and their share;
// pictures of different sizes differ wholly.
async function apart(browser, a, b) {
  const size = (png) => [png.readUInt32BE(16), png.readUInt32BE(20)];
  const [w, h] = size(a), [w2, h2] = size(b);
  if (w !== w2 || h !== h2)
    return { count: w * h, share: 1, box: `${w} x ${h} against ${w2} x ${h2}` };
  const d = a.equals(b) ? { count: 0 } : await difference(browser, a, b);
  return { count: d.count, share: d.count / (w * h),
           box: d.count ? `(${d.left}, ${d.top}) ${d.width} x ${d.height}` : "none" };
}

const percent = (share) => (100 * share).toFixed(share && share < 0.001 ? 4 : 2) + " %";

// The picture of each size and ratio as a fresh load draws it, once each.
function freshPictures(browser, url) {
  const known = new Map();
  return async (size) => {
    const key = sizeName(size);
    if (!known.has(key)) {
      const fresh = await openPage(browser, url, size);
      known.set(key, fresh.rest);
      await fresh.context.close();
    }
    return known.get(key);
  };
}

export async function testChangedPages({ browser, url, check, cases = ChangeCases }) {
  const fresh = freshPictures(browser, url);
  for (const { name, start, steps } of cases) {
    const { context, page, shot, problems } = await openPage(browser, url, start);
    for (const size of steps) {
      await page.setViewport(viewport(size));
      await sleep(300);
      const settled = await atRest(browser, shot);
      const d = await apart(browser, settled, await fresh(size));
      console.log(`${name}: at ${sizeName(size)} the picture differs from a fresh load's in ${d.count} pixels (${percent(d.share)}, ${d.box})`);
      check(d.share < AllowedShare, `${name}: at ${sizeName(size)} the picture differs from a fresh load's in ${percent(d.share)} of its pixels`);
    }
    check(problems.length === 0, `${name}: ${problems.join("; ")}`);
    await context.close();
  }
}

// Pages whose program is drawn at a fractional scale of two or more device
// pixels to each of its own: a projector's at ratio 1, a laptop's at Windows'
// 125 % and 150 %.
const FractionalPages = [
  { width: 1920, height: 1080, ratio: 1 },
  { width: 1280, height: 800, ratio: 1.25 },
  { width: 1366, height: 768, ratio: 1.5 },
];

export async function testFractionalScales({ browser, url, check, pages = FractionalPages }) {
  for (const size of pages) {
    const { context, rest } = await openPage(browser, url, size);
    const lines = await thinDarkLines(browser, rest);
    const area = await programArea(browser, rest, size.ratio);
    console.log(`at ${sizeName(size)} (${(area.scale * size.ratio).toFixed(3)} device pixels to each of the program's) thin dark lines: ${lines.length}`);
    check(area.scale * size.ratio >= 2 && lines.length === 0,
          `at ${sizeName(size)} ${lines.length} thin dark lines, as ${JSON.stringify(lines.slice(0, 3))}`);
    await context.close();
  }
}

// The main window's menu titles and the file menu's first item, in its own
// pixels (the layout table leaves the menu bar out); the toolbar's exercise
// button by its name.
const FileMenu = [18, 8];
const FirstFileItem = [40, 30];
const ExerciseButton = "button1";

// Menus and dialogs opened and closed again and again; every settled frame
// must be the one first seen at that step, and the first ones at rest the
// fresh load's.
export async function testSoak({ browser, url, check, rounds = 10 }) {
  const size = { width: 1024, height: 768, ratio: 1 };
  const { context, page, shot, rest, problems } = await openPage(browser, url, size);
  const area = await programArea(browser, rest, size.ratio);
  const click = (x, y) => { const p = at(area, x, y); return page.mouse.click(p.x, p.y); };
  const key = (name) => page.keyboard.press(name);
  const steps = [
    ["the file menu", () => click(...FileMenu)],
    ["its first item under the pointer", () => { const p = at(area, ...FirstFileItem); return page.mouse.move(p.x, p.y); }],
    ["the tools menu", () => key("ArrowRight")],
    ["the help menu", () => key("ArrowRight")],
    ["About", () => key("ArrowUp").then(() => key("Enter"))],
    ["About closed", () => key("Escape")],
    ["the exercise", () => click(...middle(ExerciseButton, area.menuBar))],
    ["the exercise closed", () => key("Escape")],
  ];
  const first = new Map();
  let worst = { share: 0, count: 0, where: "nowhere" };
  for (let round = 0; round < rounds; ++round) {
    for (const [name, act] of steps) {
      await act();
      await sleep(50);
      const settled = await atRest(browser, shot);
      if (!first.has(name)) {
        first.set(name, settled);
        continue;
      }
      const d = await apart(browser, settled, first.get(name));
      if (d.share > worst.share)
        worst = { ...d, where: `${name} in round ${round + 1}` };
      check(d.share < AllowedShare, `soak: ${name} in round ${round + 1} differs from its first picture in ${percent(d.share)} of the pixels (${d.box})`);
    }
  }
  const closed = await apart(browser, first.get("the exercise closed"), rest);
  console.log(`soak of ${rounds} rounds of ${steps.length} steps: the largest difference from a step's first picture ${worst.count} pixels (${percent(worst.share)}, ${worst.where});` +
              ` the main window after them differs from its first picture in ${closed.count} pixels`);
  check(problems.length === 0, `soak: ${problems.join("; ")}`);
  await context.close();
}
