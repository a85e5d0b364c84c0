"""An outside reader's view of the drawings of tools/dxf_samples.cpp. The arguments run that program."""

import math
import sys

from dxf_reader import drawings_of, expect, expect_points, inserted_entities
from ezdxf.math import Vec3

A, B, C, D = (1, 2, 3), (11, 2, 3), (11, 7, 3), (1, 7, 3)


def kinds(entities):
    return " ".join(entity.dxftype() for entity in entities)


def corners(face):
    return [face.dxf.vtx0, face.dxf.vtx1, face.dxf.vtx2, face.dxf.vtx3]


def check_entities(drawing):
    expect_points([drawing.header["$EXTMIN"], drawing.header["$EXTMAX"]], [A, C])
    insert = drawing.modelspace()[0]
    expect((insert.dxf.layer, insert.dxf.insert, insert.dxf.rotation), ("Ducts", A, 30))

    entities = inserted_entities(drawing)
    expect(kinds(entities), "LINE ARC ELLIPSE ELLIPSE POLYLINE POLYLINE 3DFACE SOLID TEXT")
    line, arc, circle, ellipse, polyline, mesh, face, solid, text = entities
    expect((line.dxf.layer, line.dxf.color, line.dxf.start, line.dxf.end), ("DUCTS", 3, A, B))
    expect((arc.dxf.layer, arc.dxf.hasattr("color")), ("0", False))
    expect_points([arc.start_point, arc.end_point], [(1, 7, 3), (-4, 2, 3)])
    expect((circle.dxf.major_axis, circle.dxf.extrusion, circle.dxf.ratio), ((4, 0, 0), (0, 0, -1), 1))
    expect_points([ellipse.start_point, ellipse.end_point], [(7, 2, 3), (1, 2, 6)])
    expect((polyline.is_closed, list(polyline.points())), (True, [A, B, C]))
    expect((mesh.dxf.flags, list(mesh.points())), (17, [A, B, D, C]))
    expect((corners(face), face.dxf.invisible), ([A, B, C, D], 5))
    expect(corners(solid), [A, B, D, C])
    expect((text.dxf.text, text.dxf.style, text.dxf.height, text.dxf.width), ("w" * 900, "Ducts", 20, 0.8))
    expect((text.dxf.rotation, text.dxf.halign, text.dxf.valign), (0, 0, 2))


def check_planes(drawing):
    texts = inserted_entities(drawing)
    expect(len(texts), 7)
    for text in texts:
        expect_points([text.ocs().to_wcs(text.dxf.insert)], [(5000, -7000, 900)])
        expect_points([text.ocs().to_wcs(Vec3.from_deg_angle(text.dxf.rotation))], [(0, 1, 0)], 1e-3)


def check_model(drawing):
    entities = inserted_entities(drawing)
    expect(
        kinds(entities),
        "LINE LINE LINE ELLIPSE 3DFACE ELLIPSE TEXT TEXT POLYLINE POLYLINE POLYLINE LINE 3DFACE 3DFACE TEXT",
    )
    expect([(line.dxf.start, line.dxf.end) for line in entities[:3]], [(A, B), (B, C), (C, A)])
    expect([(e.dxf.layer, e.dxf.color) for e in entities[2:6]], [("0", 256), ("Ducts", 1), ("Ducts", 1), ("0", 1)])
    tall, triangle, circle, first, last, fan, quad, smooth, *_, measure = entities[3:]
    expect_points([tall.start_point, tall.end_point], [(3, 2, 3), (1, 8, 3)])
    expect((corners(triangle), triangle.dxf.invisible), ([A, B, C, C], 5))
    expect_points(circle.vertices([0, math.pi / 2]), [(1, 4, 3), (1, 2, 5)])
    expect((first.dxf.text, first.dxf.style, first.dxf.halign), ("nineteen characters\\U+00C4", "Arial", 1))
    expect((last.dxf.text, last.dxf.align_point, last.dxf.height), ("last", (1, -8, 3), 5))
    expect((fan.is_n_closed, list(fan.points())), (True, [A, A, A, (2, 2, 3), (1, 3, 3), (0, 1, 3)]))
    expect(set(quad.points()), set(Vec3.list([A, B, C, D])))
    expect(list(smooth.points()), [A, B, D, C])
    expect((measure.dxf.text, measure.dxf.height, measure.dxf.extrusion), ("L=2012.3 mm", 100, (0, 0, 1)))


def check_solids(drawing):
    duct, *box = inserted_entities(drawing)
    expect((duct.dxf.m_count, duct.dxf.n_count, duct.is_n_closed), (2, 32, True))
    expect((duct.dxf.layer, duct.dxf.color), ("Ducts", 5))
    expect({(p.x, round(math.hypot(p.y, p.z), 4)) for p in duct.points()}, {(0, 100), (1000, 100)})
    expect([{tuple(map(abs, p)) for p in corners(face)} for face in box], [{(1, 2, 3)}] * 6)


def check_hostile(drawing):
    (text,) = inserted_entities(drawing)
    expect((text.dxf.layer, text.dxf.style), ("x_0_EOF__", "x_0_EOF__"))
    expect(text.dxf.text, r"x\U+000A0\U+000AEOF\U+000D\U+000A")


drawings = drawings_of(sys.argv[1:])
check_entities(drawings["entities"])
check_planes(drawings["planes"])
check_model(drawings["model"])
check_solids(drawings["solids"])
check_hostile(drawings["hostile"])
