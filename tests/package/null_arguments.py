#!/usr/bin/env python3
"""Writes a program that calls every exported flat function once for each of its pointer parameters, with
that pointer null and the other arguments live or harmless, and checks that the call is refused.

null_arguments.py --source DIR --output FILE [--target linux|windows] [--compiler CXX] [--clang CLANG]

The functions are the plain ones of the public headers with the prefixes gm_, zd_, zm_, zb and ddz_, as
clang reads them (the same reading as check_exports.py). The other arguments come from live_arguments.h:
a live handle of the right module, a zeroed block for any other pointer, 2 for an integer, 1 for a floating
point number. A refusal is what the function's module gives for a bad argument:

    geometry, view and model   -1 where they return an int
    database                   a negative failure code where it returns a status
    any module                 null where it returns a pointer, false where it returns a bool

Functions of other results (nothing, a double, an unsigned number) only have to survive the call. Where a
header says that a parameter may be null, the call only has to survive too, and keeps its documented result;
OPTIONAL lists those parameters, each with the header's reason.
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_exports  # noqa: E402

SOURCE = "."
PREFIXES = re.compile(r"^(gm_|zd_|zm_|zb|ddz_)")
DATABASE = re.compile(r"^(zb|ddz_)")

# Parameters whose null a header documents as allowed: (header, function, parameter, outputs, reason), the
# first three as patterns; with `outputs` every output of the functions matched is allowed too. An output is a
# pointer to something that is not const.
OPTIONAL = [
    (r"^database/", r"", r"", True, "the database's outputs may be null"),
    (r"^model/model_functions", r"", r"", True, "the model's outputs may be null"),
    (r"^geometry/point_lists", r"", r"^(points|a|b)$", True, "a null list is empty; null outputs are skipped"),
    (r"^geometry/coordinate_systems", r"^gm_cs_init$", r"^[xyz]$", False, "an axis may be derived"),
    (r"^geometry/coordinate_systems", r"^gm_eyeinfo_init$", r"^up$", False, "null takes the default up"),
    (r"^geometry/coordinate_systems", r"^gm_cs_get_", r"", True, "null outputs are skipped"),
    (r"^geometry/tessellation", r"^gm_poly_arc_3p$", r"^(centre|mid)$", False, "an arc needs one of them"),
    (r"^geometry/tessellation", r"^gm_poly_circle$", r"^startDir$", False, "null means the default direction"),
    (r"^geometry/intersections", r"^gm_lineseg_intersection_xy_ex$", r"^(out|whereOnA|whereOnB)$", False,
     "the places may be null, and the point when only testing"),
    (r"^geometry/intersections", r"^gm_arc_circlecenter$", r"^(centre|normal)$", False, "either output"),
    (r"^geometry/intersections", r"^gm_arc_center_and_normal$", r"^(centre|mid|outCentre|outNormal)$", False,
     "an arc needs one of centre and mid; the outputs may be null"),
]

# Parameters that are not tested, as (function, parameter): the reason.
UNTESTED = {
    ("gm_edgepic_hide_get_result", "edges"): "may be null, and the call frees the live run it is given",
}

# Parameters that are not tested, each with its reason.
UNTESTED_TYPES = {
    "HWND": "a window handle goes to the system, which refuses a null one",
    "HDC": "a device context goes to the system, which refuses a null one",
    "HINSTANCE": "null names the program itself",
    "HMENU": "null means no menu",
    "HCURSOR": "a cursor handle goes to the system",
}
CALLBACK = re.compile(r"(_fnc|_callback|Callback|\(\*\)\()")


def flat_functions(source, target, compiler, work):
    headers = check_exports.public_headers(source)
    tree = check_exports.syntax_tree(source, headers, target, compiler, work)
    found = check_exports.declarations(tree, os.path.join(source, "include", "tervane"))
    functions, seen = [], set()
    for declaration in found:
        if declaration.kind != "FunctionDecl" or declaration.owner or declaration.scopes:
            continue
        if not PREFIXES.match(declaration.name) or declaration.name in seen:
            continue
        seen.add(declaration.name)
        functions.append(declaration)
    return headers, sorted(functions, key=lambda d: d.name)


def is_pointer(type_name):
    return type_name.rstrip().endswith("*") or "(*)" in type_name or type_name in UNTESTED_TYPES


def untested_reason(type_name):
    if type_name in UNTESTED_TYPES:
        return UNTESTED_TYPES[type_name]
    if CALLBACK.search(type_name) and "(*)[" not in type_name:
        return "a null callback means none"
    return None


def header_of(declaration):
    return os.path.relpath(declaration.file, os.path.join(SOURCE, "include", "tervane"))


def is_output(type_name):
    return type_name.rstrip().endswith("*") and not type_name.lstrip().startswith("const ")


def optional_reason(declaration, parameter, type_name):
    for header, function, name, outputs, reason in OPTIONAL:
        if not re.search(header, header_of(declaration)) or not re.search(function, declaration.name):
            continue
        if (name and re.search(name, parameter)) or (outputs and is_output(type_name)):
            return reason
    return None


def expectation(declaration, optional):
    """The name of the check in live_arguments.h for the function's result."""
    result = declaration.type[:check_exports.parameter_start(declaration.type)].strip()
    if result == "void":
        return None
    if optional:
        return "survived"
    if result.endswith("*"):
        return "isNull"
    if result == "bool":
        return "isFalse"
    if result in ("int", "int16_t", "int32_t"):
        return "isFailure" if DATABASE.match(declaration.name) else "isBadArgument"
    return "survived"


def case(declaration, index):
    """The call with parameter `index` null, or None if that parameter is not tested."""
    name, type_name = declaration.parameters[index]
    label = name or f"#{index + 1}"
    if not is_pointer(type_name) or untested_reason(type_name) or (declaration.name, label) in UNTESTED:
        return None
    optional = optional_reason(declaration, label, type_name)
    arguments = [f"static_cast<{t}>(nullptr)" if i == index else f"live.arg<{t}>()"
                 for i, (_, t) in enumerate(declaration.parameters)]
    call = f"{declaration.name}({', '.join(arguments)})"
    check = expectation(declaration, optional)
    body = f"return {check}({call});" if check else f"{call}; return std::string();"
    comment = f"  // {optional}\n" if optional else ""
    return f'{comment}  {{"{declaration.name}", "{label}", [](Live& live) {{ (void)live; {body} }}}},\n'


def program(headers, functions):
    lines = ["// Generated from the public headers by tests/package/null_arguments.py.\n\n"]
    lines += [f"#include <{header}>\n" for header in headers]
    lines.append('#include "tests/package/null_arguments/live_arguments.h"\n\n')
    lines.append("namespace tervane::test {\n\nconst std::vector<NullCase>& nullCases() {\n")
    lines.append("  static const std::vector<NullCase> cases = {\n")
    count = 0
    for declaration in functions:
        for index in range(len(declaration.parameters)):
            text = case(declaration, index)
            if text:
                lines.append(text)
                count += 1
    lines.append("  };\n  return cases;\n}\n\n}  // namespace tervane::test\n")
    return "".join(lines), count


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--target", choices=["linux", "windows"], default="linux")
    parser.add_argument("--compiler", default="g++")
    parser.add_argument("--clang", default=check_exports.CLANG)
    arguments = parser.parse_args()
    check_exports.CLANG = arguments.clang
    global SOURCE
    source = SOURCE = os.path.abspath(arguments.source)
    work = os.path.dirname(os.path.abspath(arguments.output))
    os.makedirs(work, exist_ok=True)
    headers, functions = flat_functions(source, arguments.target, arguments.compiler, work)
    text, count = program(headers, functions)
    if count == 0:
        check_exports.fail("No flat function takes a pointer")
    with open(arguments.output, "w") as out:
        out.write(text)


if __name__ == "__main__":
    main()
