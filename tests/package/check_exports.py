#!/usr/bin/env python3
"""Checks the exported interface of a built library against the public headers.

check_exports.py --source DIR --library FILE --compiler CXX [--flags FLAGS] [--target linux|windows]
                 [--dll FILE] [--clang CLANG] [--nm NM] [--objdump OBJDUMP] [--work DIR]

1. clang reads every header under include/tervane and lists the functions, member functions, operators,
   constructors, destructors and variables that they declare. Deleted and implicit ones, templates, and
   names of internal linkage are left out; the members of the templates' instances that the headers name
   are kept.
2. A generated translation unit refers to each one, by its address cast to its exact type where it has one,
   and is compiled and linked against the library. The link fails on any declaration that the library does
   not define and export; for those that the headers define, on anything that they call and the library
   does not export.
3. Every symbol that the library exports must be declared by a public header, with three exceptions:
   - the bridge's functions, which the managed assembly's `Native` class declares; each of those must be
     exported in turn;
   - on Linux, what the headers of platform/linux declare: the library stands in for the system DLLs there;
   - the tables and type information of classes of these declarations.
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

FUNCTION_KINDS = {"FunctionDecl", "CXXMethodDecl", "CXXConstructorDecl", "CXXDestructorDecl", "CXXConversionDecl"}
SCOPE_KINDS = {"NamespaceDecl", "CXXRecordDecl", "ClassTemplateSpecializationDecl", "LinkageSpecDecl",
               "TranslationUnitDecl"}
MINGW_PREFIX = "x86_64-w64-mingw32"
CLANG = "clang++"


def run(command, **kwargs):
    return subprocess.run(command, check=True, text=True, capture_output=True, **kwargs).stdout


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


# --- Reading the headers ---------------------------------------------------------------------------------------


def public_headers(source):
    include = os.path.join(source, "include")
    headers = []
    for folder, _, files in os.walk(os.path.join(include, "tervane")):
        headers += [os.path.relpath(os.path.join(folder, name), include) for name in files if name.endswith(".h")]
    return sorted(headers)


def mingw_include_folders(compiler):
    """The MinGW compiler's C++ and system headers, so that clang sees what it sees (clang brings its own
    compiler headers in place of GCC's)."""
    listing = subprocess.run([compiler, "-xc++", "-E", "-v", os.devnull], text=True, capture_output=True).stderr
    lines = listing.split("#include <...> search starts here:")[1].split("End of search list.")[0]
    folders = [os.path.normpath(line.strip()) for line in lines.splitlines() if line.strip()]
    return [f for f in folders if "/c++" in f or f.endswith(MINGW_PREFIX + "/include")]


def syntax_tree(source, headers, target, compiler, work):
    umbrella = os.path.join(work, "umbrella.cpp")
    with open(umbrella, "w") as out:
        out.writelines(f"#include <{header}>\n" for header in headers)
    command = [CLANG, "-std=c++20", "-fsyntax-only", "-Xclang", "-ast-dump=json",
               "-I" + os.path.join(source, "include")]
    if target == "windows":
        command += ["--target=" + MINGW_PREFIX, "-nostdinc++"]
        for folder in mingw_include_folders(compiler):
            command += ["-isystem", folder]
    return json.loads(run(command + [umbrella]))


class Declaration:
    def __init__(self, node, scopes, access, file):
        self.kind = node["kind"]
        self.name = node.get("name", "")
        self.mangled = node.get("mangledName", "")
        self.type = node["type"].get("desugaredQualType", node["type"]["qualType"]) if "type" in node else ""
        self.scopes = scopes
        self.access = access
        self.file = file
        self.static = node.get("storageClass") == "static"
        self.virtual = bool(node.get("virtual"))
        # As the header spells them, so that generated code can name each type.
        self.parameters = [(child.get("name", ""), child["type"]["qualType"]) for child in node.get("inner", [])
                           if child.get("kind") == "ParmVarDecl"]
        body = any(child.get("kind") == "CompoundStmt" for child in node.get("inner", []))
        # Defined in the header: the link then proves that all they call is exported.
        self.inline = bool(body or node.get("inline") or node.get("constexpr") or node.get("explicitlyDefaulted"))
        self.excluded = bool(node.get("explicitlyDeleted") or node.get("isImplicit") or node.get("pure")
                             or (self.kind == "VarDecl" and ("init" in node or not self.is_member_or_extern(node)))
                             or (self.static and self.owner is None))

    def is_member_or_extern(self, node):
        return self.scopes and self.scopes[-1][0] == "record" or node.get("storageClass") == "extern"

    @property
    def owner(self):
        """The class that the declaration is a member of, spelt from the global scope, or None."""
        if not self.scopes or self.scopes[-1][0] != "record":
            return None
        return "::".join(name for _, name in self.scopes)

    @property
    def qualified(self):
        name = self.name
        if self.kind == "CXXConversionDecl":
            # clang spells the target type's sugar away in the name, but not in the type.
            name = "operator " + self.type[:parameter_start(self.type)].strip()
        return "::" + "::".join([scope for _, scope in self.scopes] + [name])

    @property
    def where(self):
        return f"{self.qualified} {self.type} ({self.file})"


def class_name(node):
    name = node.get("name", "")
    if node["kind"] == "ClassTemplateSpecializationDecl":
        arguments = [child.get("type", {}).get("qualType", str(child.get("value", "?")))
                     for child in node.get("inner", []) if child.get("kind") == "TemplateArgument"]
        name += "<" + ", ".join(arguments) + ">"
    return name


def declarations(tree, include_folder):
    """Every function and variable declared under `include_folder`, in the order of the syntax tree.

    The tree gives a location's file only where it differs from the last one written, so the walk follows the
    order of the dump and keeps the last file seen."""
    found = []
    state = {"file": ""}

    def note_location(location):
        if not isinstance(location, dict):
            return
        for key in ("spellingLoc", "expansionLoc"):
            note_location(location.get(key))
        if "file" in location:
            state["file"] = location["file"]

    def note_range(node):
        for end in ("begin", "end"):
            note_location(node.get("range", {}).get(end))

    def walk(node, scopes, in_template, access):
        note_location(node.get("loc"))
        file = state["file"]
        note_range(node)
        kind = node.get("kind")
        public = os.path.abspath(file).startswith(include_folder + os.sep) if file else False
        if kind in FUNCTION_KINDS or (kind == "VarDecl" and scopes is not None):
            if public and not in_template and "mangledName" in node:
                found.append(Declaration(node, scopes, access, file))
        inner_scopes, inner_template, inner_access = scopes, in_template, access
        if kind in ("FunctionTemplateDecl", "ClassTemplatePartialSpecializationDecl"):
            inner_template = True
        elif kind == "ClassTemplateDecl":
            # Its first child is the pattern; the instances that follow are real classes.
            children = node.get("inner", [])
            for child in children:
                is_instance = child.get("kind") == "ClassTemplateSpecializationDecl"
                walk(child, scopes, in_template or not is_instance, access)
            return
        elif kind in ("CXXRecordDecl", "ClassTemplateSpecializationDecl"):
            inner_scopes = (scopes or []) + [("record", class_name(node))]
            inner_access = "public" if node.get("tagUsed") in ("struct", "union") else "private"
            if not node.get("name"):
                inner_template = True  # an unnamed class's members cannot be named from outside
        elif kind == "NamespaceDecl":
            inner_scopes = (scopes or []) + [("namespace", node.get("name", ""))]
            if not node.get("name"):
                inner_template = True
        elif kind in FUNCTION_KINDS or kind not in SCOPE_KINDS:
            inner_scopes = None  # locals and parameters
        if kind == "TranslationUnitDecl":
            inner_scopes = []
        for child in node.get("inner", []):
            if child.get("kind") == "AccessSpecDecl":
                note_location(child.get("loc"))
                note_range(child)
                inner_access = child["access"]
                continue
            walk(child, inner_scopes, inner_template, inner_access)

    walk(tree, None, False, "public")
    return found


def interface(found):
    """Groups redeclarations by symbol. Gives the declarations to refer to, those of them that the headers
    define, and every symbol that the headers declare."""
    by_symbol = {}
    for declaration in found:
        by_symbol.setdefault(declaration.mangled, []).append(declaration)
    probed, inline = [], set()
    for symbol, group in by_symbol.items():
        if any(d.excluded for d in group):
            continue
        declaration = group[0]
        declaration.inline = any(d.inline for d in group)
        special = declaration.kind in ("CXXConstructorDecl", "CXXDestructorDecl")
        if declaration.inline and special and declaration.access != "public":
            continue  # only a call emits it, and none can be written outside the class
        probed.append(declaration)
        if declaration.inline:
            inline.add(symbol)
    return sorted(probed, key=lambda d: d.mangled), inline, set(by_symbol)


# --- The translation unit that refers to every declaration -----------------------------------------------------


def reference(index, declaration):
    """Returns (code at global scope, statement in the probe's body, or None)."""
    owner = declaration.owner
    if declaration.kind in ("CXXConstructorDecl", "CXXDestructorDecl") and declaration.access != "public":
        # Nothing in C++ names an inaccessible constructor from outside, but its symbol can be named.
        return (f'extern "C" void special{index}() __asm__("{declaration.mangled}");\n',
                f"keep(&special{index});")
    if declaration.kind == "CXXConstructorDecl":
        return (f"void construct{index}(void* at{forwarded(declaration)}) "
                f"{{ ::new (at) {owner}({arguments(declaration)}); }}\n", None)
    if declaration.kind == "CXXDestructorDecl":
        last = declaration.scopes[-1][1].split("<")[0]
        return f"void destroy{index}({owner}* object) {{ object->{owner}::~{last}(); }}\n", None
    if declaration.kind == "VarDecl":
        if declaration.access == "public":
            return "", f"keep(&{declaration.qualified});"
        return f"template struct KeepAddress<&{declaration.qualified}>;\n", None
    if declaration.virtual:
        # The address of a virtual member is an index into the table, not a reference to the function.
        return (f"void call{index}({owner}* object{forwarded(declaration)}) "
                f"{{ object->{owner}::{declaration.name}({arguments(declaration)}); }}\n", None)
    pointer = pointer_type(declaration.type, None if declaration.static else owner)
    if declaration.access == "public":
        return "", f"keep(static_cast<{pointer}>(&{declaration.qualified}));"
    # An explicit instantiation may name members and types that are not accessible.
    return f"template struct Keep<{pointer}, &{declaration.qualified}>;\n", None


def forwarded(declaration):
    return "".join(f", {p} a{n}" for n, p in enumerate(parameter_list(declaration.type)))


def arguments(declaration):
    count = len(parameter_list(declaration.type))
    return ", ".join(f"static_cast<decltype(a{n})&&>(a{n})" for n in range(count))


def pointer_type(function_type, owner):
    """`R (*)(P) q` or `R (C::*)(P) q` for the function type `R (P) q`."""
    start = parameter_start(function_type)
    return f"{function_type[:start].rstrip()} ({owner + '::' if owner else ''}*){function_type[start:]}"


def split_qualifiers(function_type):
    end = function_type.rstrip()
    while True:
        trimmed = re.sub(r"\s*(const|volatile|&&|&|noexcept(\(\w*\))?|throw\(\))$", "", end)
        if trimmed == end:
            return end
        end = trimmed


def parameter_start(function_type):
    """The position of the `(` that opens the parameter list."""
    end = split_qualifiers(function_type)
    assert end.endswith(")"), function_type
    depth, position = 0, len(end) - 1
    while True:
        depth += {")": 1, "(": -1}.get(end[position], 0)
        if depth == 0:
            return position
        position -= 1


def parameter_list(function_type):
    """The parameter types of a function type as clang prints it, such as `void (int, const char *) const`."""
    end = split_qualifiers(function_type)
    position = parameter_start(function_type)
    parameters, depth, start = [], 0, position + 1
    for index in range(position + 1, len(end)):
        char = end[index]
        if char in "(<[":
            depth += 1
        elif char in ")>]":
            depth -= 1
        if (char == "," and depth == 0) or index == len(end) - 1:
            parameters.append(end[start:index].strip())
            start = index + 1
    return [p for p in parameters if p and p not in ("void", "...")]


def probe_source(headers, probed):
    lines = [f"#include <{header}>\n" for header in headers]
    lines.append("#include <new>\n\n")
    lines.append("template <class T> void keep(T) {}\n")
    lines.append("template <class T, T Address> struct Keep { static T value; };\n")
    lines.append("template <class T, T Address> T Keep<T, Address>::value = Address;\n")
    lines.append("template <auto Address> struct KeepAddress { static const void* value; };\n")
    lines.append("template <auto Address> const void* KeepAddress<Address>::value = Address;\n\n")
    body = []
    for index, declaration in enumerate(probed):
        code, statement = reference(index, declaration)
        lines.append(f"// {declaration.qualified} in {declaration.file}\n" + code)
        if statement:
            body.append("  " + statement + "\n")
    lines.append("\nvoid probe() {\n")
    lines += body
    lines.append("}\n\nint main() { return 0; }\n")
    return "".join(lines)


def link_probe(arguments, headers, probed, work):
    """The declarations that did not link."""
    source = os.path.join(work, "probe.cpp")
    with open(source, "w") as out:
        out.write(probe_source(headers, probed))
    command = [arguments.compiler, "-std=c++20", "-O0", "-w", "-I" + os.path.join(arguments.source, "include")]
    command += arguments.flags.split() + [source, "-o", os.path.join(work, "probe"), arguments.library]
    result = subprocess.run(command, text=True, capture_output=True)
    if result.returncode != 0:
        undefined = set(re.findall(r"undefined reference to [`'](.+?)'", result.stderr))
        if undefined:
            # MinGW's linker names the import and leaves it mangled.
            return sorted(demangled({re.sub(r"^__imp_", "", name) for name in undefined}).values())
        fail("The probe did not build:\n" + result.stderr[-20000:])
    return []


# --- The library's exports -------------------------------------------------------------------------------------


def exported_symbols(arguments):
    if arguments.target == "linux":
        listing = run([arguments.nm, "-D", "--defined-only", arguments.library])
        return {line.split()[-1] for line in listing.splitlines() if len(line.split()) >= 3}
    listing = run([arguments.objdump, "-p", arguments.dll])
    table = listing.split("[Ordinal/Name Pointer] Table")[1].split("\n\n")[0]
    return {line.split()[-1] for line in table.splitlines() if re.match(r"\s*\[\s*\d+\]", line)}


def demangled(symbols):
    symbols = sorted(symbols)
    names = run(["c++filt"], input="\n".join(symbols) + "\n").splitlines()
    return dict(zip(symbols, names))


def bridge_entry_points(source):
    """The native functions that the managed assembly declares; they are its only way into the library."""
    names = set()
    for folder, _, files in os.walk(os.path.join(source, "managed", "Interop")):
        for name in files:
            if name.endswith(".cs"):
                with open(os.path.join(folder, name)) as text:
                    names |= set(re.findall(r"static\s+extern\s+[\w.\[\]]+\s+(tvb_\w+)\s*\(", text.read()))
    return names


def platform_layer(arguments, work):
    """On Linux the library also stands in for the Windows system DLLs: what the headers of platform/linux
    declare, such as CreateCompatibleDC, which a host and the tests call, and the hooks for tests."""
    if arguments.target != "linux":
        return set()
    folder = os.path.join(arguments.source, "platform")
    if not os.path.isdir(folder):
        return set()
    headers = ["platform/" + name for name in sorted(os.listdir(folder))
               if name.endswith(".h") and name != "library_entry.h"]
    umbrella = os.path.join(work, "platform.cpp")
    with open(umbrella, "w") as out:
        out.writelines(f'#include "{header}"\n' for header in headers)
        out.write('#include "platform/linux/kernel/test_hooks.h"\n#include "platform/linux/user/test_hooks.h"\n')
    tree = json.loads(run([CLANG, "-std=c++20", "-fsyntax-only", "-Xclang", "-ast-dump=json",
                           "-I" + arguments.source, "-I" + os.path.join(arguments.source, "include"), umbrella]))
    platform_folder = os.path.join(arguments.source, "platform", "linux")
    return {d.mangled for d in declarations(tree, os.path.abspath(platform_folder))}


def unexpected_exports(arguments, declared, work):
    """The exported symbols that nothing accounts for, the assembly's entry points that are not exported, and
    the number of exported symbols."""
    exported = exported_symbols(arguments)
    platform = platform_layer(arguments, work)
    names = demangled(exported | declared | platform)
    allowed = {names[symbol] for symbol in declared | platform}
    # Classes with virtual members export their tables and type information.
    classes = {name.rsplit("::", 1)[0] for name in allowed if "::" in name}
    bridge = bridge_entry_points(arguments.source)
    unexpected = []
    for symbol in sorted(exported):
        name = names[symbol]
        # Constructor and destructor variants share a demangled name.
        if name in allowed or symbol in bridge:
            continue
        special = re.match(r"(?:vtable|typeinfo|typeinfo name) for (.+)$", name)
        if special and special.group(1) in classes:
            continue
        unexpected.append(name)
    return unexpected, sorted(bridge - exported), len(exported)


def main():
    global CLANG
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--library", required=True, help="what to link: the shared object or the import library")
    parser.add_argument("--dll", help="the DLL whose export table to read (windows)")
    parser.add_argument("--compiler", required=True)
    parser.add_argument("--flags", default="")
    parser.add_argument("--target", choices=["linux", "windows"], default="linux")
    parser.add_argument("--clang", default=CLANG)
    parser.add_argument("--nm", default="nm")
    parser.add_argument("--objdump", default=MINGW_PREFIX + "-objdump")
    parser.add_argument("--work", help="keeps the generated files there")
    arguments = parser.parse_args()
    CLANG = arguments.clang
    arguments.source = os.path.abspath(arguments.source)

    with tempfile.TemporaryDirectory() as scratch:
        work = arguments.work or scratch
        os.makedirs(work, exist_ok=True)
        headers = public_headers(arguments.source)
        include_folder = os.path.join(arguments.source, "include", "tervane")
        found = declarations(syntax_tree(arguments.source, headers, arguments.target, arguments.compiler, work),
                             include_folder)
        probed, inline, declared = interface(found)
        unlinked = link_probe(arguments, headers, probed, work)
        unexpected, missing_entries, count = unexpected_exports(arguments, declared, work)
        faults = [(unlinked, f"of {len(probed)} public declarations are not exported, or not defined"),
                  (unexpected, f"of {count} exported symbols are declared by no public header"),
                  (missing_entries, "functions that the assembly calls are not exported")]
        faults = [f"{len(names)} {what}:\n  " + "\n  ".join(names) for names, what in faults if names]
        if faults:
            fail("\n".join(faults))
        print(f"{len(probed)} declarations of {len(headers)} public headers link ({len(inline)} of them defined "
              f"in the headers); all {count} exported symbols are accounted for")


if __name__ == "__main__":
    main()
