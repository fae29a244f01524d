#!/usr/bin/env python3
"""Assembles a resource module from resource fragments.

  assemble_resources.py <output> <fragment>...

The fragments are resource texts (STRING, DIALOG, MENU, ICON, CURSOR, BITMAP, BINARY) as the
platform's resource loader reads them; the output is all of them one after
the other. A resource defined in two places (the same kind and number, or
for BINARY the same type and name) fails the assembly with both places
named, so the fault shows in the build and not when the module loads.
Files that an ICON or BINARY line takes ("file <name>", beside its
fragment) are copied beside the output; two different files under one name
fail too.
"""
import os
import shlex
import shutil
import sys


def tokens_of(line):
    try:
        return shlex.split(line, posix=True)
    except ValueError:
        return line.split()


def key_part(token):
    try:
        return str(int(token, 0))
    except ValueError:
        return token.upper()


def definitions(path):
    """(key, line number, file taken) of every resource the fragment defines."""
    found = []
    depth = 0         # inside DIALOG / MENU (POPUP nests)
    hex_block = False  # inside the hex lines of a BINARY
    with open(path, encoding="utf-8-sig") as f:
        for number, raw in enumerate(f, 1):
            line = raw.strip()
            if hex_block:
                if line == "end":
                    hex_block = False
                continue
            if not line or line.startswith("#"):
                continue
            words = tokens_of(line)
            word = words[0]
            if depth:
                if word == "end" and len(words) == 1:
                    depth -= 1
                elif word == "POPUP":
                    depth += 1
                continue
            taken = None
            if word in ("STRING", "DIALOG", "MENU", "ICON", "CURSOR", "BITMAP") and len(words) >= 2:
                key = (word, key_part(words[1]))
                if word in ("DIALOG", "MENU"):
                    depth = 1
                if word == "BITMAP" and len(words) == 3 and words[2] == "hex":
                    hex_block = True
                if word == "ICON" and len(words) == 4 and words[2] == "file":
                    taken = words[3]
            elif word == "BINARY" and len(words) >= 4:
                key = (word, key_part(words[1]), key_part(words[2]))
                if words[3] == "hex" and len(words) == 4:
                    hex_block = True
                elif words[3] == "file" and len(words) == 5:
                    taken = words[4]
            else:
                raise SystemExit(f"{path}:{number}: not a resource line: {line}")
            found.append((key, number, taken))
    return found


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip())
        return 2
    output, fragments = sys.argv[1], sys.argv[2:]
    out_dir = os.path.dirname(os.path.abspath(output))
    seen = {}
    copies = {}
    faults = []
    for fragment in fragments:
        for key, number, taken in definitions(fragment):
            where = f"{fragment}:{number}"
            if key in seen:
                faults.append(f"{where}: {' '.join(key)} is already defined at {seen[key]}")
            else:
                seen[key] = where
            if taken:
                source = os.path.join(os.path.dirname(fragment), taken)
                if taken in copies and not same_file_content(copies[taken], source):
                    faults.append(f"{where}: another file named {taken} is taken at {copies[taken]}")
                copies.setdefault(taken, source)
    if faults:
        for fault in faults:
            print(fault, file=sys.stderr)
        print(f"{output}: {len(faults)} resource(s) defined twice", file=sys.stderr)
        return 1
    parts = ["# Assembled by the build from the resource fragments of the features;\n"
             "# edit the fragments, not this file.\n"]
    for fragment in fragments:
        with open(fragment, encoding="utf-8-sig") as f:
            text = f.read()
        parts.append(f"\n# ---- {os.path.basename(os.path.dirname(fragment))}/"
                     f"{os.path.basename(fragment)}\n")
        parts.append(text if text.endswith("\n") else text + "\n")
    for name, source in copies.items():
        target = os.path.join(out_dir, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(source, target)
    tmp = output + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write("".join(parts))
    os.replace(tmp, output)
    return 0


def same_file_content(a, b):
    try:
        with open(a, "rb") as fa, open(b, "rb") as fb:
            return fa.read() == fb.read()
    except OSError:
        return False


if __name__ == "__main__":
    sys.exit(main())
