#!/usr/bin/python3
"""Draws the default skin of Nimbrelle into a folder (default: the repository's Skin/).

Every image is computed from fixed seeds, so two runs give identical files.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import app_icon  # noqa: E402
import chrome  # noqa: E402
import frame  # noqa: E402
import icons  # noqa: E402
import panoramas  # noqa: E402
import pictograms  # noqa: E402
import sky  # noqa: E402


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", default=os.path.normpath(os.path.join(HERE, "..", "..", "Skin")))
    ap.add_argument("--only", default="", help="comma-separated groups: icons")
    ap.add_argument("--desktop-icons", default=os.path.normpath(os.path.join(HERE, "..", "..", "packaging", "icons")),
                    help="where the desktop group writes the hicolor icon theme's files")
    ap.add_argument("--panoramas", default="", help="comma-separated panorama numbers to draw (default: all)")
    args = ap.parse_args()
    groups = set(filter(None, args.only.split(","))) or None

    def out(rel, img, **save):
        path = os.path.join(args.out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if path.endswith(".png"):
            img.save(path, optimize=True)
        else:
            img.save(path, **save)
        print("wrote", rel)

    if groups is None or "icons" in groups:
        icons.make_all(out)
    if groups is None or "chrome" in groups:
        chrome.make_all(out)
    if groups is None or "frame" in groups:
        frame.make_all(out)
    if groups is None or "pictograms" in groups:
        pictograms.make_all(out)
        out("icon_program.png", app_icon.program_icon())
    if groups is None or "desktop" in groups:
        app_icon.make_desktop_icons(args.desktop_icons)
    if groups is None or "panoramas" in groups:
        panoramas.make_all(out, {int(i) for i in args.panoramas.split(",") if i} or None)
    if groups is None or "sky" in groups:
        sky.make_all(out)


if __name__ == "__main__":
    main()
