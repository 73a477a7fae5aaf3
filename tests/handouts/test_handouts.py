#!/usr/bin/env python3
"""The handouts as their readers get them: the tool (packaging/handouts/) on a
small fixture of a guide and a sheet, then every HTML page and PDF the build
made, read as a browser and a PDF viewer read them.

    test_handouts.py SHIPPED_DIR
"""

import os
import re
import subprocess
import sys
import tempfile
import unittest
from html.parser import HTMLParser

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOL = os.path.join(ROOT, "packaging", "handouts", "handouts.py")
SHIPPED = None  # set from the command line

# Markup that must never reach a reader: the sources' marks, Markdown that did
# not render, tags shown as text.
RAW = [
    ("a data mark", re.compile(r"data-(calc|screen|exercise)")),
    ("a tag", re.compile(r"<\s*/?\s*[a-zA-Z]")),
    ("bold markers", re.compile(r"\*\*")),
    ("a table rule", re.compile(r"\|\s*:?-{3}")),
    ("a link's brackets", re.compile(r"\]\(")),
    ("a code backtick", re.compile(r"`")),
    ("a heading's hashes", re.compile(r"^#{1,6} ", re.M)),
    ("an entity", re.compile(r"&(lt|gt|amp|nbsp|quot);")),
]

A4 = (595.3, 841.9)  # points
MARGIN = 28.0  # 10 mm: the pages' margins are 15 mm; no word may come nearer the edge


class Page(HTMLParser):
    """A page as a browser shows it: its text, its links, its headings' ids."""

    def __init__(self, text):
        super().__init__(convert_charrefs=True)
        self.text, self.links, self.ids, self.subs = [], [], {}, []
        self._skip = 0
        self._link = None
        self._heading = None
        self._sub = None
        self.feed(text)
        self.text = "".join(self.text)

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag in ("style", "script", "title"):
            self._skip += 1
        if "id" in attrs:
            self.ids[attrs["id"]] = tag
        if re.fullmatch(r"h[1-6]", tag):
            self._heading = [attrs.get("id"), ""]
        if tag == "a":
            self._link = [attrs.get("href"), ""]
        if tag == "sub":
            self._sub = ""

    def handle_endtag(self, tag):
        if tag in ("style", "script", "title"):
            self._skip -= 1
        if re.fullmatch(r"h[1-6]", tag) and self._heading:
            self.ids[self._heading[0]] = self._heading[1].strip()
            self._heading = None
        if tag == "a" and self._link:
            self.links.append(tuple(self._link))
            self._link = None
        if tag == "sub" and self._sub is not None:
            self.subs.append(self._sub)
            self._sub = None

    def handle_data(self, data):
        if self._skip:
            return
        self.text.append(data)
        for part in (self._heading, self._link):
            if part is not None:
                part[1] += data
        if self._sub is not None:
            self._sub += data


def run(*args, check=True):
    return subprocess.run(args, capture_output=True, text=True, check=check)


def raw_marks(text):
    return [name for name, pattern in RAW if pattern.search(text)]


def pdf_pages(pdf):
    info = run("pdfinfo", "-f", "1", "-l", "9999", pdf).stdout
    return [tuple(float(v) for v in m) for m in re.findall(r"^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+)", info, re.M)]


def pdf_text(pdf, page=None):
    pages = ["-f", str(page), "-l", str(page)] if page else []
    return run("pdftotext", "-enc", "UTF-8", *pages, pdf, "-").stdout


def unembedded_fonts(pdf):
    lines = run("pdffonts", pdf).stdout.splitlines()[2:]
    # The columns after the type and encoding: emb sub uni object ID.
    return [line for line in lines if line.split()[-5] != "yes"]


# Body text is 11 pt; pdftotext's box of a word of Liberation Sans is its
# ascent and descent, 0.905 + 0.212 em: 12.29 pt. Chromium shrinks a page
# whose content is too wide to fit rather than cutting it, so smaller type
# over most of a PDF is a table or a line that did not fit.
BODY_WORD_HEIGHT = 11 * (0.905 + 0.212)


def word_layout(pdf):
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "bbox.html")
        run("pdftotext", "-bbox", "-enc", "UTF-8", pdf, out)
        with open(out, encoding="utf-8") as f:
            return f.read()


def median_word_height(pdf):
    heights = sorted(float(y1) - float(y0) for y0, y1 in
                     re.findall(r'<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">', word_layout(pdf)))
    return heights[len(heights) // 2]


def words_off_page(pdf):
    """Words that lie outside a page's printable area (cut off or overflowing)."""
    layout = word_layout(pdf)
    off = []
    for number, (width, height, words) in enumerate(
            re.findall(r'<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>', layout, re.S), 1):
        for x0, y0, x1, y1, word in re.findall(
                r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>', words):
            if (float(x0) < MARGIN or float(x1) > float(width) - MARGIN
                    or float(y0) < MARGIN or float(y1) > float(height) - MARGIN / 2):
                off.append(f"page {number}: {word!r} at {x0},{y0}–{x1},{y1}")
    return off


def write(folder, name, text):
    path = os.path.join(folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


GUIDE = """# Руководство

Перейти к [урокам](#часть-2-уроки), к [листу](sheets/lesson.ru.md), к
[его заданию](sheets/lesson.ru.md#задание-1) и к [описанию сборки](../README.md#windows).

Энергия E<sub>p</sub> равна <span data-calc="m*g*h">0,49</span> Дж, период
**<span data-screen="T">1,79</span> с**.

## Часть 2. Уроки

| Длина L | Период T |
|---|---|
| 80 см | <span data-screen="T">1,79</span> с |
| 100 см |  |
"""

SHEET = """# Лист ученика

## Задание 1

Первая страница листа.

<div class="page-break"></div>

## Задание 2

Вторая страница; [руководство](../teachers.ru.md#часть-2-уроки).
"""


class ToolOnFixture(unittest.TestCase):
    """The tool's rules, on a guide and a sheet whose every link and mark is known."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="telvaro-handouts.")
        cls.docs = os.path.join(cls.folder, "docs")
        write(cls.docs, "teachers.ru.md", GUIDE)
        write(cls.docs, "sheets/lesson.ru.md", SHEET)
        write(cls.docs, "sheets/notes.txt", "not a sheet")
        cls.out = os.path.join(cls.folder, "out")
        cls.pages = {}
        for source in ("teachers.ru.md", "sheets/lesson.ru.md"):
            page = os.path.join(cls.out, source.replace(".md", ".html"))
            run(sys.executable, TOOL, "html", cls.docs, source, page)
            with open(page, encoding="utf-8") as f:
                cls.pages[source] = Page(f.read())
        cls.sheet_pdf = os.path.join(cls.out, "sheets", "lesson.ru.pdf")
        run(sys.executable, TOOL, "pdf", os.path.join(cls.out, "sheets", "lesson.ru.html"), cls.sheet_pdf)

    @classmethod
    def tearDownClass(cls):
        subprocess.run(["rm", "-rf", cls.folder], check=True)

    def test_sources_are_the_guide_and_the_sheets(self):
        listed = run(sys.executable, TOOL, "sources", self.docs).stdout.split()
        self.assertEqual(listed, ["teachers.ru.md", "sheets/lesson.ru.md"])

    def follow(self, source, href):
        """The heading text (or page title) a link leads to, as a browser follows it."""
        path, _, fragment = href.partition("#")
        target = source.replace(".md", ".html")
        if path:
            target = os.path.normpath(os.path.join(os.path.dirname(target), path))
        self.assertTrue(os.path.isfile(os.path.join(self.out, target)), f"{href} leads to no page")
        page = self.pages[target.replace(".html", ".md")]
        if not fragment:
            return target
        self.assertIn(fragment, page.ids, f"{href} leads to no heading")
        return page.ids[fragment]

    def test_links_lead_where_the_source_points(self):
        guide = self.pages["teachers.ru.md"]
        followed = {text: self.follow("teachers.ru.md", href) for href, text in guide.links}
        self.assertEqual(followed, {"урокам": "Часть 2. Уроки", "листу": "sheets/lesson.ru.html",
                                    "его заданию": "Задание 1"})
        # The README does not ship: its link stays as plain words.
        self.assertIn("к описанию сборки.", " ".join(guide.text.split()))
        sheet = self.pages["sheets/lesson.ru.md"]
        self.assertEqual([self.follow("sheets/lesson.ru.md", href) for href, _ in sheet.links], ["Часть 2. Уроки"])

    def test_marks_read_as_plain_text(self):
        guide = self.pages["teachers.ru.md"]
        text = " ".join(guide.text.split())
        self.assertIn("Энергия Ep равна 0,49 Дж, период 1,79 с.", text)
        self.assertIn("80 см 1,79 с", text)
        self.assertEqual(guide.subs, ["p"])
        self.assertEqual(raw_marks(guide.text), [])

    def test_page_break_starts_a_new_page(self):
        pages = pdf_pages(self.sheet_pdf)
        self.assertEqual(len(pages), 2)
        for width, height in pages:
            self.assertAlmostEqual(width, A4[0], delta=1)
            self.assertAlmostEqual(height, A4[1], delta=1)
        first, second = pdf_text(self.sheet_pdf, 1), pdf_text(self.sheet_pdf, 2)
        self.assertIn("Первая страница листа.", first)
        self.assertNotIn("Задание 2", first)
        self.assertIn("Задание 2", second)
        self.assertEqual(unembedded_fonts(self.sheet_pdf), [])

    def test_faulty_sources_are_rejected(self):
        cases = [
            ("an anchor with no heading", "# Т\n\n[x](#нет-такого)\n", "no heading for #нет-такого"),
            ("an anchor missing in a sheet", "# Т\n\n[x](sheets/lesson.ru.md#задание-9)\n", "задание-9"),
            ("a sheet that does not exist", "# Т\n\n[x](sheets/none.ru.md)\n", "sheets/none.ru.md"),
            ("a picture that does not ship", "# Т\n\n[x](pendulum.png)\n", "pendulum.png"),
            ("no title", "Текст без заголовка.\n", "title"),
        ]
        for name, guide, message in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                write(folder, "teachers.ru.md", guide)
                write(folder, "sheets/lesson.ru.md", SHEET)
                done = run(sys.executable, TOOL, "html", folder, "teachers.ru.md",
                           os.path.join(folder, "out.html"), check=False)
                self.assertNotEqual(done.returncode, 0)
                self.assertIn(message, done.stderr)
                self.assertFalse(os.path.exists(os.path.join(folder, "out.html")))


class ShippedHandouts(unittest.TestCase):
    """Every page and PDF of the build, as a reader opens and prints it."""

    @classmethod
    def setUpClass(cls):
        sources = run(sys.executable, TOOL, "sources", os.path.join(ROOT, "docs")).stdout.split()
        cls.names = [source[: -len(".md")] for source in sources]

    def test_every_source_is_built(self):
        self.assertIn("teachers.ru", self.names)
        for name in self.names:
            for kind in ("html", "pdf"):
                self.assertTrue(os.path.isfile(os.path.join(SHIPPED, f"{name}.{kind}")), f"no {name}.{kind}")

    def test_pages_show_no_markup(self):
        for name in self.names:
            with self.subTest(name), open(os.path.join(SHIPPED, name + ".html"), encoding="utf-8") as f:
                text = f.read()
                self.assertIn('<meta charset="utf-8">', text)
                page = Page(text)
                self.assertEqual(raw_marks(page.text), [])
                # Its own links all lead to a heading on the page.
                for href, _ in page.links:
                    if href.startswith("#"):
                        self.assertIn(href[1:], page.ids)

    def test_pdfs_print_on_a4_with_their_fonts(self):
        for name in self.names:
            pdf = os.path.join(SHIPPED, name + ".pdf")
            with self.subTest(name):
                pages = pdf_pages(pdf)
                self.assertGreater(len(pages), 0)
                for width, height in pages:
                    self.assertAlmostEqual(width, A4[0], delta=1)
                    self.assertAlmostEqual(height, A4[1], delta=1)
                self.assertEqual(unembedded_fonts(pdf), [])
                text = pdf_text(pdf)
                self.assertEqual(raw_marks(text), [])
                # Cyrillic text came through as text, not as missing glyphs.
                self.assertRegex(text, "[а-яё]{4,}")
                self.assertNotIn("\ufffd", text)
                self.assertEqual(words_off_page(pdf), [])
                self.assertGreater(median_word_height(pdf), BODY_WORD_HEIGHT - 0.3, "printed smaller to fit")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    SHIPPED = sys.argv.pop(1)
    unittest.main()
