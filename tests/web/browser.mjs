// Starts Debian's Chromium (or the one named by CHROMIUM, or the first found on
// PATH) headless through puppeteer-core, never a browser of its own download;
// or, where TELVARO_BROWSER=firefox, Debian's Firefox ESR (FIREFOX, default
// firefox-esr) through WebDriver BiDi, on a virtual X display of its own,
// since a headless Firefox has no WebGL here.
import { spawn } from "node:child_process";
import { accessSync, constants, mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { delimiter, join } from "node:path";
import puppeteer from "puppeteer-core";
import { serve } from "./serve.mjs";

export function findChromium() {
  const executablePath = process.env.CHROMIUM
    || findOnPath(["chromium", "chromium-browser", "google-chrome", "google-chrome-stable"]);
  if (!executablePath)
    throw new Error("No Chromium found: install Debian's chromium or set CHROMIUM to its path.");
  return executablePath;
}

export const browserName = process.env.TELVARO_BROWSER === "firefox" ? "Firefox ESR" : "Chromium";

export async function launchBrowser(options = {}) {
  return process.env.TELVARO_BROWSER === "firefox" ? launchFirefox(options) : launchChromiumItself(options);
}

function findOnPath(names) {
  for (const folder of (process.env.PATH || "").split(delimiter)) {
    for (const name of names) {
      const candidate = join(folder, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  return null;
}

// Xvfb on a display number it finds free (-displayfd), stopped with the browser.
function startXvfb() {
  return new Promise((done, failed) => {
    const server = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1920x1200x24", "-nolisten", "tcp"],
                         { stdio: ["ignore", "ignore", "ignore", "pipe"] });
    let number = "";
    server.stdio[3].on("data", (chunk) => {
      number += chunk.toString();
      if (number.includes("\n"))
        done({ display: ":" + number.trim(), stop: () => server.kill() });
    });
    server.on("error", failed);
    server.on("exit", (code) => failed(new Error(`Xvfb ended (${code}) before it gave a display`)));
  });
}

async function launchFirefox({ width = 1024, height = 768, language = "ru-RU" } = {}) {
  const executablePath = process.env.FIREFOX || findOnPath(["firefox-esr", "firefox"]);
  if (!executablePath)
    throw new Error("No Firefox found: install Debian's firefox-esr or set FIREFOX to its path.");
  const profile = mkdtempSync(join(tmpdir(), "telvaro-firefox-"));
  const x = await startXvfb();
  let browser;
  try {
    browser = await puppeteer.launch({
      browser: "firefox",
      executablePath,
      headless: false,
      userDataDir: profile,
      args: [`--width=${width}`, `--height=${height}`],
      env: { ...process.env, DISPLAY: x.display, LANG: language.replace("-", "_") + ".UTF-8",
             LANGUAGE: language.replace("-", "_"), MOZ_CRASHREPORTER_DISABLE: "1" },
      extraPrefsFirefox: {
        "intl.accept_languages": language, "intl.locale.requested": language,
        // This machine's network is closed: no updates, reports or studies.
        "app.update.enabled": false, "browser.shell.checkDefaultBrowser": false,
        "datareporting.policy.dataSubmissionEnabled": false, "toolkit.telemetry.enabled": false,
      },
      defaultViewport: { width, height },
    });
  } catch (error) {
    x.stop();
    rmSync(profile, { recursive: true, force: true });
    throw error;
  }
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try {
      await close();
    } finally {
      x.stop();
      rmSync(profile, { recursive: true, force: true });
    }
  };
  return browser;
}

async function launchChromiumItself({ width = 1024, height = 768, language = "ru-RU" } = {}) {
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

// Serves the page's folder from 127.0.0.1, starts the browser and runs a test
// of the page in it. An error thrown fails the test, told with the problems
// the page reported so far; the browser and the server stop whatever happens.
export async function testPage(name, folder, options, body) {
  const { server, url } = await serve(folder);
  const browser = await launchBrowser(options);
  const problems = [];
  try {
    await body({ browser, url, problems });
  } catch (error) {
    console.error(`${name} test FAILED: ` + error.message);
    if (problems.length)
      console.error(problems.join("\n"));
    process.exitCode = 1;
  } finally {
    await browser.close();
    server.close();
  }
}

// The process root and every process below it, from /proc: the browser and
// all it started, whose CPU the benchmarks add up.
export function processTree(root) {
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
