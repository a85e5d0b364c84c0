"""Judges the files of tools/export_samples.cpp with ezdxf and with Python's JSON, XML and HTML parsers."""

import base64
import html.parser
import itertools
import json
import math
import os
import pathlib
import re
import struct
import subprocess
import sys
import tempfile
import unittest
from xml.etree import ElementTree

import dxf_reader
from dxf_reader import expect_points, inserted_entities
from ezdxf.math import BoundingBox, Matrix44, Vec3

SAMPLES = ("box", "round", "lines", "hostile", "textured")
HOSTILE = "\"/><script>'&\\\nÄ€"
THREE_VERSION = "0.98.0"
SKIPPED = 77  # the exit code that ctest reports as a skipped test
BOX_CORNERS = set(itertools.product((95, 105), (-10, 10), (0, 30)))


def read_json(name):
    return json.loads((folder / f"{name}.json").read_text("utf-8"))


def read_x3d(name):
    return ElementTree.parse(folder / f"{name}.x3d").getroot()


def read_dxf(name):
    return dxf_reader.read(folder / f"{name}.dxf")


def groups(values, size):
    assert len(values) % size == 0
    return [tuple(values[i : i + size]) for i in range(0, len(values), size)]


def numbers(text):
    return [float(word) for word in text.split()]


def corners(coordinates, triangles):
    points = Vec3.list(groups(coordinates, 3))
    assert {index for triangle in triangles for index in triangle} == set(range(len(points)))
    return [points[index] for triangle in triangles for index in triangle]


# Each of the three gives a list of the corners of its triangles for every mesh.


def json_meshes(name):
    return [corners(mesh["pts"], groups(mesh["faces"], 3)) for mesh in read_json(name).get("Meshes", [])]


def three_meshes(name):
    geometries = [geometry["data"] for geometry in read_json(f"{name}.three")["geometries"]]
    return [
        corners(data["vertices"], [face[1:] for face in groups(data["faces"], 4) if face[0] == 0])
        for data in geometries
        if data["faces"]
    ]


def x3d_meshes(name):
    meshes = []
    for faces in read_x3d(name).iter("IndexedFaceSet"):
        polygons = [[int(word) for word in text.split()] for text in faces.get("coordIndex").split("-1")]
        triangles = [(p[0], p[i], p[i + 1]) for p in polygons for i in range(1, len(p) - 1)]
        meshes.append(corners(numbers(faces.find("Coordinate").get("point")), triangles))
    return meshes


def joined(meshes):
    return [point for mesh in meshes for point in mesh]


def area(points):
    return sum((b - a).cross(c - a).magnitude for a, b, c in groups(points, 3)) / 2


def text_list(value):
    """An X3D list of strings: quoted ones with their escapes, or else one without its surrounding blanks."""
    value = value.strip()
    if not value.startswith('"'):
        return [value]
    return [re.sub(r'\\([\\"])', r"\1", text) for text in re.findall(r'"((?:[^\\"]|\\.)*)"', value)]


def rotation(text):
    *axis, angle = numbers(text)
    return Matrix44.axis_rotate(axis, angle) if angle else Matrix44()


class Page(html.parser.HTMLParser):
    def __init__(self, name):
        super().__init__()
        self.tags = []
        self.feed((folder / f"{name}.html").read_text("utf-8"))

    def handle_starttag(self, tag, attributes):
        self.tags.append((tag, dict(attributes)))


class Exports(unittest.TestCase):
    def test_all_formats_hold_the_same_triangles(self):
        for name in ("box", "round", "textured"):
            with self.subTest(name):
                points = joined(json_meshes(name))
                expect_points(joined(three_meshes(name)), points)
                centred = [point - BoundingBox(points).center for point in points]
                expect_points(joined(x3d_meshes(name)), centred)
                expect_points(joined(json_meshes(f"{name}.doubled")), [point * 2 for point in centred])
                expect_points(joined(three_meshes(f"{name}.doubled")), [point * 2 for point in centred])

    def test_surfaces_have_their_areas(self):
        box = joined(json_meshes("box"))
        self.assertEqual({point.xyz for point in box}, BOX_CORNERS)
        self.assertAlmostEqual(area(box), 2 * (10 * 20 + 20 * 30 + 30 * 10))

        points = joined(json_meshes("round"))
        triangles = groups(points, 3)
        ball = joined(t for t in triangles if t[0].z < 99)
        self.assertAlmostEqual(area(ball) / (4 * math.pi * 50**2), 1, delta=0.02)
        edges = {(p.xyz, q.xyz) for a, b, c in groups(ball, 3) for p, q in ((a, b), (b, c), (c, a))}
        self.assertEqual(len(edges), len(ball))
        self.assertEqual(edges, {(q, p) for p, q in edges}, "closed, and wound one way")
        disc = joined(t for t in triangles if t[0].z == 100)
        self.assertAlmostEqual(area(disc), 16 * 40**2 * math.sin(math.tau / 32), places=2)

    def test_model_json_head_materials_and_connections(self):
        plain, doubled = read_json("box"), read_json("box.doubled")
        self.assertEqual(
            [plain[key] for key in ("dataFormat", "dataVersion", "name", "vp")],
            ["ZmodelJson", 201906, "Åäö duct 90°", [0, -2, 0]],
        )
        self.assertAlmostEqual(plain["bbr"], Vec3(105, 10, 30).magnitude)
        self.assertAlmostEqual(doubled["bbr"], Vec3(10, 20, 30).magnitude)
        self.assertEqual(plain["Materials"], [{"id": "1", "clr": "#ff0000", "shi": 50, "tr": 40}])
        self.assertEqual({mesh["mtrId"] for mesh in plain["Meshes"]}, {"1"})
        connection = {"id": 12, "pc": [100, 2, 3], "vx": [1, 0, 0], "vz": [0, 0, 1], "size": [400, 200, 0]}
        self.assertEqual([plain["Connections"], doubled["Connections"]], [[connection]] * 2)
        self.assertEqual({"Meshes", "Texts", "Connections"} & set(read_json("lines")), set())

    def test_three_objects_refer_to_their_geometries_and_materials(self):
        for name in SAMPLES:
            scene = read_json(f"{name}.three")
            children = scene["object"]["children"]
            self.assertEqual([c["geometry"] for c in children], [g["uuid"] for g in scene["geometries"]])
            self.assertEqual({c["material"] for c in children}, {m["uuid"] for m in scene["materials"]})
            ids = [part["uuid"] for part in (scene["object"], *children, *scene["geometries"], *scene["materials"])]
            self.assertEqual(len(set(ids)), len(ids))
        (glass,) = read_json("box.three")["materials"]
        self.assertEqual(
            [glass[key] for key in ("color", "specular", "opacity", "transparent")],
            ["16711680", "8421504", "0.600000", True],
        )

    def test_each_format_has_its_own_choice_of_lines(self):
        model = read_json("lines")
        self.assertEqual(model["Materials"], [{"id": "1", "clr": "#00ff00", "lty": 2}])
        polyline, circle = sorted((line["pts"] for line in model["Lines"]), key=len)
        self.assertEqual(polyline, [0, 0, 0, 1, 2, 3, 40, 2, 3])
        self.assertEqual((len(circle), circle[:3]), (3 * 33, circle[-3:]))
        self.assertEqual({round(Vec3(point).magnitude, 4) for point in groups(circle, 3)}, {10})

        geometries = read_json("lines.three")["geometries"]
        self.assertEqual(sorted(len(g["data"]["vertices"]) // 3 for g in geometries), [2, 3, 33])

        scene = read_x3d("lines")
        self.assertEqual(sorted(len(numbers(c.get("point"))) // 6 for c in scene.iter("Coordinate")), [1, 2])
        self.assertIn("0.00 1.00 0.00", [material.get("emissiveColor") for material in scene.iter("Material")])
        pens = [(pen.get("linetype"), pen.get("linewidthScaleFactor")) for pen in scene.iter("LineProperties")]
        self.assertIn(("2", "6.00"), pens)

    def test_x3d_camera_looks_at_the_model_upright(self):
        scene = read_x3d("box")
        camera = next(scene.iter("Viewpoint"))
        expect_points([numbers(camera.get("position"))], [(0, -2 * Vec3(10, 20, 30).magnitude, 0)], 0.01)
        turned = rotation(camera.get("orientation")).transform_directions([(0, 0, -1), (0, 1, 0)])
        expect_points(turned, [(0, 1, 0), (0, 0, 1)], 0.02)
        looks = {(m.get("diffuseColor"), m.get("transparency")) for m in scene.iter("Material")}
        self.assertEqual(looks, {("1.00 0.00 0.00", "0.40")})

    def test_x3d_text_is_readable_from_both_sides(self):
        scene = read_x3d("hostile")
        (text,) = read_json("hostile")["Texts"]
        along, up = Vec3(text["vx"]), Vec3(text["vy"]) / text["h"]
        for side, transform in zip((1, -1), scene.iter("Transform"), strict=True):
            turned = rotation(transform.get("rotation")).transform_directions([(1, 0, 0), (0, 1, 0)])
            expect_points(turned, [along * side, up], 1e-4)
        self.assertEqual([style.get("justify").split()[0] for style in scene.iter("FontStyle")], ['"BEGIN"', '"END"'])

    def test_hostile_texts_stay_texts(self):
        model = read_json("hostile")
        self.assertEqual([model["name"], model["desc"], read_json("hostile.three")["object"]["name"]], [HOSTILE] * 3)
        self.assertEqual([text["txt"] for text in model["Texts"]], [HOSTILE.replace('"', " ")])
        scene, page = read_x3d("hostile").iter("Text"), Page("hostile").tags
        self.assertEqual([text_list(text.get("string")) for text in scene], [[HOSTILE]] * 2)
        self.assertEqual([text_list(values["string"]) for tag, values in page if tag == "text"], [[HOSTILE]] * 2)

    def test_a_page_is_its_head_and_the_scene(self):
        for name in SAMPLES:
            tags = Page(name).tags
            head = ["html", "head", "meta", "title", "link", "script", "body"]
            self.assertEqual([tag for tag, _ in tags], head + [e.tag.lower() for e in read_x3d(name).iter()])
            self.assertEqual(dict(tags)["x3d"], {"width": "640px", "height": "480px"})
            self.assertEqual(read_x3d(name).attrib, {})

    def test_textures_travel_as_png_with_coordinates(self):
        model, scene = read_json("textured"), read_x3d("textured")
        (material,) = model["Materials"]
        kind, _, data = material["pic"].partition(",")
        png = base64.b64decode(data, validate=True)
        self.assertEqual((kind, png[1:4], struct.unpack(">II", png[16:24])), ("data:image/png;base64", b"PNG", (3, 2)))
        self.assertEqual([t.get("url") for t in scene.iter("ImageTexture")], [material["pic"]] * len(model["Meshes"]))

        doubled = read_json("textured.doubled")["Meshes"]
        for mesh, large, coordinates in zip(model["Meshes"], doubled, scene.iter("TextureCoordinate"), strict=True):
            uvs = groups(mesh["uvs"], 2)
            self.assertEqual(len(uvs), len(mesh["pts"]) // 3)
            expect_points(groups(numbers(coordinates.get("point")), 2), uvs)
            expect_points(groups(large["uvs"], 2), uvs)
        face = min(model["Meshes"], key=lambda mesh: len(mesh["pts"]))
        repeats = BoundingBox(groups(face["uvs"], 2)).size
        self.assertAlmostEqual(repeats.x * repeats.y, 40 * 20 / (10 * 5))

    def test_dxf_is_one_inserted_block_on_its_layer(self):
        layers = {"box": "AAO_DUCT_90_", "round": "ZMODEL", "lines": "0", "hostile": "____SCRIPT_____A_"}
        layers |= {"textured": "ZMODEL"} | {f"{name}.flat": "A_0_EOF" for name in SAMPLES}
        for name, layer in layers.items():
            with self.subTest(name):
                drawing = read_dxf(name)
                (insert,) = drawing.modelspace()
                self.assertEqual((insert.dxf.layer, insert.dxf.name[:7]), (layer, "ZMODEL_"))
                self.assertEqual({entity.dxf.layer for entity in insert.block()}, {"0"})

    def test_dxf_geometry_and_colours(self):
        def vertices(name):
            for entity in inserted_entities(read_dxf(name)):
                if entity.dxftype() == "POLYLINE":
                    yield from (v.dxf.location for v in entity.vertices if not v.is_face_record)
                elif entity.dxftype() in ("3DFACE", "SOLID"):
                    yield from entity.wcs_vertices()

        def colours(name):
            return {entity.dxf.color for entity in inserted_entities(read_dxf(name))}

        for name in ("box", "box.flat"):
            self.assertEqual({point.round(4).xyz for point in vertices(name)}, BOX_CORNERS)
        self.assertEqual((colours("box"), colours("round"), colours("round.flat")), ({1}, {3, 5, 6}, {256}))
        rims = [{p.round(3) for p in vertices(name) if p.z == 300} - {Vec3(0, 0, 300)} for name in ("round", "round.flat")]
        self.assertEqual([len(rim) for rim in rims], [16, 64])


class ThreeReader(unittest.TestCase):
    def test_three_loads_every_sample_with_z_turned_up(self):
        script = pathlib.Path(__file__).with_name("load_three.js")
        for name in SAMPLES:
            points = json.loads(subprocess.check_output(["node", script, folder / f"{name}.three.json"]))
            stored = [geometry["data"]["vertices"] for geometry in read_json(f"{name}.three")["geometries"]]
            expected = [Vec3(x, z, -y) for vertices in stored for x, y, z in groups(vertices, 3)]
            self.assertEqual(Vec3.list(points), expected, name)


def missing_three():
    """Why three.js cannot judge the exports here, or None."""
    try:
        found = subprocess.run(["node", "-e", "process.stdout.write(require('three/package.json').version)"],
                               capture_output=True, text=True).stdout
    except FileNotFoundError:
        return "there is no Node.js"
    if found != THREE_VERSION:
        return f"three.js {THREE_VERSION} is not in NODE_PATH ({found or 'none found'})"
    return None


# CHECKS names the test classes to run; the three.js reader gets a test of its own, which can be skipped.
checks = os.environ.get("CHECKS", "Exports ThreeReader").split()
if "ThreeReader" in checks and (reason := missing_three()):
    print(f"Skipped: {reason}; scripts/test installs it", file=sys.stderr)
    sys.exit(SKIPPED)

with tempfile.TemporaryDirectory() as temporary:
    folder = pathlib.Path(temporary)
    subprocess.run(sys.argv[1:], cwd=folder, check=True)
    unittest.main(argv=sys.argv[:1] + checks)
