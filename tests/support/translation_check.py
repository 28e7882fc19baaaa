#!/usr/bin/env python3
"""Fails when a translation misses a text of the sources or would damage one.

Usage: translation_check.py LUPDATE ROOT

Each translation file under ROOT/translations is brought up to date with the
sources in a scratch copy (the checked-in file stays as it is), then every
text must have a finished translation that keeps the source's placeholders
(%1, %2, ...: a lost one drops a file name from a message) and, where the
source has a keyboard accelerator (&X), one of its own.
"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%L?\d")
ACCELERATOR = re.compile(r"&(?!&)(?=\S)")


def accelerators(text):
    return len(ACCELERATOR.findall(text.replace("&&", "")))


def problems(ts_file):
    found = []
    for context in ET.parse(ts_file).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            kind = translation.get("type")
            if kind in ("vanished", "obsolete"):
                continue
            text = translation.text or ""
            where = f"{name}: {source!r}"
            if kind == "unfinished" or not text:
                found.append(f"not translated: {where}")
            elif sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(text)):
                found.append(f"placeholders differ: {where} -> {text!r}")
            elif accelerators(source) and not accelerators(text):
                found.append(f"accelerator lost: {where} -> {text!r}")
    return found


def main():
    lupdate, root = sys.argv[1], pathlib.Path(sys.argv[2])
    failures = []
    ts_files = sorted((root / "translations").glob("*.ts"))
    if not ts_files:
        failures.append("no translation files in translations/")
    with tempfile.TemporaryDirectory() as scratch:
        for ts_file in ts_files:
            copy = pathlib.Path(scratch) / ts_file.name
            shutil.copy(ts_file, copy)
            subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none",
                            str(root / "src"), "-ts", str(copy)], check=True)
            failures += [f"{ts_file.name}: {problem}" for problem in problems(copy)]
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
