// Reads the page's screenshots as its user sees them, in a page of the same
// browser (there is no image library here): where two pictures differ, and
// where the program's windows are drawn on the page.
import { clientHeight, clientWidth, control, middle } from "./layout.mjs";

const Clear = [51, 51, 51]; // the canvas where no window is drawn

async function inPage(browser, pictures, work) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (data, clear, body) => {
      const load = (png) => new Promise((done, failed) => {
        const image = new Image();
        image.onload = () => done(image);
        image.onerror = failed;
        image.src = "data:image/png;base64," + png;
      });
      const images = await Promise.all(data.map(load));
      const pixels = images.map((image) => {
        const canvas = document.createElement("canvas");
        canvas.width = image.width;
        canvas.height = image.height;
        const context = canvas.getContext("2d", { willReadFrequently: true });
        context.drawImage(image, 0, 0);
        return { width: image.width, height: image.height, data: context.getImageData(0, 0, image.width, image.height).data };
      });
      return new Function("pixels", "clear", body)(pixels, clear);
    }, pictures.map((png) => png.toString("base64")), Clear, work);
  } finally {
    await page.close();
  }
}

// A screenshot of the program's canvas alone, without the page's licence line
// below it (its coordinates are the page's: the canvas starts at its corner).
export async function canvasShot(page) {
  const clip = await page.evaluate(() => {
    const box = document.getElementById("screen").getBoundingClientRect();
    return { x: box.left, y: box.top, width: box.width, height: box.height };
  });
  return page.screenshot({ type: "png", clip, captureBeyondViewport: false });
}

// The count and bounding box of the pixels that differ between two screenshots.
export function difference(browser, before, after) {
  return inPage(browser, [before, after], `
    const [p, q] = pixels;
    const w = p.width, h = p.height;
    let count = 0, left = w, top = h, right = -1, bottom = -1;
    for (let y = 0; y < h; ++y) {
      for (let x = 0; x < w; ++x) {
        const i = (y * w + x) * 4;
        if (p.data[i] !== q.data[i] || p.data[i + 1] !== q.data[i + 1] || p.data[i + 2] !== q.data[i + 2]) {
          ++count;
          left = Math.min(left, x); right = Math.max(right, x);
          top = Math.min(top, y); bottom = Math.max(bottom, y);
        }
      }
    }
    return { count, left, top, width: right - left + 1, height: bottom - top + 1 };`);
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The picture once the page is at rest: two shots in a row alike, a quarter
// of a second apart (the last one taken if it has not settled in 10 s).
export async function atRest(browser, shot) {
  let before = await shot();
  for (let i = 0; i < 40; ++i) {
    await sleep(250);
    const now = await shot();
    // Alike bytes are alike pixels, and need no page to compare them in.
    const changed = now.equals(before) ? 0 : (await difference(browser, before, now)).count;
    before = now;
    if (changed === 0)
      break;
  }
  return before;
}

// Waits, a quarter of a second at a time, for a shot that differs from `from`
// in more than `pixels` pixels: that shot as `picture` with the difference's
// count and box, or null after `tries` shots.
export async function changedFrom(browser, shot, from, pixels = 1000, tries = 40) {
  for (let i = 0; i < tries; ++i) {
    await sleep(250);
    const picture = await shot();
    const box = await difference(browser, from, picture);
    if (box.count > pixels)
      return { picture, ...box };
  }
  return null;
}

// Where the program's windows are drawn in a screenshot, in CSS pixels
// (the screenshot has ratio device pixels to each), and at what scale of the
// main window's own pixels when only the main window is open; and the height
// of its menu bar, what of the window is not its client area.
export async function programArea(browser, png, ratio = 1) {
  const box = await inPage(browser, [png], `
    const [p] = pixels;
    let left = p.width, top = p.height, right = -1, bottom = -1;
    for (let y = 0; y < p.height; ++y) {
      for (let x = 0; x < p.width; ++x) {
        const i = (y * p.width + x) * 4;
        if (Math.abs(p.data[i] - clear[0]) > 2 || Math.abs(p.data[i + 1] - clear[1]) > 2 || Math.abs(p.data[i + 2] - clear[2]) > 2) {
          left = Math.min(left, x); right = Math.max(right, x);
          top = Math.min(top, y); bottom = Math.max(bottom, y);
        }
      }
    }
    return { left, top, width: right - left + 1, height: bottom - top + 1 };`);
  const area = { left: box.left / ratio, top: box.top / ratio, width: box.width / ratio, height: box.height / ratio };
  area.scale = area.width / clientWidth;
  area.menuBar = Math.round(area.height / area.scale) - clientHeight;
  return area;
}

// The page's point of a point of the main window, in its own pixels.
export function at(area, x, y) {
  return { x: area.left + (x + 0.5) * area.scale, y: area.top + (y + 0.5) * area.scale };
}

// The page's point at the middle of a control of the main window, by its name.
export function atControl(area, name) {
  return at(area, ...middle(name, area.menuBar));
}

// Where a control of the main window is drawn on the page, by its name.
export function controlArea(area, name) {
  return areaOf(area, ...control(name, area.menuBar));
}

// Where a window with a title bar (in the plugin's active colour) is drawn in
// a screenshot, found against a screenshot without it: the title bar's
// extent, down to the last row in which most of its width differs (its
// frame's lower edge; a button of the window behind changing its look does
// not span most of it).
const TitleBar = [48, 140, 198];
export async function dialogArea(browser, open, closed, ratio = 1) {
  const box = await inPage(browser, [open, closed], `
    const [p, q] = pixels;
    const title = [${TitleBar}];
    const w = p.width, h = p.height;
    let left = w, top = h, right = -1, bottom = -1;
    for (let y = 0; y < h; ++y) {
      for (let x = 0; x < w; ++x) {
        const i = (y * w + x) * 4;
        if (Math.abs(p.data[i] - title[0]) <= 3 && Math.abs(p.data[i + 1] - title[1]) <= 3 && Math.abs(p.data[i + 2] - title[2]) <= 3) {
          left = Math.min(left, x); right = Math.max(right, x);
          top = Math.min(top, y); bottom = Math.max(bottom, y);
        }
      }
    }
    if (right < 0)
      return null;
    for (let y = bottom + 1; y < h; ++y) {
      let differing = 0;
      for (let x = left; x <= right; ++x) {
        const i = (y * w + x) * 4;
        if (p.data[i] !== q.data[i] || p.data[i + 1] !== q.data[i + 1] || p.data[i + 2] !== q.data[i + 2])
          ++differing;
      }
      if (differing >= 0.5 * (right - left + 1))
        bottom = y;
    }
    return { left, top, width: right - left + 1, height: bottom - top + 1 };`);
  return box && { left: box.left / ratio, top: box.top / ratio, width: box.width / ratio, height: box.height / ratio };
}

// Whether two areas of the page overlap.
export function overlap(a, b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height;
}

// The page's area of a rectangle of the main window, in its own pixels.
export function areaOf(area, x, y, width, height) {
  return { left: area.left + x * area.scale, top: area.top + y * area.scale,
           width: width * area.scale, height: height * area.scale };
}

// How many pixels inside `clip` (the page's CSS pixels) have the colour of
// selected text's background (Qt's Fusion palette: 48, 140, 198).
export function selectionPixels(browser, png, clip, ratio = 1) {
  return inPage(browser, [png], `
    const [p] = pixels;
    const ratio = ${Number(ratio)};
    const x0 = Math.max(0, Math.floor(${Number(clip.left)} * ratio)), y0 = Math.max(0, Math.floor(${Number(clip.top)} * ratio));
    const x1 = Math.min(p.width, Math.ceil((${Number(clip.left)} + ${Number(clip.width)}) * ratio));
    const y1 = Math.min(p.height, Math.ceil((${Number(clip.top)} + ${Number(clip.height)}) * ratio));
    let count = 0;
    for (let y = y0; y < y1; ++y) {
      for (let x = x0; x < x1; ++x) {
        const i = (y * p.width + x) * 4;
        if (Math.abs(p.data[i] - 48) <= 12 && Math.abs(p.data[i + 1] - 140) <= 12 && Math.abs(p.data[i + 2] - 198) <= 12)
          ++count;
      }
    }
    return count;`);
}

// Lines one device pixel thin and dark (each channel under 64) between light
// pixels (each over 100) on both sides, at least `length` pixels long, found
// across and down a screenshot: at a scale of two or more every line the
// program draws is thicker, and such a line is a seam no widget painted.
export function thinDarkLines(browser, png, length = 12) {
  return inPage(browser, [png], `
    const [p] = pixels;
    const w = p.width, h = p.height, d = p.data;
    const dark = (x, y) => { const i = (y * w + x) * 4; return d[i] < 64 && d[i + 1] < 64 && d[i + 2] < 64; };
    const light = (x, y) => { const i = (y * w + x) * 4; return d[i] > 100 && d[i + 1] > 100 && d[i + 2] > 100; };
    const lines = [];
    const follow = (across) => {
      const [outer, inner] = across ? [h, w] : [w, h];
      for (let a = 1; a < outer - 1; ++a) {
        let run = 0;
        for (let b = 0; b <= inner; ++b) {
          const [x, y] = across ? [b, a] : [a, b];
          const thin = b < inner && dark(x, y) && (across ? light(x, y - 1) && light(x, y + 1) : light(x - 1, y) && light(x + 1, y));
          if (thin) {
            ++run;
          } else {
            if (run >= ${length})
              lines.push(across ? { x: b - run, y: a, width: run, height: 1 } : { x: a, y: b - run, width: 1, height: run });
            run = 0;
          }
        }
      }
    };
    follow(false);
    follow(true);
    return lines;`);
}
