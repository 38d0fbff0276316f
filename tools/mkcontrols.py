#!/usr/bin/env python3
"""Write the eight control files Zentorax.C01 to C08 from data/src/controls.tsv.

The table holds every line of the files as readable UTF-8, one column per
screen language; this script checks it and writes each column in its code page
(Windows-874 for Thai, Windows-1252 for the others) with CR LF line ends.

    tools/mkcontrols.py                   write into data/
    tools/mkcontrols.py --out DIR         write into DIR instead
    tools/mkcontrols.py --check           compare data/ with the table; exit 1
                                          and name each file that differs

The checks guard what the program's reader cannot: a record is numbered only by
its place among the records of its tag, so a missing, doubled or empty record
shifts every row after it without any message.
"""

import argparse
import os
import re
import sys

LANGS = ["en", "nl", "de", "fr", "po", "th", "es", "it"]
CODEPAGE = {lang: ("cp874" if lang == "th" else "cp1252") for lang in LANGS}
FONTCHAR = {lang: ("222" if lang == "th" else "0") for lang in LANGS}

# Record tags in the order they stand in the table, with their row counts.
SECTIONS = [("LD", 8), ("WT", 15), ("C", 30), ("M", 145)]
NEUTRAL_CATS = range(27, 31)

BLANK_MARK = "{blank}"

# Placeholders the program replaces; a screen text that lost one would show
# the bare wording without the name it is meant to carry.
PLACEHOLDERS = {125: "<lang>", 126: "<lang>", 128: "\\n", 129: "<ProdName>", 130: "<ProdName>"}

# Rows the program shows; English must hold each of them, since English is the
# fallback of every other language.
SHOWN_ROWS = {1, 2, 9, 10, 11, 22, 28, 56, 62, 65, 68, 73, 74, 93, 114, 118, 119,
              124, 125, 126, 127, 128, 129, 130, 140, 141}

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


class TableError(Exception):
    pass


def expected_keys():
    keys = []
    for tag, count in SECTIONS:
        keys += [f"{tag}{k}" for k in range(1, count + 1)]
    return keys


def read_table(path):
    """Return the list of (line number, key, cells) of the table's data lines."""
    with open(path, encoding="utf-8", newline="") as f:
        text = f.read()
    if "\r" in text:
        raise TableError(f"{path}: holds a CR; save it with LF line ends")
    rows = []
    header_seen = False
    for number, line in enumerate(text.split("\n"), start=1):
        if line == "" or line.startswith("##"):
            continue
        cells = line.split("\t")
        where = f"{path}:{number}"
        if not header_seen:
            if cells != ["key"] + LANGS:
                raise TableError(f"{where}: the heading must be key and " + " ".join(LANGS))
            header_seen = True
            continue
        if len(cells) != 1 + len(LANGS):
            raise TableError(f"{where}: {len(cells)} cells, expected {1 + len(LANGS)}")
        rows.append((where, cells[0], cells[1:]))
    if not header_seen:
        raise TableError(f"{path}: no heading line")
    return rows


def check_text(where, lang, text):
    for ch in text:
        if ord(ch) < 0x20 or ch == "\x7f":
            raise TableError(f"{where} [{lang}]: control character U+{ord(ch):04X}")
    try:
        text.encode(CODEPAGE[lang], errors="strict")
    except UnicodeEncodeError as e:
        raise TableError(f"{where} [{lang}]: {text[e.start:e.end]!r} has no place in {CODEPAGE[lang]}")


def build_lines(rows):
    """Return {lang: [line, ...]} after checking the table."""
    lines = {lang: [] for lang in LANGS}
    record_keys = []
    font_keys = []
    names = {}  # (tag, lang) -> set of names, to catch a name given twice
    expected = expected_keys()
    for where, key, cells in rows:
        if key == "#":
            if all(c == "" for c in cells[1:]):
                cells = [cells[0]] * len(LANGS)
            for lang, text in zip(LANGS, cells):
                if text == "":
                    raise TableError(f"{where} [{lang}]: empty comment cell")
                check_text(where, lang, text)
                lines[lang].append("# " + text)
            continue
        if key in ("FONTCHAR=", "FONTNAME="):
            if record_keys:
                raise TableError(f"{where}: {key} after the first record")
            if key in font_keys:
                raise TableError(f"{where}: {key} given twice")
            font_keys.append(key)
            for lang, text in zip(LANGS, cells):
                check_text(where, lang, text)
                if key == "FONTCHAR=" and text != FONTCHAR[lang]:
                    raise TableError(f"{where} [{lang}]: FONTCHAR= {text!r} does not match "
                                     f"the code page {CODEPAGE[lang]} the file is written in")
                if key == "FONTNAME=" and (text == "" or text.strip() != text):
                    raise TableError(f"{where} [{lang}]: font name {text!r}")
                lines[lang].append(key + text)
            continue
        m = re.fullmatch(r"(LD|WT|C|M)([0-9]+)", key)
        if not m:
            raise TableError(f"{where}: unknown key {key!r}")
        tag, row = m.group(1), int(m.group(2))
        position = len(record_keys)
        if position >= len(expected) or key != expected[position]:
            want = expected[position] if position < len(expected) else "no further record"
            raise TableError(f"{where}: {key} where {want} belongs")
        record_keys.append(key)
        for lang, text in zip(LANGS, cells):
            if text == BLANK_MARK:
                if tag != "M" or lang == "en":
                    raise TableError(f"{where} [{lang}]: {BLANK_MARK} only for screen texts "
                                     "outside English")
                lines[lang].append(f"{key}, ")
                continue
            if text.strip() == "":
                raise TableError(f"{where} [{lang}]: empty text (write {BLANK_MARK} for a "
                                 "deliberate gap)")
            if text != text.strip():
                raise TableError(f"{where} [{lang}]: blank at the start or end of {text!r}")
            check_text(where, lang, text)
            if tag == "C":
                marked = text.startswith("*")
                if marked != (row in NEUTRAL_CATS):
                    raise TableError(f"{where} [{lang}]: category {row} must "
                                     f"{'' if row in NEUTRAL_CATS else 'not '}begin with *")
                if text.lstrip("*").strip() == "" or text.startswith("**"):
                    raise TableError(f"{where} [{lang}]: category name {text!r}")
            if tag in ("LD", "WT", "C"):
                name = text.lstrip("*")
                seen = names.setdefault((tag, lang), set())
                if name.casefold() in seen:
                    raise TableError(f"{where} [{lang}]: {tag} name {name!r} given twice")
                seen.add(name.casefold())
            if tag == "M" and row in PLACEHOLDERS and PLACEHOLDERS[row] not in text:
                raise TableError(f"{where} [{lang}]: screen text {row} lacks {PLACEHOLDERS[row]}")
            lines[lang].append(f"{key},{text}")
    if len(record_keys) != len(expected):
        raise TableError(f"the table ends after {record_keys[-1] if record_keys else 'no record'}; "
                         f"expected {expected[-1]} last")
    if font_keys != ["FONTCHAR=", "FONTNAME="]:
        raise TableError("the table needs FONTCHAR= and then FONTNAME= before the records")
    return lines


def file_bytes(lang, lines):
    return "".join(line + "\r\n" for line in lines).encode(CODEPAGE[lang], errors="strict")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--src", default=os.path.join(ROOT, "data", "src", "controls.tsv"))
    parser.add_argument("--out", default=os.path.join(ROOT, "data"))
    parser.add_argument("--check", action="store_true",
                        help="compare the files in --out with the table instead of writing")
    args = parser.parse_args(argv)
    try:
        lines = build_lines(read_table(args.src))
    except (TableError, OSError) as e:
        print(f"mkcontrols: {e}", file=sys.stderr)
        return 2
    differ = []
    for n, lang in enumerate(LANGS, start=1):
        path = os.path.join(args.out, f"Zentorax.C0{n}")
        data = file_bytes(lang, lines[lang])
        if args.check:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                differ.append(path)
            continue
        with open(path, "wb") as f:
            f.write(data)
    for path in differ:
        print(f"mkcontrols: {path} differs from the table", file=sys.stderr)
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
