#!/usr/bin/env python3
"""The teacher's guide and the pupils' sheets, from Markdown to what ships:
a standalone HTML page each (one stylesheet inside, print styles for A4) and
a PDF printed from it by headless Chromium.

    handouts.py sources DOCS            the Markdown files that ship, one a line,
                                        relative to DOCS
    handouts.py html DOCS SOURCE OUT    SOURCE (relative to DOCS) as HTML
    handouts.py pdf HTML OUT            the page printed on A4

The sources are CommonMark with GitHub's pipe tables (cmark-gfm reads them);
their only inline HTML is <span data-…> around numbers, <sub>, the page
break <div class="page-break"></div>, and an <svg> drawing (the 11th-grade
sheet's grid for the graph) in a <div class="beside"> with its questions. Links to another shipped source point
at its page; links to the project's files outside docs/ (the README) become
their words, since a teacher's copy has nothing to open there; any other link
or anchor that leads nowhere stops the build.
"""

import html
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
CSS = os.path.join(HERE, "handout.css")


def sources(docs):
    """The guide and every sheet: docs/teachers.ru.md and docs/sheets/*.ru.md."""
    found = ["teachers.ru.md"]
    sheets = os.path.join(docs, "sheets")
    if os.path.isdir(sheets):
        found += sorted("sheets/" + name for name in os.listdir(sheets) if name.endswith(".ru.md"))
    return [name for name in found if os.path.isfile(os.path.join(docs, name))]


def output_name(source):
    return source[: -len(".md")] + ".html"


def to_html(markdown_text):
    cmark = shutil.which("cmark-gfm")
    if not cmark:
        sys.exit("handouts: cmark-gfm is missing (Debian package cmark-gfm)")
    # --unsafe keeps the few inline HTML elements the sources use.
    return subprocess.run([cmark, "--unsafe", "-e", "table", "--to", "html"], input=markdown_text,
                          capture_output=True, text=True, check=True).stdout


def plain(fragment):
    return html.unescape(re.sub(r"<[^>]*>", "", fragment))


def slug(text):
    """The anchor GitHub gives a heading, which the sources' links use:
    lower case, punctuation dropped, blanks turned into hyphens."""
    kept = []
    for ch in text.strip().lower():
        category = unicodedata.category(ch)
        if ch in "-_" or category[0] in "LN" or category == "Mn":
            kept.append(ch)
        elif ch == " ":
            kept.append("-")
    return "".join(kept)


HEADING = re.compile(r"<h([1-6])>(.*?)</h\1>", re.S)


def with_anchors(body):
    """Gives every heading a short id of its own and returns the page with the
    map from the heading's GitHub anchor to that id. The ids stay ASCII and
    short, since Chromium makes each a named destination of the PDF, where a
    name is at most 127 bytes."""
    ids = {}
    seen = {}

    def named(match):
        base = slug(plain(match.group(2)))
        count = seen.get(base, 0)
        seen[base] = count + 1
        ids[base if count == 0 else f"{base}-{count}"] = f"s{len(ids) + 1}"
        return f'<h{match.group(1)} id="s{len(ids)}">{match.group(2)}</h{match.group(1)}>'

    return HEADING.sub(named, body), ids


def anchors_of(docs, source):
    with open(os.path.join(docs, source), encoding="utf-8") as f:
        return with_anchors(to_html(f.read()))[1]


LINK = re.compile(r'<a href="([^"]*)"([^>]*)>(.*?)</a>', re.S)


def relink(body, docs, source, own_ids, shipped):
    """Points links at the shipped pages; fails on one that leads nowhere."""
    folder = os.path.dirname(source)
    problems = []
    other_ids = {}

    def target(match):
        # cmark-gfm writes the address percent-encoded.
        href = urllib.parse.unquote(html.unescape(match.group(1)))
        rest, text = match.group(2), match.group(3)
        if re.match(r"^[a-z][a-z0-9+.-]*:", href):
            return match.group(0)  # an address outside: kept
        path, _, fragment = href.partition("#")
        if not path:
            if fragment not in own_ids:
                problems.append(f"no heading for #{fragment}")
                return match.group(0)
            return f'<a href="#{own_ids[fragment]}"{rest}>{text}</a>'
        resolved = os.path.normpath(os.path.join(folder, path)).replace(os.sep, "/")
        if resolved in shipped:
            page_href = output_name(match.group(1).partition("#")[0])
            if fragment:
                if resolved not in other_ids:
                    other_ids[resolved] = anchors_of(docs, resolved)
                if fragment not in other_ids[resolved]:
                    problems.append(f"no heading for {path}#{fragment}")
                    return match.group(0)
                page_href += "#" + other_ids[resolved][fragment]
            return f'<a href="{page_href}"{rest}>{text}</a>'
        if path.endswith(".md") and resolved.startswith("../"):
            return text  # a project document outside docs/ (the README): its words stay
        problems.append(f"a link to {href}, which does not ship")
        return match.group(0)

    body = LINK.sub(target, body)
    if problems:
        sys.exit(f"handouts: {source}: " + "; ".join(problems))
    return body


def page(docs, source):
    with open(os.path.join(docs, source), encoding="utf-8") as f:
        text = f.read()
    first = text.lstrip("\ufeff").split("\n", 1)[0]
    if not first.startswith("# "):
        sys.exit(f"handouts: {source} does not start with a '# ' title")
    body, ids = with_anchors(to_html(text))
    body = relink(body, docs, source, ids, set(sources(docs)))
    title = plain(to_html(first)).strip()
    with open(CSS, encoding="utf-8") as f:
        css = f.read()
    return ("<!DOCTYPE html>\n"
            '<html lang="ru">\n<head>\n<meta charset="utf-8">\n'
            '<meta name="viewport" content="width=device-width, initial-scale=1">\n'
            f"<title>{html.escape(title)}</title>\n<style>\n{css}</style>\n</head>\n"
            f"<body>\n<main>\n{body}</main>\n</body>\n</html>\n")


def chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        found = shutil.which(name)
        if found:
            return found
    sys.exit("handouts: no Chromium to print the PDF with (Debian package chromium)")


def print_pdf(page_file, out):
    # A profile of its own each time: nothing of a user's browser is read or
    # left, and two builds side by side do not share one.
    with tempfile.TemporaryDirectory(prefix="telvaro-pdf.") as profile:
        tmp = out + ".part"
        command = [chromium(), "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                   "--disable-extensions", "--disable-background-networking", "--no-pdf-header-footer",
                   f"--user-data-dir={profile}", f"--print-to-pdf={tmp}",
                   "file://" + os.path.abspath(page_file)]
        done = subprocess.run(command, capture_output=True, text=True, timeout=120,
                              env=dict(os.environ, HOME=profile))
        if done.returncode != 0 or not os.path.isfile(tmp) or os.path.getsize(tmp) == 0:
            sys.exit(f"handouts: Chromium printed no {out}:\n{done.stderr}")
        os.replace(tmp, out)


def main(argv):
    if len(argv) == 3 and argv[1] == "sources":
        print("\n".join(sources(argv[2])))
    elif len(argv) == 5 and argv[1] == "html":
        text = page(argv[2], argv[3])
        os.makedirs(os.path.dirname(os.path.abspath(argv[4])), exist_ok=True)
        with open(argv[4], "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    elif len(argv) == 4 and argv[1] == "pdf":
        print_pdf(argv[2], argv[3])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
