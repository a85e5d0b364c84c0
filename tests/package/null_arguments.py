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

# Parameters whose null a header documents as allowed: (header, function, parameter, which, reason), the
# first three as patterns. `which` is "named" for the parameters matched by name, or "outputs" or "inputs" for
# every such pointer of the functions matched: an output points to something that is not const and no handle.
OPTIONAL = [
    (r"^database/", r"", r"", "outputs", "the database's outputs may be null"),
    (r"^database/", r"", r"", "inputs", "the database reads a null text, path, id or value as an empty one"),
    (r"^database/dictionary_functions", r"^ddz_(attIDtosymbol|classIDtosymbol)$", r"^ddz$", "named",
     "a bad dictionary gives the text \"?\""),
    (r"^database/flat_records", r"^zbreleaserec$", r"^rec$", "named", "releasing nothing succeeds"),
    (r"^database/flat_records", r"^zbresetrec$", r"^file$", "named", "the file is not used"),
    (r"^model/model_functions", r"", r"", "outputs", "the model's outputs may be null"),
    (r"^model/model_functions", r"^zm_(tagtext_update|set_param_valuesz)$", r"^text$", "named",
     "a null text is an empty one"),
    (r"^view/objects", r"^zd_move_pic_to_origo_ex$", r"^moved$", "named", "the vector is optional"),
    (r"^view/snapping", r"^zd_osnap_in_(area|searchdist)$", r"^out(Points|Ids)$", "named",
     "either list may be null"),
    (r"^view/objects", r"", r"^(origin|xdir|zdir)$", "named", "null stands for the world's"),
    (r"^view/objects", r"^zd_obj_find", r"^(hit|point)$", "named", "the hit is optional; no point is the cursor"),
    (r"^view/point_input", r"", r"^prompt$", "named", "a prompt may be null"),
    (r"^view/point_input", r"^zd_point_ask_(centered_)?rect$", r"^(xAxis|yAxis)$", "named",
     "without both axes the world's are taken"),
    (r"^view/navigation", r"^zd_rotate", r"^centre$", "named", "null is the middle of the objects"),
    (r"^view/selection", r"^zd_selset_\w+_p$", r"^(base|centre)$", "named", "null is the middle of the selection"),
    (r"^view/snapping", r"^zd_osnap_set_tip$", r"^text[12]$", "named", "either line may be null"),
    (r"^view/settings", r"^zd_ucs_scale_set$", r"^unit$", "named", "the unit may be null"),
    (r"^geometry/point_lists", r"", r"^(points|a|b)$", "outputs", "a null list is empty; null outputs are skipped"),
    (r"^geometry/coordinate_systems", r"^gm_cs_init$", r"^[xyz]$", "named", "an axis may be derived"),
    (r"^geometry/coordinate_systems", r"^gm_eyeinfo_init$", r"^up$", "named", "null takes the default up"),
    (r"^geometry/coordinate_systems", r"^gm_cs_get_", r"", "outputs", "null outputs are skipped"),
    (r"^geometry/tessellation", r"^gm_poly_arc_3p$", r"^(centre|mid)$", "named", "an arc needs one of them"),
    (r"^geometry/tessellation", r"^gm_poly_circle$", r"^startDir$", "named", "null means the default direction"),
    (r"^geometry/intersections", r"^gm_lineseg_intersection_xy_ex$", r"^(out|whereOnA|whereOnB)$", "named",
     "the places may be null, and the point when only testing"),
    (r"^geometry/intersections", r"^gm_point_on_lineseg_dir_xy$", r"^b$", "named", "`b` is not read"),
    (r"^geometry/intersections", r"^gm_arc_circlecenter$", r"^(centre|normal)$", "named", "either output"),
    (r"^geometry/intersections", r"^gm_arc_center_and_normal$", r"^(centre|mid|outCentre|outNormal)$", "named",
     "an arc needs one of centre and mid; the outputs may be null"),
    (r"^geometry/solids/", r"_edgepic$", r"^(edges|shadow)$", "named", "either output of a solid may be null"),
    (r"^geometry/solids/ball_segment", r"", r"^normal$", "named", "the rings may start anywhere"),
    (r"^geometry/solids/polygon_faces", r"^gm_pface_edgeon_edges$", r"^(normal|edges)$", "named",
     "`normal` is not used and `edges` may be null"),
    (r"^geometry/solids/skin_objects", r"^gm_skin_section_point_count$", r"^(skin|arcs)$", "named",
     "`skin` is not used, and `arcs` may be null"),
    (r"^geometry/curve_converters", r"", r"^out$", "named", "without `out` the index moves on"),
    (r"^geometry/hatching", r"", r"^dir$", "named", "null takes each face's default direction"),
    (r"^geometry/hiding", r"^gm_edgepic_hide_init$", r"^options$", "named", "null options are the defaults"),
    (r"^geometry/hiding", r"^gm_edgepic_hide_cmp$", r"^shadow$", "named", "a null shadow hides nothing"),
    (r"^geometry/snapping", r"", r"^(outDir|viewDir)$", "named", "the direction outputs and view are optional"),
    (r"^geometry/module", r"^gm_(free_mem|realloc_mem|poly_realloc)$", r"^(block|points)$", "named",
     "null is no block"),
    (r"^geometry/triangulation", r"^gm_polymodel_remove_faces_in_border_xy$", r"^border$", "named",
     "a null border is an empty one"),
    (r"^geometry/model_store", r"^gm_model_set_model_data$", r"^bytes$", "named", "no bytes, no nodes"),
    (r"^geometry/shadows", r"", r"^(hitIndex|vertexIndex|normal|p3|p4)$", "named", "documented as optional"),
    (r"^geometry/attribute_writers", r"^gm_selfhide_mode$", r"^vector$", "named", "null means straight down"),
    (r"^geometry/attribute_writers", r"^gm_connection_point_get$", r"", "outputs", "any output may be null"),
    (r"^geometry/text_nodes", r"^gm_(w?textline\w*)$", r"^(normal|font)$", "named",
     "null means (0, 0, 1), and no font name"),
    (r"^geometry/polygon_overlap", r"^gm_triangles_overlap_xy$", r"^(out|area)$", "named", "either may be null"),
    (r"^geometry/polygon_overlap", r"^gm_poly_point_border_edges_xy$", r"^(first|second)$", "named",
     "the edges are optional outputs"),
]

# Functions whose header gives 0 rather than -1 for a null argument, as a count or a yes-or-no answer does.
ZERO_FOR_NULL = {
    r"^(?!zm_set_|zm_material_count).*_count$": "a count of nothing",
    r"^gm_pface_count_missing_normals$": "a count of nothing",
    r"^ddz_(attitemsize|attsymboltoID|datatypesize|getcharset)$": "a bad dictionary gives 0",
    r"^zd_selset_get_(n|ids)$": "a count, 0 for a bad handle",
    r"^zm_get_suppported_detail_modes$": "no modes for a bad handle",
    r"^(zbexistrec|zbismember|zbequalrecs|zbfileisopen|zbgetupdatevernmb|zbgetuserversID|zbgetIDtype)$":
        "no, or nothing, for a bad handle",
    r"^gm_(snap_ahead|text_is_upside_down|snap_quadrant_dirs|poly_union_xy|nodepoly_\w+|poly_point_border_"
    r"edges_xy)$": "no, or no points",
}

# Functions whose result, where a null is allowed, is a new object for the caller to release: the harness
# takes it over. Others return what stays the library's or the caller's, such as the buffer they were given.
OWNED_RESULTS = re.compile(r"^(ddz_createdatabase|ddz_opendatabasew?|ddz_initfilew?|zbopendatabasew?|zbcreaterec|"
                           r"zbcreatestreambuf|zb_realloc_mem|gm_realloc_mem|gm_poly_realloc|gm_edgepic_hide_init|"
                           r"zm_readw?|zm_read_streambuf|zd_create_\w+)$")

# Parameters that are not tested, as (function, parameter): the reason.
UNTESTED = {
    ("gm_edgepic_hide_get_result", "edges"): "may be null, and the call frees the live run it is given",
}

# Types of parameters that are not tested, each with its reason.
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


HANDLES = re.compile(r"\b(gm_model|gm_edgepic_hide_state|zd_handle_type|zmodel_datatype|zbase_\w+_handletype)\b")


def is_output(type_name):
    return (type_name.rstrip().endswith("*") and not type_name.lstrip().startswith("const ")
            and not HANDLES.search(type_name))


def is_input(type_name):
    return type_name.lstrip().startswith("const ") and not HANDLES.search(type_name)


def optional_reason(declaration, parameter, type_name):
    for header, function, name, which, reason in OPTIONAL:
        if not re.search(header, header_of(declaration)) or not re.search(function, declaration.name):
            continue
        if ((which == "named" and re.search(name, parameter)) or (which == "outputs" and is_output(type_name))
                or (which == "outputs" and name and re.search(name, parameter))
                or (which == "inputs" and (is_input(type_name) or type_name.strip() == "void *"))):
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
        if any(re.search(pattern, declaration.name) for pattern in ZERO_FOR_NULL):
            return "isZero"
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
    if check == "survived" and OWNED_RESULTS.match(declaration.name):
        call = f"live.owned({call})"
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
