#!/usr/bin/env python3
"""Checks that a translation catalogue is up to date with the sources and complete: lupdate run
on a copy finds no text without its translation. Lists those texts otherwise.

Usage: check-catalogue.py LUPDATE CATALOGUE.ts FOLDER...
Bring new texts in with `cmake --build <build folder> --target update_translations`.
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def main(lupdate, catalogue, folders):
    with tempfile.TemporaryDirectory() as folder:
        copy = pathlib.Path(folder) / pathlib.Path(catalogue).name
        shutil.copyfile(catalogue, copy)
        run = subprocess.run([lupdate, '-silent', '-locations', 'none', '-no-obsolete', *folders, '-ts', str(copy)],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout + run.stderr, file=sys.stderr)
            return 1
        missing = []
        for context in ET.parse(copy).getroot().iter('context'):
            name = context.findtext('name')
            for message in context.iter('message'):
                translation = message.find('translation')
                if translation is None or translation.get('type') == 'unfinished' or not (translation.text or '').strip():
                    missing.append(f'{name}: {message.findtext("source")!r}')
    for line in missing:
        print(line)
    if missing:
        print(f'{len(missing)} text(s) without a translation in {catalogue}: run the update_translations target and '
              'translate them.', file=sys.stderr)
    return 1 if missing else 0


if __name__ == '__main__':
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3:]))
