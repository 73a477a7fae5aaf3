// Starts Debian's Chromium (or the one named by CHROMIUM, or the first found on
// PATH) headless through puppeteer-core, never a browser of its own download.
import { accessSync, constants, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { delimiter, join } from "node:path";
import puppeteer from "puppeteer-core";

export function findChromium() {
  if (process.env.CHROMIUM)
    return process.env.CHROMIUM;
  for (const folder of (process.env.PATH || "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser", "google-chrome", "google-chrome-stable"]) {
      const candidate = join(folder, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  throw new Error("No Chromium found: install Debian's chromium or set CHROMIUM to its path.");
}

export async function launchChromium({ width = 1024, height = 768, language = "ru-RU" } = {}) {
  const profile = mkdtempSync(join(tmpdir(), "telvaro-chromium-"));
  const args = [
    // This machine's network is closed: no background traffic, no updates, no sign-in.
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-quic", "--no-first-run", "--no-default-browser-check",
    // WebGL in software, since a headless browser here has no GPU.
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    `--lang=${language}`, `--accept-lang=${language}`, `--window-size=${width},${height}`,
  ];
  // The sandbox cannot start as root; for any other user it stays on.
  if (process.getuid?.() === 0)
    args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    userDataDir: profile,
    args,
    env: { ...process.env, LANG: language.replace("-", "_") + ".UTF-8", LANGUAGE: language.replace("-", "_") },
    defaultViewport: { width, height },
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try {
      await close();
    } finally {
      rmSync(profile, { recursive: true, force: true });
    }
  };
  return browser;
}

// Notes in window.telvaroFirstFrame when the page's WebGL canvas is first drawn
// on (performance.now()): the page's first frame.
export async function markFirstFrame(page) {
  await page.evaluateOnNewDocument(() => {
    for (const kind of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
      if (!kind)
        continue;
      for (const name of ["drawArrays", "drawElements"]) {
        const plain = kind.prototype[name];
        kind.prototype[name] = function (...args) {
          if (window.telvaroFirstFrame === undefined)
            window.telvaroFirstFrame = performance.now();
          return plain.apply(this, args);
        };
      }
    }
  });
}
