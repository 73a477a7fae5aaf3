#!/usr/bin/env python3
"""THIRD-PARTY.TXT of one build of Telvaro, and its check against the program.

Run by scripts/third_party.sh, which unpacks Debian's Qt source; see there.

What goes into the file comes from the build, not from a list kept by hand:
  - every qt_attribution.json of the Qt source, each entry kept or left out by
    a rule over the Qt install prefix (its feature headers, its bundled
    libraries) and the static plugins linked into the program; an entry with
    no rule stops the run, so a newer Qt cannot slip a part past the file;
  - the parts that come from outside Qt, per target: mingw-w64's runtime and
    winpthreads (Windows), emscripten's runtime, musl, libc++ and friends and
    the Liberation fonts (browser), with their notices taken from the Debian
    copyright files of the packages that provide them.
Then the program itself is searched (its symbols, or the symbol map beside a
.wasm, and its strings) for the marks of every part known here; a part found
in it that the file does not cover fails the run.
"""

import argparse
import fnmatch
import glob
import json
import os
import re
import subprocess
import sys

# ---------------------------------------------------------------------------
# Facts about the Qt build and the program


def qt_features(prefix):
    """QT_FEATURE_x values of every module's feature headers in the prefix."""
    features = {}
    headers = glob.glob(os.path.join(prefix, "include", "Qt*", "qt*-config.h"))
    headers += glob.glob(os.path.join(prefix, "include", "Qt*", "*", "Qt*", "private", "qt*-config_p.h"))
    # Qt Core's private features (system_zlib among them) are in qconfig_p.h.
    headers += glob.glob(os.path.join(prefix, "include", "Qt*", "*", "Qt*", "private", "qconfig_p.h"))
    for header in headers:
        with open(header, encoding="utf-8", errors="replace") as text:
            for line in text:
                match = re.match(r"#define QT_FEATURE_(\w+) (-?1)\b", line)
                if match:
                    features[match.group(1)] = match.group(2) == "1"
    if not features:
        sys.exit(f"third_party: no Qt feature headers under {prefix}/include")
    return features


def qt_version_of(prefix):
    """The version the prefix's Qt Core headers give."""
    for header in glob.glob(os.path.join(prefix, "include", "QtCore", "*.h")):
        with open(header, encoding="utf-8", errors="replace") as text:
            match = re.search(r'#define QT_VERSION_STR "([^"]+)"', text.read())
        if match:
            return match.group(1)
    sys.exit(f"third_party: no QT_VERSION_STR in {prefix}/include/QtCore")


def bundled_libraries(prefix):
    """Names of Qt's bundled libraries installed (BundledFreetype, ...)."""
    names = set()
    for path in glob.glob(os.path.join(prefix, "lib", "*Qt6Bundled*")):
        match = re.search(r"Qt6(Bundled\w+?)(?:\.a|\.lib|\.prl|\.so.*)$", os.path.basename(path))
        if match:
            names.add(match.group(1))
    return names


def tool(names):
    for name in names:
        for folder in os.environ.get("PATH", "").split(os.pathsep):
            if os.access(os.path.join(folder, name), os.X_OK):
                return name
    return None


def program_marks(target, program):
    """The program's symbol names and strings, each one a line of text."""
    symbols = []
    if target == "web":
        # Release WebAssembly keeps no names; the link writes them beside the .js.
        base = re.sub(r"\.(wasm|js)$", "", program)
        for candidate in (base + ".js.symbols", base + ".wasm.symbols"):
            if os.path.exists(candidate):
                with open(candidate, encoding="utf-8", errors="replace") as text:
                    # Demangled names, with \XX for a character outside a name's own.
                    symbols = [re.sub(r"\\([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)),
                                      line.split(":", 1)[-1].strip()) for line in text]
                break
    else:
        nm = tool(["x86_64-w64-mingw32-nm", "nm"] if target == "windows" else ["nm"])
        result = subprocess.run([nm, program], capture_output=True, text=True, errors="replace")
        # Defined symbols only: a shared library's function that the program
        # calls is not built into it.
        symbols = [fields[-1] for fields in map(str.split, result.stdout.splitlines())
                   if len(fields) >= 3 and fields[-2] not in ("U", "w", "v")]
    if not symbols:
        print(f"third_party: warning: {program} has no symbols (stripped?); only its strings are searched",
              file=sys.stderr)
    files = [program]
    if target == "web":
        script = re.sub(r"\.wasm$", ".js", program)
        if script != program and os.path.exists(script):
            files.append(script)
    strings = []
    for path in files:
        # Plain strings, and the UTF-16 ones Qt's resources name their files by.
        for encoding in ("s", "b"):
            result = subprocess.run(["strings", "-a", "-e", encoding, "-n", "6", path], capture_output=True,
                                    text=True, errors="replace", check=True)
            strings.append(result.stdout)
    return "\n".join(symbols), "\n".join(strings)


# ---------------------------------------------------------------------------
# Qt's attribution entries: which ones the configured Qt compiles into what a
# Widgets program links (Core, Gui, Widgets and the platform's plugins).

ALWAYS = "always"
NEVER = "never"


def qt_rules(f, bundled, target, plugins):
    """Id -> (kept?, why). f: features; plugins: static plugins in the program."""
    on = lambda name: f.get(name, False)
    bundled_lib = lambda name: name in bundled
    return {
        # Only the build system or other platforms' code.
        "extra-cmake-modules": (False, "build system only"),
        "kwin": (False, "build system only"),
        "android-native-style": (False, "Android only"),
        "android-gradle-wrapper": (False, "Android only"),
        "qeventdispatcher_cf": (False, "macOS only"),
        "cocoa-platform-plugin": (False, "macOS only"),
        "pixman": (False, "ARM NEON only"),
        # Qt Core, always compiled in.
        "blake2": (True, ALWAYS),
        "md4": (True, ALWAYS),
        "md5": (True, ALWAYS),
        "sha1": (True, ALWAYS),
        "sha3_endian": (True, ALWAYS),
        "sha3_keccak": (True, ALWAYS),
        "rfc6234": (True, ALWAYS),
        "siphash": (True, ALWAYS),
        "easing": (True, ALWAYS),
        "unicode-character-database": (True, ALWAYS),
        "unicode-cldr": (True, ALWAYS),
        "doubleconversion": (on("doubleconversion") and not on("system_doubleconversion"), "bundled double-conversion"),
        "tinycbor": (on("cborstreamreader") or on("cborstreamwriter"), "CBOR streams"),
        "zlib": (bundled_lib("BundledZLIB") or not on("system_zlib"), "bundled zlib"),
        "pcre2": (bundled_lib("BundledPcre2"), "bundled PCRE2"),
        "pcre2-sljit": (bundled_lib("BundledPcre2") and target != "web", "PCRE2's JIT (none in WebAssembly)"),
        "forkfd": (target == "portable" and on("process"), "Unix processes"),
        # Qt GUI.
        "grayraster": (True, ALWAYS),
        "smooth-scaling-algorithm": (True, ALWAYS),
        "xserverhelper": (True, ALWAYS),
        "webgradients": (True, ALWAYS),
        # Qt GUI 6.4 builds the profile into its "qpdf" resource with or
        # without the PDF writer.
        "icc-sRGB-color-profile": (True, ALWAYS),
        "aglfn": (on("pdf"), "the PDF writer"),
        "opengl-headers": (on("opengl"), "OpenGL"),
        "opengl-es2-headers": (on("opengl"), "OpenGL"),
        "freetype": (bundled_lib("BundledFreetype"), "bundled FreeType"),
        "freetype-zlib": (bundled_lib("BundledFreetype"), "bundled FreeType"),
        "freetype-bdf": (bundled_lib("BundledFreetype"), "bundled FreeType"),
        "freetype-pcf": (bundled_lib("BundledFreetype"), "bundled FreeType"),
        "harfbuzz-ng": (bundled_lib("BundledHarfbuzz"), "bundled HarfBuzz"),
        "libpng": (bundled_lib("BundledLibpng"), "bundled libpng"),
        "md4c": (on("textmarkdownreader") and not on("system_textmarkdownreader"), "Markdown reader"),
        # The JPEG reader is a plugin: in the file when the program links it.
        "libjpeg": (bundled_lib("BundledLibjpeg") and "QJpegPlugin" in plugins, "the JPEG plugin"),
        # Qt 6's XCB plugin always takes XInput 2, from its own copy unless the
        # system's was chosen; the feature itself is in no installed header.
        "xcb-xinput": (bundled_lib("BundledXcb_xinput") or (on("xcb_xinput") and not on("system_xcb_xinput"))
                       or (target == "portable" and not on("system_xcb_xinput")),
                       "XCB platform plugin"),
        "vera_font": (target == "web", "WebAssembly platform plugin"),
        "dejayvu": (target == "web", "WebAssembly platform plugin"),
        # Other modules than Core, Gui and Widgets: not linked by the program.
        "libdbus-1-headers": (target == "portable" and on("dbus"), "Qt D-Bus, linked on Linux"),
        "libpsl": (False, "Qt Network, not linked"),
        "psl": (False, "Qt Network, not linked"),
        "valgrind": (False, "Qt Test, not in the program"),
        "cycle": (False, "Qt Test, not in the program"),
        "linuxperf": (False, "Qt Test, not in the program"),
        "catch2": (False, "Qt's own tests"),
    }


# Marks of each part in a program: regular expressions over the symbol names
# ("sym") or the strings ("str"). A part found by any mark is in the program.
MARKS = {
    "freetype": [("sym", r"FT_Init_FreeType|FT_New_Memory_Face"), ("str", r"FreeType")],
    "harfbuzz-ng": [("sym", r"\bhb_buffer_create|\bhb_shape")],
    "libpng": [("sym", r"\bpng_create_read_struct"), ("str", r"libpng version")],
    "libjpeg": [("sym", r"jpeg_CreateDecompress|jpeg_std_error"), ("str", r"libjpeg-turbo")],
    "pcre2": [("sym", r"\bpcre2_\w+_(8|16|32)\b")],
    "zlib": [("str", r"(in|de)flate \d[\d.]* Copyright")],
    "doubleconversion": [("sym", r"double_conversion")],
    "md4c": [("sym", r"\bmd_parse\b|md_build_attr")],
    "tinycbor": [("sym", r"cbor_parser_init|cbor_encoder_init|cbor_value_advance")],
    "blake2": [("sym", r"blake2[bs]_(init|compress)")],
    "sha3_keccak": [("sym", r"Keccak")],
    "rfc6234": [("sym", r"SHA224_256|SHA384_512")],
    "md4": [("sym", r"md4_context")],
    "md5": [("sym", r"MD5Transform")],
    "sha1": [("sym", r"sha1ProcessChunk")],
    "siphash": [("sym", r"siphash")],
    "easing": [("sym", r"easeInOut\w*|easeOutBounce")],
    "unicode-character-database": [("sym", r"QUnicodeTables")],
    "unicode-cldr": [("sym", r"locale_data|QLocaleData")],
    "grayraster": [("sym", r"qt_ft_grays_raster")],
    "smooth-scaling-algorithm": [("sym", r"qSmoothScaleImage")],
    "xserverhelper": [("sym", r"miRegionOp")],
    "webgradients": [("sym", r"qt_preset_gradient")],
    "icc-sRGB-color-profile": [("sym", r"qInitResources_qpdf"), ("str", r"^sRGB2014\.icc")],
    "vera_font": [("sym", r"qInitResources_wasmfonts"), ("str", r"^Vera\.ttf")],
    "dejayvu": [("sym", r"qInitResources_wasmfonts"), ("str", r"^DejaVuSans(Mono)?\.ttf")],
    "xcb-xinput": [("sym", r"xcb_input_")],
    "forkfd": [("sym", r"\bforkfd\b|forkfd_wait")],
    "libpsl": [("sym", r"lookup_string_in_fixed_set")],
    "psl": [("sym", r"qIsEffectiveTLD")],
    "valgrind": [("sym", r"QBenchmarkValgrind")],
    "VulkanMemoryAllocator": [("sym", r"vmaCreateAllocator")],
    # Outside Qt.
    "mingw-w64-runtime": [("sym", r"__mingw_|_pei386_runtime_relocator")],
    "winpthreads": [("sym", r"__pthread_clock_nanosleep|\bpthread_create\b|winpthread")],
    "gcc-runtime": [("sym", r"^(__gxx_personality_(v0|seh0)|_Unwind_Resume|__cxa_throw|_ZSt9terminatev)$")],
    "emscripten-runtime": [("str", r"Emscripten|emscripten")],
    "musl": [("sym", r"__stdio_write|__towrite|\bvfprintf\b|__lctrans")],
    "libcxx": [("sym", r"_ZNSt3__2|_ZNKSt3__2|std::__2::")],
    "libcxxabi": [("sym", r"__cxa_(throw|allocate_exception|demangle)|__cxxabiv1")],
    "compiler-rt": [("sym", r"__multi3|__fixtfdi|__floatditf|__trunctfdf2|__extenddftf2|__lshrti3|__ashlti3")],
    "dlmalloc": [("sym", r"\bdlmalloc\b|\bdlfree\b|emscripten_builtin_malloc")],
    "liberation-fonts": [("sym", r"qInitResources_(web|desktop)_fonts"), ("str", r"^Liberation\w*-\w+\.ttf")],
    "dejavu-fonts": [("sym", r"qInitResources_desktop_fonts")],
}


# ---------------------------------------------------------------------------
# Debian copyright files (machine-readable format): the paragraphs of the
# files a part is made of, with the licence texts they refer to.


def dep5_paragraphs(path):
    paragraphs, current, field = [], {}, None
    with open(path, encoding="utf-8", errors="replace") as text:
        for raw in text:
            line = raw.rstrip("\n")
            if not line.strip():
                if current:
                    paragraphs.append(current)
                current, field = {}, None
            elif line[0] in " \t" and field:
                current[field] += "\n" + line
            else:
                name, _, value = line.partition(":")
                field = name.strip()
                current[field] = value.strip()
    if current:
        paragraphs.append(current)
    return paragraphs


def dep5_body(value):
    """A field's continuation lines as plain text (' .' is an empty line)."""
    lines = value.split("\n")
    body = []
    for line in lines[1:]:
        line = line[1:] if line.startswith(" ") else line
        body.append("" if line.strip() == "." else line)
    return lines[0].strip(), "\n".join(body).strip("\n")


def dep5_notice(path, wanted, unwanted=()):
    """Copyright and licence of the Files paragraphs whose patterns start with
    one of the wanted prefixes (or equal one), standalone licences resolved."""
    paragraphs = dep5_paragraphs(path)
    licences = {}
    for paragraph in paragraphs:
        if "Files" not in paragraph and "License" in paragraph:
            name, body = dep5_body(paragraph["License"])
            if body:
                licences[name] = body
    chosen = []
    for paragraph in paragraphs:
        if "Files" not in paragraph:
            continue
        patterns = paragraph["Files"].split()
        if not any(any(p == w or p.startswith(w) for w in wanted) for p in patterns):
            continue
        patterns = [p for p in patterns if not any(fnmatch.fnmatch(p, u) for u in unwanted)]
        if not patterns:
            continue
        name, body = dep5_body(paragraph.get("License", ""))
        if body:
            licences.setdefault(name, body)
        chosen.append((patterns, paragraph.get("Copyright", ""), name))
    if not chosen:
        sys.exit(f"third_party: nothing of {wanted} in {path}")
    text = []
    used = []
    for patterns, copyright, name in chosen:
        _, copyright_body = dep5_body("\n" + copyright) if "\n" in copyright else ("", copyright)
        text.append("Files: " + " ".join(patterns))
        text.append("Copyright: " + " ".join(copyright.split()) if copyright else "Copyright: (none given)")
        text.append("License: " + name)
        text.append("")
        for part in re.split(r"\s+(?:or|and|OR|AND)\s+|,\s*", name):
            part = part.strip()
            if part and part not in used:
                used.append(part)
    for name in used:
        if name in licences:
            text += [f"License {name}:", "", licences[name], ""]
    return "\n".join(text).rstrip() + "\n"


# The root the program was built in (--package-root), whose packages went into
# it: its compiler's runtime; None where it was built on this system.
PACKAGE_ROOT = None


def dpkg_query(package, fmt, root=None):
    command = ["dpkg-query"]
    if root:
        command.append(f"--admindir={root}/var/lib/dpkg")
    result = subprocess.run(command + ["-W", f"-f={fmt}", package], capture_output=True, text=True)
    return result.stdout.strip()


def package_version(package, root=None):
    return dpkg_query(package, "${Version}", root) or "unknown"


def read(path):
    with open(path, encoding="utf-8", errors="replace") as text:
        return text.read().replace("\r\n", "\n").rstrip() + "\n"


# ---------------------------------------------------------------------------
# The parts outside Qt, per target.


def gcc_runtime(package, root=None):
    version = package_version(package, root)
    return dict(
        id="gcc-runtime", name="GCC runtime libraries (libgcc, libstdc++)", version=version,
        licence="GPL-3.0-or-later WITH GCC-exception-3.1",
        usage="Linked statically into the program by the compiler.",
        notice="The GCC Runtime Library Exception, version 3.1, permits the\n"
               "distribution of programs compiled with GCC and linked with these\n"
               "libraries under terms of the program's choice; no notice is required.\n",
        source=f"Debian source package of {package} {version}")


def build_root_gcc_runtime():
    """The C++ runtime of the compiler that built the program: the static
    libstdc++ of the build root's (or this system's) g++, by its source package."""
    installed = dpkg_query("libstdc++-*-dev", "${db:Status-Abbrev} ${Package} ${Version} ${source:Package}\\n",
                           PACKAGE_ROOT)
    found = [line.split()[1:] for line in installed.splitlines() if line.startswith("ii")]
    if not found:
        sys.exit("third_party: no libstdc++ development package in the build root")
    package, version, source = sorted(found, key=lambda f: f[1])[-1]
    part = gcc_runtime(package, PACKAGE_ROOT)
    part["source"] = f"Debian source package {source} {version}"
    return part


def font_part(part_id, name, package, usage):
    version = package_version(package)
    return dict(id=part_id, name=f"{name} ({package})", version=version,
                licence=licence_names(dep5_notice(f"/usr/share/doc/{package}/copyright", ["*"])) or "see below",
                usage=usage, notice=dep5_notice(f"/usr/share/doc/{package}/copyright", ["*"]),
                source=f"Debian source package {package} {version}")


def desktop_fonts():
    """The faces the portable program carries, so that it looks the same on
    every system (platform/linux/bundled_fonts.cpp)."""
    return [
        font_part("liberation-fonts", "Liberation Sans and Serif", "fonts-liberation2",
                  "Built into the program as its Arial and Times New Roman."),
        font_part("dejavu-fonts", "DejaVu Sans", "fonts-dejavu-core",
                  "Built into the program as the font of its menus and dialogs."),
    ]


def outside_parts(target, qt_source, symbols):
    parts = []
    if target == "portable" and re.search(MARKS["gcc-runtime"][0][1], symbols, re.M):
        parts.append(build_root_gcc_runtime())
    if target == "portable" and re.search(MARKS["dejavu-fonts"][0][1], symbols, re.M):
        parts += desktop_fonts()
    if target == "windows":
        copyright = "/usr/share/doc/mingw-w64-common/copyright"
        version = package_version("mingw-w64-common")
        parts.append(dict(
            id="mingw-w64-runtime", name="mingw-w64 C runtime start-up and support code",
            version=version, licence="ZPL-2.1 and others (see below)",
            usage="Linked statically into the program by the cross compiler.",
            notice=dep5_notice(copyright, ["*", "mingw-w64-crt/"], ["mingw-w64-crt/profile/*"]),
            source=f"Debian source package mingw-w64 {version}"))
        parts.append(dict(
            id="winpthreads", name="mingw-w64 winpthreads (POSIX threads for Windows)",
            version=version, licence="MIT (Expat) and BSD-3-Clause",
            usage="Linked statically into the program; the C++ runtime's threads use it.",
            notice=dep5_notice(copyright, ["mingw-w64-libraries/winpthreads/"],
                               ["mingw-w64-libraries/winpthreads/tests_pthread/*"]),
            source=f"Debian source package mingw-w64 {version}"))
        parts.append(gcc_runtime("gcc-mingw-w64-x86-64-posix-runtime"))
    elif target == "web":
        copyright = "/usr/share/doc/emscripten/copyright"
        version = package_version("emscripten")
        source = f"Debian source package emscripten {version}"
        for part_id, name, wanted, unwanted in (
            ("emscripten-runtime", "Emscripten runtime (TELVARO.js and the system glue)", ["*"], []),
            ("musl", "musl C library (as Emscripten ships it)", ["system/lib/libc/"], []),
            ("libcxx", "libc++ (LLVM C++ standard library)", ["system/lib/libcxx/"], []),
            ("libcxxabi", "libc++abi (LLVM C++ ABI library)", ["system/lib/libcxxabi/"], []),
            ("compiler-rt", "compiler-rt builtins (LLVM)", ["system/lib/compiler-rt/"],
             ["system/lib/compiler-rt/lib/asan/*", "system/lib/compiler-rt/lib/lsan/*"]),
            ("dlmalloc", "dlmalloc (memory allocator)", ["system/lib/dlmalloc.c"], []),
        ):
            paragraphs = [p for p in dep5_paragraphs(copyright) if "Files" in p and any(
                pat == w or pat.startswith(w) for pat in p["Files"].split() for w in wanted)]
            if not paragraphs:
                # Parts under the catch-all paragraph are the Emscripten Authors'.
                notice = dep5_notice(copyright, ["*"])
            else:
                notice = dep5_notice(copyright, wanted, unwanted)
            parts.append(dict(id=part_id, name=name, version=version, licence=licence_names(notice),
                              usage="Linked into TELVARO.wasm and TELVARO.js by emcc.",
                              notice=notice, source=source))
        fonts = package_version("fonts-liberation2")
        parts.append(dict(
            id="liberation-fonts", name="Liberation Sans (fonts-liberation2)", version=fonts,
            licence="OFL-1.1", usage="Built into TELVARO.wasm as the browser's stand-in for Arial.",
            notice=dep5_notice("/usr/share/doc/fonts-liberation2/copyright", ["*"]),
            source=f"Debian source package fonts-liberation2 {fonts}"))
        loader = os.path.join(qt_source, "src/plugins/platforms/wasm/qtloader.js")
        spdx = ""
        with open(loader, encoding="utf-8") as text:
            for line in text:
                if "SPDX-License-Identifier:" in line:
                    spdx = line.split("SPDX-License-Identifier:", 1)[1].strip()
                    break
        parts.append(dict(
            id="qtloader", name="Qt's WebAssembly loader (qtloader.js)", version=None,
            licence=spdx or "see the file",
            usage="The page loads the program through it; used here under the GNU GPL version 3\n"
                  "(LICENSE.TXT), not the LGPL.",
            notice="Copyright (C) 2018 The Qt Company Ltd.\n"
                   f"SPDX-License-Identifier: {spdx}\n", source=None))
    return parts


def licence_names(notice):
    names = re.findall(r"^License: (.+)$", notice, re.M)
    seen = []
    for name in names:
        if name not in seen:
            seen.append(name)
    return "; ".join(seen)


# ---------------------------------------------------------------------------


def qt_family_rules(f):
    """Id prefix (lower case) -> (kept?, why): parts that stand or fall together."""
    return {
        # Vulkan's memory allocator and its API registry: only with Vulkan.
        "vulkan": (f.get("vulkan", False), "Qt GUI with Vulkan"),
    }


def qt_rule(rules, family_rules, part_id):
    """The rule of an attribution Id, or None when none covers it."""
    if part_id in rules:
        return rules[part_id]
    for prefix, rule in family_rules.items():
        if part_id.lower().startswith(prefix):
            return rule
    return None


def qt_parts(qt_source, features, bundled, target, plugins):
    rules = qt_rules(features, bundled, target, plugins)
    family_rules = qt_family_rules(features)
    parts, left_out, unknown = [], [], []
    for path in sorted(glob.glob(os.path.join(qt_source, "**", "qt_attribution.json"), recursive=True)):
        folder = os.path.dirname(path)
        relative = os.path.relpath(folder, qt_source)
        if relative.startswith(("tests", "examples")):
            continue
        with open(path, encoding="utf-8") as text:
            data = json.loads(text.read(), strict=False)
        for entry in data if isinstance(data, list) else [data]:
            part_id = entry["Id"]
            rule = qt_rule(rules, family_rules, part_id)
            if rule is None:
                unknown.append(f"{part_id} ({relative})")
                continue
            kept, why = rule
            if not kept:
                left_out.append((part_id, why))
                continue
            texts = []
            files = entry.get("LicenseFiles") or ([entry["LicenseFile"]] if entry.get("LicenseFile") else [])
            for name in files:
                texts.append(read(os.path.join(folder, name)))
            if entry.get("CopyrightFile"):
                texts.insert(0, read(os.path.join(folder, entry["CopyrightFile"])))
            copyright = entry.get("Copyright", "")
            notice = ""
            if copyright:
                notice += "\n".join(line.strip() for line in copyright.splitlines()) + "\n\n"
            notice += "\n".join(texts)
            if not texts:
                notice += f"Licence: {entry.get('License', 'see above')}.\n"
            parts.append(dict(id=part_id, name=entry.get("Name", part_id), version=entry.get("Version"),
                              licence=entry.get("LicenseId") or entry.get("License", ""),
                              usage=entry.get("QtUsage", ""), notice=notice,
                              source=f"the Qt source, {relative}"))
    if unknown:
        sys.exit("third_party: no rule for these parts of Qt (add one to scripts/third_party.py): "
                 + ", ".join(unknown))
    return parts, left_out


# Sentences some licences ask for in so many words.
CREDITS = {
    "freetype": "Portions of this software are copyright (C) The FreeType Project\n"
                "(www.freetype.org). All rights reserved. FreeType is used here under\n"
                "the FreeType License (FTL).",
    "libjpeg": "This software is based in part on the work of the Independent JPEG Group.",
}

TARGET_TITLES = {
    "windows": "for Windows",
    "web": "for the browser",
    "portable": "for Linux (portable)",
}


def write(out, target, program_name, version, qt_version, qt_package, parts):
    rule = "=" * 72
    lines = [
        f"Telvaro {version} {TARGET_TITLES[target]}: parts of other authors in {program_name}",
        rule,
        "",
        "Telvaro itself is free software under the GNU General Public License,",
        "version 3 or any later version (LICENSE.TXT). Built into it, besides",
        "its own code, are the parts below, each under its own licence, with the",
        "notice that licence asks to go with every copy. This file was generated",
        "from the attribution files of the Qt build the program was linked",
        "against and from the Debian copyright files of the other parts.",
        "",
        f"Qt {qt_version} (Qt Base: Core, Gui, Widgets and the platform plugin),",
        "Copyright (C) The Qt Company Ltd. and other contributors, is used under",
        "the GNU Lesser General Public License version 3 (LGPL-3.TXT, which adds",
        "permissions to the GNU GPL version 3 in LICENSE.TXT). Its source is the",
        f"Debian source package {qt_package} (SOURCES.TXT).",
        "",
        "Contents:",
    ]
    for number, part in enumerate(parts, 1):
        version_text = f" {part['version']}" if part.get("version") else ""
        lines.append(f"  {number:2}. {part['name']}{version_text} ({part['licence']})")
    lines.append("")
    for number, part in enumerate(parts, 1):
        lines += [rule, f"{number}. {part['name']}"]
        if part.get("version"):
            lines.append(f"Version: {part['version']}")
        lines.append(f"Licence: {part['licence']}")
        if part.get("usage"):
            lines.append("Used: " + " ".join(part["usage"].split()))
        if part.get("source"):
            lines.append(f"Source: {part['source']}")
        lines.append(f"[{part['id']}]")
        lines.append("")
        if part["id"] in CREDITS:
            lines += [CREDITS[part["id"]], ""]
        lines.append(part["notice"].rstrip())
        lines.append("")
    with open(out, "w", encoding="utf-8") as text:
        text.write("\n".join(lines))


# The marks of the parts outside Qt mean something only in their own target's
# program (a Windows program has a vfprintf and a __cxa_throw of its own).
MARK_TARGETS = {
    "mingw-w64-runtime": {"windows"},
    "winpthreads": {"windows"},
    "gcc-runtime": {"windows", "portable"},
    "emscripten-runtime": {"web"},
    "musl": {"web"},
    "libcxx": {"web"},
    "libcxxabi": {"web"},
    "compiler-rt": {"web"},
    "dlmalloc": {"web"},
    "liberation-fonts": {"web", "portable"},
    "dejavu-fonts": {"portable"},
    # Qt's own faces for WebAssembly; the portable program's DejaVu is its own.
    "dejayvu": {"web"},
    "vera_font": {"web"},
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--target", choices=sorted(TARGET_TITLES), required=True)
    parser.add_argument("--qt-prefix", required=True)
    parser.add_argument("--qt-source", required=True, help="the unpacked qtbase folder")
    parser.add_argument("--qt-package", required=True, help="Debian source package and version")
    parser.add_argument("--program", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--package-root", help="the root the program was built in, for its packages' versions")
    args = parser.parse_args()
    global PACKAGE_ROOT
    PACKAGE_ROOT = args.package_root

    features = qt_features(args.qt_prefix)
    bundled = bundled_libraries(args.qt_prefix)
    symbols, strings = program_marks(args.target, args.program)
    plugins = set(re.findall(r"qt_static_plugin_(\w+?)v?\b", symbols))
    plugins |= set(re.findall(r"\b(Q\w+Plugin)\b", strings))
    parts, left_out = qt_parts(args.qt_source, features, bundled, args.target, plugins)
    parts += outside_parts(args.target, args.qt_source, symbols)

    qt_version = qt_version_of(args.qt_prefix)
    program_name = {"windows": "TELVARO.EXE", "web": "TELVARO.wasm and TELVARO.js"}.get(
        args.target, os.path.basename(args.program))
    write(args.out, args.target, program_name, args.version, qt_version, args.qt_package, parts)

    covered = {part["id"] for part in parts}
    found, missing = [], []
    for part_id, marks in MARKS.items():
        if args.target not in MARK_TARGETS.get(part_id, {args.target}):
            continue
        for kind, pattern in marks:
            # With the system's FreeType, a shared library, Qt's own strings
            # still name it; only its code would be built in.
            if part_id == "freetype" and kind == "str" and features.get("system_freetype"):
                continue
            haystack = symbols if kind == "sym" else strings
            if re.search(pattern, haystack, re.M):
                found.append(part_id)
                if part_id not in covered:
                    missing.append(f"{part_id} (by {kind} /{pattern}/)")
                break
    print(f"third_party: {args.out}: {len(parts)} parts; found in {os.path.basename(args.program)}: "
          + ", ".join(sorted(found)))
    if left_out:
        print("third_party: left out: " + ", ".join(f"{i} ({why})" for i, why in left_out))
    if missing:
        sys.exit("third_party: FAIL: in the program but not in THIRD-PARTY.TXT: " + ", ".join(missing))


if __name__ == "__main__":
    main()
