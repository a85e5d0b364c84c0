"""Reads the library's drawings with ezdxf, and holds each to the rules that every drawing must keep."""

import pathlib
import subprocess
import tempfile

import ezdxf
from ezdxf.math import Vec3


def expect(actual, expected):
    assert actual == expected, f"{actual!r} is not {expected!r}"


def expect_points(actual, expected, tolerance=1e-5):
    actual, expected = Vec3.list(actual), Vec3.list(expected)
    assert len(actual) == len(expected) and all(
        a.distance(b) <= tolerance for a, b in zip(actual, expected)
    ), f"{actual} is not {expected}"


def check_groups(data):
    """What ezdxf would silently repair: the pairing of lines, handles, and references to them."""
    assert b"\r" not in data and data.endswith(b"0\nEOF\n")
    lines = data.decode("cp1252").split("\n")[:-1]
    expect(len(lines) % 2, 0)
    groups = [(int(code), value) for code, value in zip(lines[::2], lines[1::2])]
    expect(groups.count((0, "EOF")), 1)
    expect(groups.count((0, "SECTION")), groups.count((0, "ENDSEC")))
    expect(groups.count((0, "TABLE")), groups.count((0, "ENDTAB")))

    seed = int(groups.pop(groups.index((9, "$HANDSEED")) + 1)[1], 16)
    # A dimension style has a name under code 5, here always empty.
    handles = [int(value, 16) for code, value in groups if code in (5, 105) and value]
    expect(len(set(handles)), len(handles))
    assert max(handles) < seed
    references = {int(value, 16) for code, value in groups if code in (330, 340, 350, 360)}
    expect(references - set(handles) - {0}, set())


def read(path):
    check_groups(path.read_bytes())
    drawing = ezdxf.readfile(path)
    for block in drawing.blocks:
        for entity in block:
            assert entity.dxf.layer in drawing.layers, entity.dxf.layer
            assert entity.dxftype() != "TEXT" or entity.dxf.style in drawing.styles, entity.dxf.style
            assert entity.dxftype() != "INSERT" or entity.dxf.name in drawing.blocks, entity.dxf.name
    audit = drawing.audit()
    expect([finding.message for finding in audit.errors + audit.fixes], [])
    return drawing


def drawings_of(command):
    """Runs the command in an empty folder, and gives the drawings that it wrote by the stems of their names."""
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(command, cwd=folder, check=True)
        return {path.stem: read(path) for path in pathlib.Path(folder).glob("*.dxf")}


def inserted_entities(drawing):
    """The entities of the block that is all of the drawing's model space."""
    (insert,) = drawing.modelspace()
    return list(insert.block())
