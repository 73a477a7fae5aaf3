// Compares two screenshots of a page in the browser itself.
// Where the pixels of two screenshots differ: their count and bounding box.
export async function difference(browser, before, after) {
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
