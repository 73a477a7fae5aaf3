#!/usr/bin/env python3
"""scripts/third_party.py on a small fixture: a Qt install prefix with its
feature headers and bundled libraries, a Qt source with attribution files, and
a "program" whose strings carry the marks of the parts linked into it."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GENERATOR = os.path.join(ROOT, "scripts", "third_party.py")

PARTS = {
    "libpng": ("LibPNG", "Libpng", "libpng licence text"),
    "zlib": ("Data Compression Library (zlib)", "Zlib", "zlib licence text"),
    "libjpeg": ("LibJPEG-turbo", "IJG", "IJG licence text"),
}


class Fixture:
    def __init__(self, folder, features, bundled, program_text, extra_ids=(), private_features=None):
        self.prefix = os.path.join(folder, "qt")
        self.source = os.path.join(folder, "qtbase")
        self.program = os.path.join(folder, "program")
        self.out = os.path.join(folder, "THIRD-PARTY.TXT")
        core = os.path.join(self.prefix, "include", "QtCore")
        os.makedirs(core)
        with open(os.path.join(core, "qtcore-config.h"), "w") as header:
            for name, value in features.items():
                header.write(f"#define QT_FEATURE_{name} {1 if value else -1}\n")
        if private_features:
            # Where an installed Qt Core keeps its private features.
            private = os.path.join(core, "6.4.2", "QtCore", "private")
            os.makedirs(private)
            with open(os.path.join(private, "qconfig_p.h"), "w") as header:
                for name, value in private_features.items():
                    header.write(f"#define QT_FEATURE_{name} {1 if value else -1}\n")
        with open(os.path.join(core, "qconfig.h"), "w") as header:
            header.write('#define QT_VERSION_STR "6.4.2"\n')
        os.makedirs(os.path.join(self.prefix, "lib"))
        for name in bundled:
            open(os.path.join(self.prefix, "lib", f"libQt6{name}.a"), "w").close()
        for part_id, (name, licence, text) in PARTS.items():
            self.attribution(part_id, name, licence, text)
        for part_id in extra_ids:
            self.attribution(part_id, part_id, "MIT", "text")
        with open(self.program, "w") as program:
            program.write(program_text)

    def attribution(self, part_id, name, licence, text):
        folder = os.path.join(self.source, "src", "3rdparty", part_id)
        os.makedirs(folder)
        with open(os.path.join(folder, "qt_attribution.json"), "w") as entry:
            json.dump({"Id": part_id, "Name": name, "LicenseId": licence, "LicenseFile": "LICENSE",
                       "Version": "1.0", "Copyright": f"Copyright {name} authors"}, entry)
        with open(os.path.join(folder, "LICENSE"), "w") as licence_file:
            licence_file.write(text + "\n")

    def run(self):
        return subprocess.run([sys.executable, GENERATOR, "--target", "portable", "--qt-prefix", self.prefix,
                               "--qt-source", self.source, "--qt-package", "qt6-base 6.4.2+dfsg-10",
                               "--program", self.program, "--version", "1.0", "--out", self.out],
                              capture_output=True, text=True)


PNG = "libpng version 1.6.39 - November 20, 2022\n"
ZLIB = " inflate 1.2.13 Copyright 1995-2022 Mark Adler \n"
JPEG_PLUGIN = "QJpegPlugin\nlibjpeg-turbo version 2.1.4\n"


class ThirdPartyTest(unittest.TestCase):
    # name, features, bundled libraries, program's strings, extra attribution
    # ids, exit status, ids in the file, ids not in it, text in the error
    CASES = [
        ("bundled parts found and covered", {"system_zlib": False}, ["BundledLibpng", "BundledZLIB"],
         PNG + ZLIB, [], 0, ["libpng", "zlib"], ["libjpeg"], None),
        ("a linked part the Qt build does not bundle fails", {"system_zlib": True}, ["BundledLibpng"],
         PNG + ZLIB, [], 1, ["libpng"], ["zlib"], "zlib"),
        ("a plugin's part is in only when the program links the plugin", {"system_zlib": True},
         ["BundledLibjpeg"], JPEG_PLUGIN, [], 0, ["libjpeg"], ["zlib", "libpng"], None),
        ("a Qt part with no rule stops the run", {"system_zlib": True}, [], "", ["newpart"], 1, [], [], "newpart"),
    ]

    def test_cases(self):
        for name, features, bundled, text, extra, status, present, absent, error in self.CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                fixture = Fixture(folder, features, bundled, text, extra)
                result = fixture.run()
                self.assertEqual(result.returncode, status, result.stdout + result.stderr)
                if error:
                    self.assertIn(error, result.stderr)
                if not os.path.exists(fixture.out):
                    self.assertFalse(present)
                    continue
                with open(fixture.out, encoding="utf-8") as out:
                    written = out.read()
                for part_id in present:
                    self.assertIn(f"[{part_id}]", written)
                    # With its own licence text and copyright line.
                    self.assertIn(PARTS[part_id][2], written)
                    self.assertIn(f"Copyright {PARTS[part_id][0]} authors", written)
                for part_id in absent:
                    self.assertNotIn(f"[{part_id}]", written)

    def test_private_features_decide(self):
        # A static Qt built with the system's zlib says so only in Core's
        # private header: the program imports libz.so.1 and has no copy.
        for system_zlib, listed in ((True, False), (False, True)):
            with self.subTest(system_zlib=system_zlib), tempfile.TemporaryDirectory() as folder:
                fixture = Fixture(folder, {"process": False}, [], "", private_features={"system_zlib": system_zlib})
                result = fixture.run()
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                with open(fixture.out, encoding="utf-8") as out:
                    self.assertEqual("[zlib]" in out.read(), listed)


if __name__ == "__main__":
    unittest.main()
