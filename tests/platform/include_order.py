#!/usr/bin/env python3
"""Checks that every source and header outside tests/ includes only what its folder may know.

The folders form one order, from the public headers down to the managed bridge: a folder includes only itself
and the folders above it, `database` needs only `foundation`, and `view` and `model/core` do not know each
other. A public header belongs to the folder whose interface it declares, so `tervane/view/...` counts as
`view`; only the vocabulary that every header shares stands above all. Examples, benchmarks and fuzzers stand
below everything.

Usage: include_order.py SOURCE_ROOT. Prints each include that runs against the order and fails if there is one.
"""

import os
import pathlib
import re
import sys

# Top first. A folder may include the folders up to and including its own, except those it must not know.
ORDER = [
    "tervane",
    "platform",
    "foundation",
    "geometry/core",
    "geometry/solids",
    "database",
    "view",
    "model/core",
    "model/interface",
    "managed",
    "programs",
]
MUST_NOT_KNOW = {
    "database": {"geometry/core", "geometry/solids"},
    "model/core": {"view"},
    "view": {"model/core"},
}

# Where a path lies, by its leading folders; the longest prefix wins. The public headers of geometry are one
# folder, so those that declare what geometry/solids implements are named.
FOLDER_OF_PREFIX = {
    "include/tervane": "tervane",
    # The export macro, the wide character and the handles of the system, which the platform headers use too.
    "include/tervane/foundation/export.h": "tervane",
    "include/tervane/foundation/system_handles.h": "tervane",
    "include/tervane/foundation/wide_char.h": "tervane",
    "include/tervane/foundation": "foundation",
    "include/tervane/foundation.h": "foundation",
    "include/tervane/geometry": "geometry/core",
    "include/tervane/geometry/solids": "geometry/solids",
    **{
        f"include/tervane/geometry/{name}.h": "geometry/solids"
        for name in ("collision", "connection_point", "dxf", "edge_pictures", "eye", "hatching", "hide", "hiding",
                     "model_array", "node", "representations", "shadows", "snapping", "text", "text_line")
    },
    "include/tervane/geometry.h": "geometry/solids",
    "include/tervane/database": "database",
    "include/tervane/database.h": "database",
    "include/tervane/view": "view",
    "include/tervane/view.h": "view",
    "include/tervane/model": "model/interface",
    "include/tervane/model.h": "model/interface",
    "platform": "platform",
    "foundation": "foundation",
    "geometry/core": "geometry/core",
    "geometry/solids": "geometry/solids",
    "database": "database",
    "view": "view",
    "model/core": "model/core",
    "model/interface": "model/interface",
    "managed": "managed",
    "examples": "programs",
    "bench": "programs",
    "fuzz": "programs",
}

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
SKIPPED_FOLDERS = {"tests", "build", ".git"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_of(relative_path):
    """The folder of ORDER that a path below the source root belongs to, or None."""
    parts = relative_path.split("/")
    for length in range(len(parts), 0, -1):
        folder = FOLDER_OF_PREFIX.get("/".join(parts[:length]))
        if folder:
            return folder
    return None


def may_include(folder, included):
    if included in MUST_NOT_KNOW.get(folder, ()):
        return False
    return ORDER.index(included) <= ORDER.index(folder)


def resolve(root, including_file, quote, name):
    """The path below root that an include names, or None for a header from outside the project."""
    candidates = [root / "include" / name, root / name]
    if quote == '"':
        candidates.insert(0, including_file.parent / name)
    for candidate in candidates:
        if candidate.is_file():
            return candidate.resolve().relative_to(root).as_posix()
    return None


def sources(root):
    # The skipped folders are left out before they are entered: tests running at the same time make and remove
    # folders in the build tree while this walks.
    found = []
    for folder, subfolders, files in os.walk(root):
        if pathlib.Path(folder) == root:
            subfolders[:] = [name for name in subfolders if name not in SKIPPED_FOLDERS]
        found.extend(pathlib.Path(folder) / name for name in files)
    for path in sorted(found):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        yield path, path.relative_to(root).as_posix()


def faults(root):
    read = 0
    for path, relative in sources(root):
        folder = folder_of(relative)
        if folder is None:
            continue
        read += 1
        lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = resolve(root, path, match.group(1), match.group(2))
            included = folder_of(target) if target else None
            if included and not may_include(folder, included):
                yield f"{relative}:{number}: {folder} includes {match.group(2)} of {included}"
    if read == 0:
        yield f"{root}: no sources in the folders of the order"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = pathlib.Path(sys.argv[1]).resolve()
    found = list(faults(root))
    for fault in found:
        print(fault)
    if found:
        print(f"{len(found)} includes run against the order of folders", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
