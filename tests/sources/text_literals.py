#!/usr/bin/env python3
"""Finds the program's fixed texts that are not valid UTF-8.

Every text the card shows is UTF-8; a byte written as an escape that does not
spell UTF-8 ("\\xA9" for the copyright sign) shows as a replacement mark. This
reads C++ sources as the compiler does, as far as texts go: comments,
character literals and digit separators start no text, adjacent literals join
into one text, a \\x escape takes every hex digit after it, octal and \\u
escapes count, raw strings keep their backslashes. Narrow and u8 texts must be
UTF-8 bytes (the compiler writes \\u escapes and the source's own characters
as UTF-8); u, U and L texts must be valid UTF-16 or UTF-32.

    text_literals.py DIR_OR_FILE...   lists each fault; exit 1 when there is one
"""
import pathlib
import re
import sys

SOURCE_SUFFIXES = {".cpp", ".h", ".hpp", ".cc", ".cxx"}
SIMPLE_ESCAPES = {"'": 0x27, '"': 0x22, "?": 0x3F, "\\": 0x5C, "a": 0x07, "b": 0x08,
                  "f": 0x0C, "n": 0x0A, "r": 0x0D, "t": 0x09, "v": 0x0B}
STRING_PREFIXES = {"", "u8", "u", "U", "L"}
IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z_0-9]*")
# A preprocessing number, digit separators and exponent signs included.
PP_NUMBER = re.compile(r"\.?[0-9](?:'[0-9A-Za-z_]|[eEpP][+-]|[0-9A-Za-z_.])*")
HEX = re.compile(r"[0-9A-Fa-f]+")
OCTAL = re.compile(r"[0-7]{1,3}")


class Literal:
    """One string literal: its prefix, where it starts and the code units it spells."""

    def __init__(self, prefix, line, units, fault=None):
        self.prefix = prefix
        self.line = line
        self.units = units  # ints: bytes for narrow and u8, code units otherwise
        self.fault = fault  # an escape that spells no code unit


def units_of(text, prefix):
    """The code units a literal of this prefix holds for these characters."""
    if prefix in {"", "u8"}:
        return list(text.encode("utf-8"))
    if prefix == "u":
        data = text.encode("utf-16-le")
        return [int.from_bytes(data[k:k + 2], "little") for k in range(0, len(data), 2)]
    return [ord(ch) for ch in text]


def read_escape(body, i, prefix):
    """Reads the escape at body[i] (just after the backslash): (units, next index, fault)."""
    c = body[i] if i < len(body) else ""
    limit = {"u": 0xFFFF, "U": 0xFFFFFFFF, "L": 0xFFFFFFFF}.get(prefix, 0xFF)
    if c == "x":
        m = HEX.match(body, i + 1)
        if not m:
            return [], i + 1, "\\x without digits"
        value = int(m.group(0), 16)
        return [value], m.end(), None if value <= limit else "\\x" + m.group(0) + " is out of range"
    if c and c in "01234567":
        m = OCTAL.match(body, i)
        value = int(m.group(0), 8)
        return [value], m.end(), None if value <= limit else "\\" + m.group(0) + " is out of range"
    if c in ("u", "U"):
        n = 4 if c == "u" else 8
        digits = body[i + 1:i + 1 + n]
        if len(digits) != n or not HEX.fullmatch(digits):
            return [], i + 1, "\\" + c + " without its digits"
        value = int(digits, 16)
        if value > 0x10FFFF or 0xD800 <= value <= 0xDFFF:
            return [], i + 1 + n, "\\" + c + digits + " names no character"
        return units_of(chr(value), prefix), i + 1 + n, None
    if c in SIMPLE_ESCAPES:
        return [SIMPLE_ESCAPES[c]], i + 1, None
    # Unknown to the language: the compiler warns and takes the character.
    return units_of(c, prefix), i + 1, None


def literals(source):
    """The string literals of a C++ source text, in order, each with whether it joins the one before."""
    found = []  # (Literal, only blanks and comments between it and the literal before)
    i = 0
    line = 1
    joins = False  # only blanks and comments since the last literal
    n = len(source)
    while i < n:
        c = source[i]
        if c == "\n":
            line += 1
            i += 1
            continue
        if c in " \t\r\f\v":
            i += 1
            continue
        if source.startswith("//", i):
            end = source.find("\n", i)
            i = n if end < 0 else end
            continue
        if source.startswith("/*", i):
            end = source.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += source.count("\n", i, end)
            i = end
            continue
        prefix = ""
        start = i
        m = IDENTIFIER.match(source, i)
        if m:
            word = m.group(0)
            after = source[m.end()] if m.end() < n else ""
            raw = word.endswith("R") and word[:-1] in STRING_PREFIXES and after == '"'
            if not raw and not (word in STRING_PREFIXES and after in "\"'" and after):
                joins = False
                i = m.end()
                continue
            prefix = word[:-1] if raw else word
            i = m.end()
            c = after
            if raw:
                close = source.find("(", i + 1)
                delimiter = source[i + 1:close]
                end = source.find(")" + delimiter + '"', close)
                end = n if end < 0 else end
                text = source[close + 1:end]
                found.append((Literal(prefix, line, units_of(text, prefix)), joins))
                line += source.count("\n", start, end)
                i = end + len(delimiter) + 2
                joins = True
                continue
        elif c.isdigit() or (c == "." and source[i + 1:i + 2].isdigit()):
            joins = False
            i = PP_NUMBER.match(source, i).end()
            continue
        if c not in "\"'":
            joins = False
            i += 1
            continue
        # A quoted literal, on one line as the language wants it.
        quote = c
        j = i + 1
        units = []
        fault = None
        while j < n and source[j] != quote and source[j] != "\n":
            if source[j] == "\\":
                got, j, bad = read_escape(source, j + 1, prefix)
                units += got
                fault = fault or bad
            else:
                units += units_of(source[j], prefix)
                j += 1
        i = j + 1 if j < n and source[j] == quote else j
        if quote == '"':
            found.append((Literal(prefix, line, units, fault), joins))
            joins = True
        else:
            joins = False  # a character, not a text
    return found


def first_fault(prefix, units):
    """Where the code units stop spelling valid text for a literal of this prefix: a unit's index, or None."""
    width, codec = {"": (1, "utf-8"), "u8": (1, "utf-8"), "u": (2, "utf-16-le")}.get(prefix, (4, "utf-32-le"))
    if any(u >= 1 << (8 * width) for u in units):
        return next(k for k, u in enumerate(units) if u >= 1 << (8 * width))
    try:
        b"".join(u.to_bytes(width, "little") for u in units).decode(codec)
    except UnicodeDecodeError as e:
        return e.start // width
    return None


def faults(path):
    """Each fault of one source file, as "path:line: what"."""
    data = pathlib.Path(path).read_bytes()
    try:
        source = data.decode("utf-8")
    except UnicodeDecodeError as e:
        line = data.count(b"\n", 0, e.start) + 1
        return [f"{path}:{line}: the file is not UTF-8"]
    out = []
    # Adjacent literals are one text: a character may be split between them.
    texts = []
    for literal, joins in literals(source):
        head = texts[-1] if joins and texts else None
        if head and (head[0] == literal.prefix or "" in (head[0], literal.prefix)):
            head[0] = head[0] or literal.prefix
            head[1].append(literal)
        else:
            texts.append([literal.prefix, [literal]])
    for prefix, parts in texts:
        faulty = next((p for p in parts if p.fault), None)
        if faulty:
            out.append(f"{path}:{faulty.line}: {faulty.fault}")
            continue
        at = first_fault(prefix, [u for p in parts for u in p.units])
        if at is None:
            continue
        # Told at the line of the literal where the text goes wrong.
        for part in parts:
            if at < len(part.units):
                break
            at -= len(part.units)
        kind = "UTF-8" if prefix in {"", "u8"} else "UTF-16" if prefix == "u" else "UTF-32"
        out.append(f"{path}:{part.line}: a text that is not {kind}")
    return out


def sources(arguments):
    for a in arguments:
        p = pathlib.Path(a)
        if p.is_dir():
            yield from sorted(f for f in p.rglob("*") if f.suffix in SOURCE_SUFFIXES and f.is_file())
        else:
            yield p


def main(arguments):
    if not arguments:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    found = []
    count = 0
    for path in sources(arguments):
        count += 1
        found += faults(path)
    for f in found:
        print(f)
    print(f"{count} files read, {len(found)} texts not valid", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
