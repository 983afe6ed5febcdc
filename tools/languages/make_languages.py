#!/usr/bin/env python3
"""Writes Languages/lang<Name>.txt (UTF-16LE with byte-order mark, CR LF lines) from the
readable UTF-8 sources beside this script.

Every source must hold exactly the keys of english.txt, each once, with a non-empty text, so a
missing translation is caught here rather than shown in English at run time.

Usage: make_languages.py [--check]   (--check: fail when a generated file is out of date)
"""
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
OUT = HERE.parent.parent / "Languages"
SOURCES = {"english.txt": "langEnglish.txt", "german.txt": "langGerman.txt",
           "russian.txt": "langRussian.txt"}


def read_source(path):
    entries = []
    seen = set()
    for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        if not line or line.startswith("#"):
            continue
        if "\r" in line or "=" not in line:
            sys.exit(f"{path.name}:{number}: expected key=text")
        key, text = line.split("=", 1)
        if not key or not text:
            sys.exit(f"{path.name}:{number}: empty key or text")
        if key in seen:
            sys.exit(f"{path.name}:{number}: {key} given twice")
        seen.add(key)
        entries.append((key, text))
    return entries


def encode(entries):
    body = "".join(f"{key}={text}\r\n" for key, text in entries)
    return b"\xff\xfe" + body.encode("utf-16-le")


def main():
    check = "--check" in sys.argv[1:]
    english = [key for key, _ in read_source(HERE / "english.txt")]
    stale = []
    for source, target in SOURCES.items():
        entries = read_source(HERE / source)
        keys = [key for key, _ in entries]
        missing = [k for k in english if k not in keys]
        extra = [k for k in keys if k not in english]
        if missing or extra:
            sys.exit(f"{source}: missing {missing}, unknown {extra}")
        data = encode(entries)
        path = OUT / target
        if check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(target)
        else:
            OUT.mkdir(exist_ok=True)
            path.write_bytes(data)
    if stale:
        sys.exit("out of date: " + ", ".join(stale) + " (run tools/languages/make_languages.py)")


if __name__ == "__main__":
    main()
