#!/usr/bin/env python3
"""Compares the fields of a JSON dump with the expected ones and names each that differs.

Usage: expect_fields.py DUMP PATH EXPECTED
DUMP is a file whose last line is a JSON object (the game's `dump`), PATH a dotted path into it
("pieces", "cubes.human", "" for the whole dump), EXPECTED a JSON value. Objects compare by the
expected keys only, so a field added to the dump later breaks no check; lists compare entry by
entry and by length; numbers compare as numbers. Exits 1, with one line per difference."""
import json
import sys


def differences(path, wanted, got):
    if isinstance(wanted, dict):
        if not isinstance(got, dict):
            yield f"{path or 'the dump'}: wanted an object, got {json.dumps(got)}"
            return
        for key, value in wanted.items():
            where = f"{path}.{key}" if path else key
            if key not in got:
                yield f"{where}: missing (wanted {json.dumps(value)})"
            else:
                yield from differences(where, value, got[key])
    elif isinstance(wanted, list):
        if not isinstance(got, list):
            yield f"{path}: wanted a list, got {json.dumps(got)}"
            return
        if len(wanted) != len(got):
            yield f"{path}: wanted {len(wanted)} entries, got {len(got)}"
        for i, (w, g) in enumerate(zip(wanted, got)):
            yield from differences(f"{path}[{i}]", w, g)
    elif isinstance(wanted, (int, float)) and not isinstance(wanted, bool):
        if isinstance(got, bool) or not isinstance(got, (int, float)) or float(got) != float(wanted):
            yield f"{path}: wanted {json.dumps(wanted)}, got {json.dumps(got)}"
    elif wanted != got:
        yield f"{path}: wanted {json.dumps(wanted)}, got {json.dumps(got)}"


def main():
    dump_file, path, expected = sys.argv[1:4]
    lines = [line for line in open(dump_file, encoding="utf-8") if line.startswith("{")]
    if not lines:
        print(f"{dump_file}: no dump line")
        return 1
    node = json.loads(lines[-1])
    for part in filter(None, path.split(".")):
        node = node[int(part)] if isinstance(node, list) else node.get(part)
    found = list(differences(path, json.loads(expected), node))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
