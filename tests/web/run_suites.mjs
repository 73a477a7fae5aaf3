// Runs the QtTest suites of a browser build in headless Chromium, as ctest runs
// them natively: each suite in a page of its own with its environment and working
// folder, its output printed when it fails, a ctest-like summary at the end
// (in Firefox ESR with TELVARO_BROWSER=firefox, see browser.mjs). The build's
// ctest runs this as its tests (tests/web/CMakeLists.txt), which carry the label
// "browser" and are not suites themselves; a suite the browser cannot run is
// not built at all (tests/CMakeLists.txt says by which labels). Exits 1 when
// any suite fails.
//
//   node tests/web/run_suites.mjs BUILD_DIR [NAME_REGEX]
import { execFileSync } from "node:child_process";
import { availableParallelism } from "node:os";
import { basename, dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { browserName, launchBrowser } from "./browser.mjs";
import { serve } from "./serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const [buildArg, filter] = process.argv.slice(2);
if (!buildArg) {
  console.error("usage: node run_suites.mjs BUILD_DIR [NAME_REGEX]");
  process.exit(2);
}
const build = resolve(buildArg);
const bin = join(build, "bin");

function property(test, name) {
  return (test.properties || []).find((entry) => entry.name === name)?.value;
}

// Natively the suites run offscreen; a browser has one platform, its own.
function browserEnvironment(entries) {
  const env = {};
  for (const entry of entries || []) {
    const at = entry.indexOf("=");
    const [key, value] = [entry.slice(0, at), entry.slice(at + 1)];
    if (key === "QT_QPA_PLATFORM")
      continue;
    env[key] = value;
  }
  return env;
}

const listing = JSON.parse(execFileSync("ctest", ["--show-only=json-v1", "--test-dir", build], { encoding: "utf8" }));
const pattern = filter ? new RegExp(filter) : null;
const suites = listing.tests
  .filter((test) => !(property(test, "LABELS") || []).includes("browser"))
  .filter((test) => !pattern || pattern.test(test.name))
  .map((test) => ({
    name: test.name,
    script: basename(test.command[test.command.length - 1]).replace(/\.(js|html)$/, ""),
    program: test.command[test.command.length - 1].replace(/\.(js|html)$/, ""),
    env: browserEnvironment(property(test, "ENVIRONMENT")),
    cwd: property(test, "WORKING_DIRECTORY") || bin,
    timeout: Number(property(test, "TIMEOUT")) || 300,
  }));

const { server, url } = await serve(bin, { extra: { "/__suite.html": join(here, "suite.html") } });
const browser = await launchBrowser({ language: "en-US" });

// Firefox's driver now and then loses a tab that it is making while others
// load: it is made again once.
async function newPage() {
  try {
    return await browser.newPage();
  } catch (error) {
    await new Promise((done) => setTimeout(done, 500));
    return browser.newPage();
  }
}

async function runSuite(suite) {
  const page = await newPage();
  const output = [];
  page.on("console", (message) => output.push(message.text()));
  page.on("pageerror", (error) => output.push("page error: " + error.message));
  const config = encodeURIComponent(JSON.stringify({ env: suite.env, cwd: suite.cwd, program: suite.program }));
  const started = performance.now();
  let status;
  try {
    await page.goto(`${url}__suite.html?suite=${encodeURIComponent(suite.script)}&config=${config}`);
    await page.waitForFunction(() => window.suiteExit !== undefined,
                               { timeout: suite.timeout * 1000, polling: 100 });
    status = await page.evaluate(() => window.suiteExit);
  } catch (error) {
    output.push(`*** ${error.message}`);
    status = "timeout";
  }
  const seconds = (performance.now() - started) / 1000;
  await page.close();
  return { ...suite, status, seconds, output };
}

const results = [];
const queue = [...suites];
// Firefox's driver makes tabs reliably one at a time.
const workers = browserName === "Chromium" ? Math.max(1, Math.min(4, availableParallelism() - 1)) : 1;
let shown = 0;
await Promise.all(Array.from({ length: workers }, async () => {
  while (queue.length) {
    const suite = queue.shift();
    const result = await runSuite(suite);
    results.push(result);
    shown += 1;
    const passed = result.status === 0;
    const label = passed ? "Passed" : result.status === "timeout" ? "***Timeout" : `***Failed (exit ${result.status})`;
    const number = String(shown).padStart(String(suites.length).length);
    console.log(`${number}/${suites.length} Test: ${result.name.padEnd(28, ".")} ${label} ${result.seconds.toFixed(2)} sec`);
    if (!passed || process.env.TELVARO_WEB_VERBOSE)
      console.log(result.output.join("\n"));
  }
}));

await browser.close();
server.close();

const failed = results.filter((result) => result.status !== 0);
const share = results.length ? Math.round(100 * (results.length - failed.length) / results.length) : 0;
console.log("");
console.log(`${share}% tests passed, ${failed.length} tests failed out of ${results.length}`);
if (failed.length) {
  console.log("\nThe following tests FAILED:");
  for (const result of failed)
    console.log(`\t${result.name} (${result.status === "timeout" ? "Timeout" : "Failed"})`);
}
process.exit(failed.length || !results.length ? 1 : 0);
