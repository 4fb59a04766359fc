#!/usr/bin/env python3
"""How text_literals.py reads a source: what it takes for a text, and where it tells a fault."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import text_literals  # noqa: E402

# name, the source (bytes as the file holds them), the lines told
CASES = [
    ("a Latin-1 byte as a hex escape", rb'auto a = "Copyright \xA9 2026";', [1]),
    ("the sign's UTF-8 bytes", rb'auto a = "Copyright \xC2\xA9 2026";', []),
    ("the sign as a \\u escape, written in UTF-8", rb'auto a = "Copyright \u00A9 2026";', []),
    ("the Latin-1 byte in octal", rb'auto a = "\251";', [1]),
    ("a hex escape takes every hex digit after it", rb'auto a = "\x0A9";', [1]),
    ("so a digit after one is no character of its own", rb'auto a = "\x0C2\xA9";', []),
    ("a sign split over adjacent literals on two lines", b'auto a = "\\xC2" // the sign\n    "\\xA9";', []),
    ("the line told is that of the literal where the text goes wrong", b'auto a = "fine "\n    "\\xA9";', [2]),
    ("a quote in a character literal starts no text", rb"""f('"', "\xA9");""", [1]),
    ("digit separators start no character literal", rb"""g(1'0, "\xA9", 2'0);""", [1]),
    ("a comment is no text", b'// "\\xA9"\n/* "\\xA9" */ int a;', []),
    ("a raw string keeps its backslashes", rb'auto a = R"x(\xA9)x";', []),
    ("a u text holds code units, not bytes", rb'auto a = u"\xA9";', []),
    ("a byte that is not UTF-8 in the file itself", b'auto a = "Copyright \xa9 2026";', [1]),
]


class TextLiterals(unittest.TestCase):
    def test_cases(self):
        with tempfile.TemporaryDirectory() as folder:
            for name, source, lines in CASES:
                with self.subTest(name):
                    path = pathlib.Path(folder, "case.cpp")
                    path.write_bytes(source + b"\n")
                    told = [int(f.split(":")[1]) for f in text_literals.faults(path)]
                    self.assertEqual(told, lines)


if __name__ == "__main__":
    unittest.main()
