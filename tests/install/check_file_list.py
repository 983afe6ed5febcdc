#!/usr/bin/env python3
"""Checks the files of an installed Nimbrelle: every file it needs is there and nothing else.

  check_file_list.py --root STAGE --runtime BUILD/bin --source SRC   a staging install (DESTDIR)
  check_file_list.py --deb FILE.deb --runtime BUILD/bin --source SRC  a Debian package

The prefix is /usr. The plug-ins expected are the wp*.so of the build's run-time folder; the
skin and language files those of the source tree. Prints each problem and exits 1 when there
is one.
"""

import argparse
import io
import os
import re
import subprocess
import sys
import tarfile

APP_ID = "com.quorvane.Nimbrelle"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
PLUGIN_FOLDER = re.compile(r"^usr/lib/(?:[^/]+/)?nimbrelle/")


def source_files(folder, prefix):
    found = set()
    for dirpath, _, files in os.walk(folder):
        for name in files:
            rel = os.path.relpath(os.path.join(dirpath, name), folder)
            found.add(prefix + rel)
    return found


def expected_files(plugin_folder, runtime, source):
    files = {"usr/bin/nimbrelle", "usr/bin/nimbrelle-reg", plugin_folder + "Peltaro",
             "usr/share/applications/%s.desktop" % APP_ID,
             "usr/share/metainfo/%s.metainfo.xml" % APP_ID,
             "usr/share/icons/hicolor/scalable/apps/%s.svg" % APP_ID,
             "usr/share/doc/nimbrelle/copyright", "usr/share/doc/nimbrelle/changelog.gz"}
    files |= {"usr/share/icons/hicolor/%dx%d/apps/%s.png" % (s, s, APP_ID) for s in ICON_SIZES}
    files |= {"usr/share/man/man1/%s.1.gz" % p for p in ("nimbrelle", "nimbrelle-reg", "Peltaro")}
    files |= {plugin_folder + n for n in os.listdir(runtime) if n.startswith("wp") and n.endswith(".so")}
    for data in ("Skin", "Languages"):
        files |= source_files(os.path.join(source, data), "usr/share/nimbrelle/%s/" % data)
    return files


def stage_entries(root):
    """(path, mode, owner) of every file under a staging folder."""
    entries = []
    for dirpath, _, files in os.walk(root):
        for name in files:
            path = os.path.join(dirpath, name)
            st = os.lstat(path)
            entries.append((os.path.relpath(path, root), st.st_mode, None))
    return entries


def deb_entries(deb):
    data = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], check=True, capture_output=True).stdout
    entries = []
    with tarfile.open(fileobj=io.BytesIO(data)) as tar:
        for member in tar.getmembers():
            if member.isdir():
                continue
            owner = (member.uname or str(member.uid), member.gname or str(member.gid))
            entries.append((os.path.normpath(member.name), member.mode, owner))
    return entries


def run_paths_of(path):
    """The RPATH/RUNPATH entries of an ELF file (none expected: they would point into a build)."""
    out = subprocess.run(["readelf", "-d", path], capture_output=True, text=True).stdout
    return re.findall(r"\((?:RPATH|RUNPATH)\).*\[(.*)\]", out)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    where = ap.add_mutually_exclusive_group(required=True)
    where.add_argument("--root")
    where.add_argument("--deb")
    ap.add_argument("--runtime", required=True)
    ap.add_argument("--source", required=True)
    args = ap.parse_args()

    entries = stage_entries(args.root) if args.root else deb_entries(args.deb)
    paths = {p for p, _, _ in entries}
    problems = []
    updater = [p for p in paths if p.endswith("/Peltaro") and PLUGIN_FOLDER.match(p)]
    if len(updater) != 1:
        problems.append("expected one Peltaro in usr/lib/[<arch>/]nimbrelle/, found %s" % updater)
        plugin_folder = "usr/lib/nimbrelle/"
    else:
        plugin_folder = updater[0][: -len("Peltaro")]
    expected = expected_files(plugin_folder, args.runtime, args.source)
    problems += ["missing: " + p for p in sorted(expected - paths)]
    problems += ["not expected: " + p for p in sorted(paths - expected)]

    for path, mode, owner in entries:
        executable = path.startswith("usr/bin/") or path.endswith("/Peltaro")
        if executable != bool(mode & 0o111):
            problems.append("%s: mode %o" % (path, mode & 0o7777))
        if mode & 0o022:
            problems.append("%s: writable by others (mode %o)" % (path, mode & 0o7777))
        if owner is not None and owner[0] not in ("root", "0"):
            problems.append("%s: owned by %s" % (path, owner[0]))
        if args.root and (executable or path.endswith(".so")):
            for run_path in run_paths_of(os.path.join(args.root, path)):
                problems.append("%s: run path %s" % (path, run_path))

    for problem in problems:
        print(problem)
    print("%d files, %d problems" % (len(paths), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
