// Where the main window's controls stand, as the desktop scripts find them
// (scripts/lib/xvfb.sh): the layout table the program's development tool
// writes (devtools/main_window_layout), one line a named control, "NAME LEFT
// TOP WIDTH HEIGHT" in twips on the window's client area. The page draws the
// same window, so the native build's table holds for it:
// TELVARO_LAYOUT_TABLE names the table, by default build/main_window_layout.tsv
// of this tree.
import { existsSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
export const layoutFile = process.env.TELVARO_LAYOUT_TABLE || join(root, "build", "main_window_layout.tsv");

function readTable(file) {
  if (!existsSync(file))
    throw new Error(`No layout table at ${file}: a native build writes it ` +
                    "(cmake --build build --target main_window_layout_table), or TELVARO_LAYOUT_TABLE names one");
  const rows = new Map();
  for (const line of readFileSync(file, "utf8").split("\n")) {
    if (!line || line.startsWith("#"))
      continue;
    const [name, ...numbers] = line.split("\t");
    if (!rows.has(name))
      rows.set(name, numbers.map(Number));
  }
  return rows;
}

const rows = readTable(layoutFile);

// Pixels from twips, rounded to the nearest, as the window places its controls.
const px = (twips) => Math.floor((twips + 7) / 15);

function twips(name) {
  const row = rows.get(name);
  if (!row)
    throw new Error(`The layout table ${layoutFile} has no control ${name}`);
  return row;
}

// The client area's size in the window's own pixels.
export const clientWidth = px(twips("client")[2]);
export const clientHeight = px(twips("client")[3]);

// A control's [left, top, width, height] in the main window's own pixels,
// below a menu bar menuBar pixels high.
export function control(name, menuBar) {
  const [left, top, width, height] = twips(name);
  return [px(left), px(top) + menuBar, px(width), px(height)];
}

// The middle of a control, [x, y], in the main window's own pixels.
export function middle(name, menuBar) {
  const [left, top, width, height] = control(name, menuBar);
  return [left + Math.floor(width / 2), top + Math.floor(height / 2)];
}
