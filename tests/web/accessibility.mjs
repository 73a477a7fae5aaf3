// The page as a screen reader has it: Chromium's accessibility tree (through
// the DevTools protocol's Accessibility domain) must hold the main window's
// every object with the role, name and description, order and nesting that the
// Linux program has on the desktop's AT-SPI bus (native_accessibility.tsv),
// but for the graph, which the page reads as one figure without its scale's
// numbers; nothing of the mirror may show on screen; the sliders are heard in
// their boxes' units and words («1,5 кг/с», b from 0 to 2), the readouts as
// read-only values; and the program must be driven through the mirror alone,
// with no mouse or pointer event anywhere: the φ0 slider set, a run started
// with Enter on the Старт node (the graph telling how far it is drawn), paused
// and stopped with its readouts announced, the exercise opened (its wrapped
// word heard whole), answered «1,79» in its mirrored field, judged, its
// message read and closed; About and the help (its text a document) read and
// closed.
//
//   node tests/web/accessibility.mjs FOLDER
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { markFirstFrame, testPage } from "./browser.mjs";
import { difference } from "./pictures.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const [folder] = process.argv.slice(2);
if (!folder) {
  console.error("usage: node accessibility.mjs FOLDER");
  process.exit(2);
}
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
function check(condition, message) {
  if (!condition)
    throw new Error(message);
}

// The desktop's roles as the page's mirror has them.
const pageRole = {
  "push button": "button", "check box": "checkbox", "scroll bar": "slider", "text": "textbox",
  "label": "StaticText", "menu bar": "menubar", "menu item": "menuitem", "popup menu": "menu",
  "separator": "separator", "status bar": "status", "panel": "group", "filler": "group", "frame": "figure",
};
const compared = new Set(Object.values(pageRole).concat(["region", "dialog", "alertdialog", "document"]));
// Roles whose contents are their name or value, not objects of their own.
const leaves = new Set(["button", "checkbox", "slider", "textbox", "status", "StaticText", "separator"]);

// Where the page says more than the desktop, deliberately: the graph is one
// figure, whose scale's numbers are part of its picture, not objects.
const oneFigures = new Set(["Графики"]);

// The native table: each object with the depth among the compared objects
// (the unnamed fillers, which a page leaves out, are no level).
function nativeObjects() {
  const lines = readFileSync(join(here, "native_accessibility.tsv"), "utf8").split("\n").filter(Boolean);
  const result = [];
  const levels = []; // levels[d]: the compared depth of the last object at table depth d
  let figureDepth = -1; // inside a figure read as one, from this table depth on
  for (const line of lines) {
    const [depthText, role, name, description] = line.split("\t");
    const depth = Number(depthText);
    if (figureDepth >= 0 && depth > figureDepth)
      continue;
    figureDepth = role === "frame" && oneFigures.has(name) ? depth : -1;
    const parentLevel = depth === 0 ? -1 : levels[depth - 1];
    if (role === "filler" && !name) {
      levels[depth] = parentLevel;
      continue;
    }
    const level = parentLevel + 1;
    levels[depth] = level;
    result.push({ role: depth === 0 ? "region" : pageRole[role] || role, name, description: description || "", level });
  }
  return result;
}

async function axTree(cdp) {
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const text = (node) => (node.childIds || []).map((id) => byId.get(id)).filter(Boolean)
    .map((child) => child.role?.value === "StaticText" ? child.name?.value || "" : text(child)).join("");
  const flat = [];
  // A label's description is on the element that holds its text.
  const walk = (node, level, held = "") => {
    if (!node)
      return;
    const role = node.role?.value;
    let next = level;
    if (!node.ignored && compared.has(role)) {
      flat.push({
        role, level, backend: node.backendDOMNodeId,
        name: role === "status" ? text(node) : node.name?.value || "",
        description: node.description?.value || (role === "StaticText" ? held : ""),
        value: node.value?.value,
        focused: (node.properties || []).some((p) => p.name === "focused" && p.value.value),
        properties: Object.fromEntries((node.properties || []).map((p) => [p.name, p.value.value])),
      });
      next = level + 1;
      if (leaves.has(role))
        return;
    }
    for (const id of node.childIds || [])
      walk(byId.get(id), next, role === "generic" ? node.description?.value || "" : "");
  };
  walk(nodes[0], 0);
  return flat;
}

// The subtree of the first object of this role and name, in the page's order.
function subtree(flat, role, name) {
  const at = flat.findIndex((node) => node.role === role && node.name === name);
  if (at < 0)
    return null;
  const end = flat.findIndex((node, i) => i > at && node.level <= flat[at].level);
  return flat.slice(at, end < 0 ? flat.length : end).map((node) => ({ ...node, level: node.level - flat[at].level }));
}

// Each slider is heard as its box shows its value, with its unit: b from 0 to
// 2 кг/с in tenths, though its bar counts 0 to 20; the readouts are read-only
// values, not unavailable ones.
async function checkValuesAsShown(find, waitFor, setSlider, valueText) {
  const want = [
    // slider, its box, min, max, the value text at the start (null: the box's with its unit)
    ["φ0", "φ0, °", 10, 20, "16°"],
    ["L", "L, см", 80, 160, null],
    ["b", "b, кг/с", 0, 2, "0 кг/с"],
  ];
  for (const [name, boxName, min, max, text] of want) {
    const slider = await find("slider", name);
    const box = await find("textbox", boxName);
    const p = slider.properties;
    const shown = text || `${box.value} ${boxName.split(", ")[1]}`;
    const heard = await valueText(slider);
    check(p.valuemin === min && p.valuemax === max && heard === shown,
          `slider ${name}: ${p.valuemin} to ${p.valuemax}, «${heard}»; its box shows «${box.value}», wanted ${min} to ${max}, «${shown}»`);
    check(!box.properties.disabled && box.properties.readonly === true,
          `box ${boxName}: disabled ${box.properties.disabled}, read-only ${box.properties.readonly}`);
  }
  await setSlider(await find("slider", "b"), "1.5");
  const b = await waitFor("b at 1,5 кг/с", async () => {
    const found = await find("slider", "b");
    return found && await valueText(found) === "1,5 кг/с" && (await find("textbox", "b, кг/с"))?.value === "1,5" ? found : null;
  });
  check(Number(b.value) === 1.5, `the b slider's value is ${b.value} after setting it to 1.5`);
  await setSlider(b, "0"); // undamped again, for the run and the exercise that follow
  await waitFor("b at 0 кг/с", async () => (await find("textbox", "b, кг/с"))?.value === "0");
  for (const name of ["t, с", "v, м/с", "T, с", "φ, °"]) {
    const readout = await find("textbox", name);
    check(readout && !readout.properties.disabled && readout.properties.readonly === true,
          `readout ${name}: ${readout ? `disabled ${readout.properties.disabled}, read-only ${readout.properties.readonly}` : "missing"}`);
  }
  console.log(`the sliders are heard as their boxes show them (b: «${await valueText(b)}», 0 to 2); the readouts are read-only values`);
}

await testPage("accessibility", folder, { width: 1024, height: 768, language: "ru-RU" }, async ({ browser, url, problems }) => {
  const page = await browser.newPage();
  page.on("pageerror", (error) => problems.push("page error: " + error.message));
  page.on("console", (message) => {
    if (/abort|exception|RuntimeError|BindingError/i.test(message.text()))
      problems.push("console: " + message.text());
  });
  await markFirstFrame(page);
  // Any mouse, pointer or touch event anywhere in the page is counted.
  await page.evaluateOnNewDocument(() => {
    window.telvaroPointerEvents = 0;
    for (const type of ["mousedown", "mouseup", "pointerdown", "pointerup", "touchstart", "wheel"])
      window.addEventListener(type, () => { window.telvaroPointerEvents += 1; }, true);
  });
  await page.goto(url);
  await page.waitForFunction(() => window.telvaroFirstFrame !== undefined, { timeout: 60000 });
  await page.waitForFunction(() => document.querySelector("#telvaro-accessibility [role=region]"), { timeout: 10000 });
  await sleep(500);
  const cdp = await page.createCDPSession();
  await cdp.send("Accessibility.enable");
  const tree = async () => axTree(cdp);
  const find = async (role, name, within) => {
    const nodes = within ? subtree(await tree(), within.role, within.name) || [] : await tree();
    return nodes.find((node) => node.role === role && (name instanceof RegExp ? name.test(node.name) : node.name === name));
  };
  const waitFor = async (what, probe, seconds = 5) => {
    for (let i = 0; i < seconds * 10; ++i) {
      const found = await probe();
      if (found)
        return found;
      await sleep(100);
    }
    throw new Error(`no ${what} in the page's accessibility tree`);
  };
  // As a screen reader's default action: a click on the element, no mouse.
  const press = async (node) => {
    const { object } = await cdp.send("DOM.resolveNode", { backendNodeId: node.backend });
    await cdp.send("Runtime.callFunctionOn", { objectId: object.objectId, functionDeclaration: "function () { this.click(); }" });
  };
  const focus = (node) => cdp.send("DOM.focus", { backendNodeId: node.backend });
  const shot = () => page.screenshot({ type: "png" });
  const setSlider = async (node, value) => {
    const { object } = await cdp.send("DOM.resolveNode", { backendNodeId: node.backend });
    await cdp.send("Runtime.callFunctionOn", {
      objectId: object.objectId, arguments: [{ value }],
      functionDeclaration: "function (v) { this.value = v; this.dispatchEvent(new Event('input', { bubbles: true })); }",
    });
  };
  // The value text a screen reader hears of a slider: the DevTools tree leaves
  // an ARIA slider's aria-valuetext out, so it is read from the element.
  const valueText = async (node) => {
    const { object } = await cdp.send("DOM.resolveNode", { backendNodeId: node.backend });
    const { result } = await cdp.send("Runtime.callFunctionOn", {
      objectId: object.objectId, returnByValue: true,
      functionDeclaration: "function () { return this.getAttribute('aria-valuetext'); }",
    });
    return result.value;
  };
  const valuesAsShown = () => checkValuesAsShown(find, waitFor, setSlider, valueText);

  // 1. The main window as on the desktop: every object, role, name, description, order and nesting.
  const native = nativeObjects();
  const mirrored = subtree(await tree(), "region", "Телваро");
  check(mirrored, "the page has no region «Телваро» for the main window");
  const describe = (node) => `${"  ".repeat(node.level)}${node.role} «${node.name}»${node.description ? ` (${node.description})` : ""}`;
  for (let i = 0; i < Math.max(native.length, mirrored.length); ++i) {
    const [want, got] = [native[i], mirrored[i]];
    check(want && got && want.role === got.role && want.name === got.name && want.level === got.level &&
          want.description === got.description,
          `object ${i + 1} of the main window: the desktop has ${want ? describe(want) : "nothing"}, the page ${got ? describe(got) : "nothing"}`);
  }
  console.log(`the page's tree holds the main window's ${native.length} objects as the desktop's AT-SPI tree has them`);

  // 2. Nothing of the mirror shows: the page alike with it, with its element focused, and without it.
  const start = await find("button", "Старт");
  const plain = await shot();
  await focus(start);
  await sleep(400);
  const focused = await shot();
  const active = await page.evaluate(() => document.activeElement.closest("#telvaro-accessibility") !== null);
  check(active, "focusing the Старт node left the DOM focus outside the mirror");
  await page.evaluate(() => { document.getElementById("telvaro-accessibility").style.display = "none"; });
  await sleep(400);
  const without = await shot();
  await page.evaluate(() => { document.getElementById("telvaro-accessibility").style.display = ""; });
  const seen = [await difference(browser, plain, focused), await difference(browser, plain, without)];
  check(seen.every((d) => d.count === 0), `the mirror shows on screen: ${seen.map((d) => d.count).join(" and ")} pixels differ`);
  console.log("the page looks the same with the mirror, with its element focused, and without it");

  // Tab and Shift+Tab in the mirror move the program's focus, and the DOM focus with it.
  const focusedName = () => page.evaluate(() => document.activeElement.closest("#telvaro-accessibility")
    ? document.activeElement.getAttribute("aria-label") : null);
  await focus(start);
  await page.keyboard.press("Tab");
  const next = await waitFor("the focus moved on by Tab", async () => {
    const name = await focusedName();
    return name && name !== "Старт" ? name : null;
  });
  await page.keyboard.down("Shift");
  await page.keyboard.press("Tab");
  await page.keyboard.up("Shift");
  await waitFor("the focus back on Старт by Shift+Tab", async () => (await focusedName()) === "Старт");
  console.log(`Tab moved the program's focus from «Старт» to «${next}», Shift+Tab back`);

  // 3. The φ0 slider: a value set on it, as a screen reader sets one, and an arrow key.
  await focus(start);
  let slider = await find("slider", "φ0");
  const atRest = await shot();
  const { object: sliderElement } = await cdp.send("DOM.resolveNode", { backendNodeId: slider.backend });
  await cdp.send("Runtime.callFunctionOn", {
    objectId: sliderElement.objectId,
    functionDeclaration: "function () { this.value = '15'; this.dispatchEvent(new Event('input', { bubbles: true })); }",
  });
  const box = await waitFor("φ0 box showing 15", async () => {
    const found = await find("textbox", "φ0, °");
    return found && found.value === "15" ? found : null;
  });
  slider = await find("slider", "φ0");
  check(Number(slider.value) === 15 && await valueText(slider) === "15°",
        `the φ0 slider's value is ${slider.value} («${await valueText(slider)}») after setting it to 15`);
  const moved = await difference(browser, atRest, await shot());
  check(moved.count > 0, "setting the φ0 slider's value did not move the scroll bar on screen");
  await focus(slider);
  await page.keyboard.press("ArrowRight");
  await waitFor("φ0 box showing 16 after →", async () => (await find("textbox", "φ0, °"))?.value === "16");
  console.log(`the φ0 slider set to 15 moved the scroll bar (${moved.count} pixels, box «${box.value}»), → made it 16`);

  await valuesAsShown();

  // 4. Enter on the Старт node starts a run; the readouts are not announced
  // while it goes; the graph, one figure, tells how far its curves are drawn.
  await press(await find("checkbox", "φ(t)"));
  await waitFor("φ(t) ticked", async () => (await find("checkbox", "φ(t)"))?.properties.checked === "true");
  await focus(await find("button", "Старт"));
  await page.evaluate(() => {
    const announcer = document.querySelector("#telvaro-accessibility > [aria-live]");
    window.telvaroAnnounced = [];
    new MutationObserver(() => window.telvaroAnnounced.push(announcer.textContent))
      .observe(announcer, { childList: true, characterData: true, subtree: true });
  });
  await page.keyboard.press("Enter");
  await waitFor("button «Стоп»", () => find("button", "Стоп"));
  await waitFor("running status", () => find("status", "Процесс колебания маятника..."));
  const early = await shot();
  await sleep(500);
  const running = await difference(browser, early, await shot());
  check(running.count > 100, `Enter on the Старт node started no moving run (${running.count} pixels changed)`);
  await sleep(1500);
  check((await page.evaluate(() => window.telvaroAnnounced.length)) === 0, "the mirror announced something during the run");
  const readout = await find("textbox", "t, с");
  check(readout.value && readout.value !== "", "the t readout of the mirror is empty during the run");
  console.log(`Enter on the Старт node started the run (${running.count} pixels moved in 0.5 s; t = ${readout.value})`);
  const graph = await waitFor("the graph telling how far it is drawn", async () => {
    const found = await find("figure", "Графики");
    return found && /; нарисовано до [1-9]\d* с: φ\(t\)$/.test(found.description) ? found : null;
  });
  const inGraph = subtree(await tree(), "figure", "Графики");
  check(inGraph.length === 1, `the graph is not one figure: it holds ${inGraph.length - 1} objects`);
  console.log(`the graph is one figure: «${graph.name}» (${graph.description})`);

  // 5. Pause and stop announce the status and the four readouts.
  const announced = async (status) => {
    await waitFor(`status «${status}»`, () => find("status", status));
    const said = await waitFor("announcement", () => page.evaluate(() => window.telvaroAnnounced.at(-1)));
    for (const name of ["t, с", "v, м/с", "T, с", "φ, °"])
      check(said.includes(name + ": "), `the announcement «${said}» lacks ${name}`);
    await page.evaluate(() => { window.telvaroAnnounced = []; });
    return said;
  };
  await press(await find("button", "Пауза"));
  console.log(`pause: «${await announced("Процесс колебания маятника остановлен")}»`);
  await press(await find("button", "Стоп"));
  console.log(`stop: «${await announced("Процесс колебания маятника завершен")}»`);

  // 6. The exercise, through the mirror alone.
  await press(await find("button", "Задача"));
  const exercise = { role: "dialog", name: "Задача" };
  await waitFor("dialog «Задача»", () => find("dialog", "Задача"));
  const answer = await waitFor("answer field", () => find("textbox", "T, с", exercise));
  await focus(answer);
  await page.keyboard.type("1,79");
  await waitFor("answer «1,79» in the program's field", async () => (await find("textbox", "T, с", exercise))?.value === "1,79");
  await press(await find("button", "Проверить", exercise));
  const message = await waitFor("message box", async () => {
    const flat = await tree();
    return flat.find((node) => (node.role === "dialog" || node.role === "alertdialog") && node.name !== "Задача");
  });
  // Its condition's word wrapped with a hyphen is heard whole, once.
  const condition = subtree(await tree(), exercise.role, exercise.name).filter((node) => node.role === "StaticText").map((node) => node.name);
  check(condition.includes("Определите период гармонических колебаний математического маятника") &&
        !condition.some((text) => text.includes("математи-") || text.startsWith("ческого")),
        `the exercise's condition reads «${condition.slice(0, 4).join("» «")}»`);
  const words = subtree(await tree(), message.role, message.name).filter((node) => node.role === "StaticText")
    .map((node) => node.name).join(" ");
  check(words.length > 0, "the judgement's message has no text in the mirror");
  console.log(`the answer «1,79» was judged: «${message.name}»: «${words}»`);
  await press(await find("button", "OK", { role: message.role, name: message.name }));
  await waitFor("message closed", async () => !(await tree()).some((n) => n.role === message.role && n.name === message.name));
  const back = await waitFor("DOM focus back in the exercise", () => page.evaluate(() => {
    const element = document.activeElement;
    const dialog = element && element.closest("[role=dialog]");
    return dialog && dialog.getAttribute("aria-label") === "Задача" ? element.getAttribute("aria-label") : null;
  }));
  await press(await find("button", "Закрыть", exercise));
  await waitFor("exercise closed", async () => !(await find("dialog", "Задача")));
  console.log(`OK closed the message (the focus back on «${back}»), «Закрыть» the exercise`);

  // 7. About, from its menu item pressed in the closed menu, read and closed with Enter on its OK.
  await press(await find("menuitem", "О программе"));
  const about = { role: "dialog", name: "О программе..." };
  await waitFor("dialog «О программе...»", () => find("dialog", about.name));
  const version = await waitFor("About's version", () => find("StaticText", /^Версия \d/, about));
  await waitFor("DOM focus on About's OK", () => page.evaluate(() => document.activeElement.getAttribute("aria-label") === "OK"));
  await page.keyboard.press("Enter");
  await waitFor("About closed", async () => !(await find("dialog", about.name)));
  console.log(`About read («${version.name}») and closed with Enter on its OK`);

  // 8. The help, its text a document, closed with Esc handed on to the program.
  await press(await find("button", "Физическое пояснение"));
  const help = await waitFor("help window", async () => (await tree()).find((n) => n.role === "dialog" && n.name.startsWith("Физическое пояснение")));
  const text = subtree(await tree(), "document", help.name);
  check(text, `the help window «${help.name}» holds no document named as it`);
  const lines = text.filter((node) => node.role === "StaticText");
  check(lines.length >= 20 && lines.some((node) => node.name === "Содержание"),
        `the help's document has ${lines.length} paragraphs, without «Содержание»`);
  await waitFor("DOM focus on the help's text", () => page.evaluate(() => document.activeElement.getAttribute("role") === "document"));
  await page.keyboard.press("Escape");
  await waitFor("help closed", async () => !(await tree()).some((n) => n.role === "dialog" && n.name === help.name));
  console.log(`the help «${help.name}» reads as a document of ${lines.length} paragraphs; Esc closed it`);

  const pointer = await page.evaluate(() => window.telvaroPointerEvents);
  check(pointer === 0, `${pointer} mouse or pointer events reached the page`);
  check(problems.length === 0, problems.join("\n"));
  console.log("accessibility test passed, with no mouse or pointer event");
});
