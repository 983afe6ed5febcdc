#!/usr/bin/env python3
"""Writes the skin packages of the tests into a folder: a good one and a row of hostile ones.

Usage: make_packages.py OUTDIR
Every package is made here with the standard library's zipfile, byte for byte the same on each
run (fixed dates), so the copies kept as fuzzing seeds can be written again at any time:
    make_packages.py /tmp/nimbrelle-zip-seeds
    cp /tmp/nimbrelle-zip-seeds/*.zip tests/fuzz/corpus/zip_archive/
"Outside" names point at OUTDIR/outside (made absolute), where nothing may ever appear.
"""

import os
import stat
import sys
import warnings
import zipfile

SKIN_INI = (b"; A narrower display and orange labels, so that a screen drawn with this skin\r\n"
            b"; is told apart from the default skin's at a glance.\r\n"
            b"DisplayRect=6:25:200:300;\r\n"
            b"LabelsColor=255:128:0;\r\n"
            b"MoonShading=1;\r\nLensFlare=0;\r\n")
PICTURE = bytes(range(256)) * 8


def entry(name, mode=stat.S_IFREG | 0o644, deflate=True):
    info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
    info.create_system = 3  # Unix: the mode lives in the high half of the external attributes
    info.external_attr = mode << 16
    if stat.S_ISDIR(mode):
        info.external_attr |= 0x10
    info.compress_type = zipfile.ZIP_DEFLATED if deflate else zipfile.ZIP_STORED
    return info


def folder(name):
    return entry(name, stat.S_IFDIR | 0o755), b""


def package(path, items):
    with zipfile.ZipFile(path, "w") as z:
        for info, data in items:
            z.writestr(info, data)
    with open(path, "rb") as f:
        return f.read()


def main():
    warnings.simplefilter("ignore")  # a name given twice is what one of the packages is about
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    outside = os.path.join(os.path.abspath(out), "outside")

    def at(name):
        return os.path.join(out, name)

    good = package(at("good.zip"), [
        (entry("Skin.ini"), SKIN_INI),
        folder("Clouds/"),
        (entry("Clouds/clouds_light.png"), PICTURE),
        (entry("sun.png", stat.S_IFREG | 0o755), PICTURE),  # execute bits must not survive
    ])
    package(at("windows_names.zip"), [
        (entry("Skin.ini"), SKIN_INI),
        (entry("Precipitation\\snowflake_0.png"), PICTURE),
        (entry("Zürich.png"), PICTURE),
    ])
    package(at("dotdot.zip"), [(entry("Skin.ini"), SKIN_INI), (entry("../evil"), b"x")])
    package(at("nested_dotdot.zip"),
            [(entry("Skin.ini"), SKIN_INI), (entry("Clouds/../../evil"), b"x")])
    package(at("absolute.zip"),
            [(entry("Skin.ini"), SKIN_INI), (entry(outside + "/evil"), b"x")])
    package(at("symlink.zip"), [
        (entry("Skin.ini"), SKIN_INI),
        (entry("link", stat.S_IFLNK | 0o777), outside.encode()),
        (entry("link/evil"), b"x"),
    ])
    package(at("device.zip"),
            [(entry("Skin.ini"), SKIN_INI), (entry("tty", stat.S_IFCHR | 0o644), b"")])
    package(at("control_name.zip"), [(entry("Skin.ini"), SKIN_INI), (entry("a\nb.png"), b"x")])
    package(at("twice.zip"), [(entry("Skin.ini"), SKIN_INI), (entry("Skin.ini"), b"again")])
    package(at("file_over_folder.zip"),
            [(entry("Skin.ini"), SKIN_INI), (entry("Clouds"), b"x"), (entry("Clouds/a.png"), b"y")])
    package(at("no_skin_ini.zip"), [(entry("Clouds/clouds_light.png"), PICTURE)])
    package(at("nested_skin_ini.zip"), [(entry("Aqua/Skin.ini"), SKIN_INI)])
    package(at("skin_ini_folder.zip"), [folder("Skin.ini/"), (entry("Skin.ini/a.png"), b"x")])
    # 2 MiB of zeros deflate to a few kB: over the tests' 1 MiB limit per entry.
    package(at("big_entry.zip"), [(entry("Skin.ini"), SKIN_INI), (entry("big.png"), bytes(2 << 20))])
    # Each entry under 1 MiB, together over 2 MiB.
    package(at("big_total.zip"), [(entry("Skin.ini"), SKIN_INI)] +
            [(entry("part%d.png" % i), bytes(900 << 10)) for i in range(3)])
    package(at("many_entries.zip"), [(entry("Skin.ini"), SKIN_INI)] +
            [(entry("e%d" % i), b"") for i in range(40)])
    with open(at("truncated.zip"), "wb") as f:
        f.write(good[: len(good) // 2])
    # The deflated picture's bytes changed: its checksum no longer matches.
    damaged = bytearray(good)
    spot = good.find(b"Clouds/clouds_light.png", 0) + len("Clouds/clouds_light.png") + 4
    damaged[spot] ^= 0xFF
    with open(at("damaged.zip"), "wb") as f:
        f.write(bytes(damaged))
    with open(at("not_a_zip.zip"), "wb") as f:
        f.write(b"<html><body>Not found</body></html>\n")


if __name__ == "__main__":
    main()
