"""Shows a sample product's HTML export in headless Chromium, and judges the screenshot by its pixels.

    check_in_browser.py [RUNNER...] WRITE_SAMPLES EXPORT_PRODUCT

The page takes x3dom from the folder in X3DOM_DIR, served from 127.0.0.1: the browser reaches no other host.
"""

import functools
import http.server
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "tools"))
from png_reader import is_white as is_background, read_png  # noqa: E402

SAMPLE = "tee"
# What the exported page loads, and where this check puts it.
X3DOM_RELEASE = "https://www.x3dom.org/release/"
X3DOM_FILES = ("x3dom.js", "x3dom.css")
# The page's X3D element, as the export writes it, and the body's margin.
SCENE_WIDTH, SCENE_HEIGHT, MARGIN = 800, 600, 8
BROWSER_FLAGS = [
    "--headless",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--hide-scrollbars",
    "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
    # Long enough for x3dom to load, build the scene and draw it.
    "--virtual-time-budget=15000",
]


def judge(rows):
    """The faults of a screenshot of the sample; none when the product is where it belongs."""
    scene = [row[MARGIN : MARGIN + SCENE_WIDTH] for row in rows[MARGIN : MARGIN + SCENE_HEIGHT]]
    if len(scene) < SCENE_HEIGHT or len(scene[-1]) < SCENE_WIDTH:
        return ["the screenshot is smaller than the scene"]
    faults = []
    product = [(x, y) for y, row in enumerate(scene) for x, pixel in enumerate(row) if not is_background(pixel)]
    if len(product) < SCENE_WIDTH * SCENE_HEIGHT // 10:
        return [f"the product covers only {len(product)} pixels"]

    # The viewpoint frames the product: it fills the middle and leaves the edges to the background.
    xs, ys = [x for x, _ in product], [y for _, y in product]
    left, right, top, bottom = min(xs), max(xs), min(ys), max(ys)
    if left < 10 or top < 10 or right > SCENE_WIDTH - 10 or bottom > SCENE_HEIGHT - 10:
        faults.append(f"the product touches the edge: x {left} to {right}, y {top} to {bottom}")
    if right - left < SCENE_WIDTH // 2 or bottom - top < SCENE_HEIGHT // 2:
        faults.append(f"the product is small: x {left} to {right}, y {top} to {bottom}")
    if abs((left + right) / 2 - SCENE_WIDTH / 2) > SCENE_WIDTH / 8:
        faults.append(f"the product is off centre: x {left} to {right}")

    # Galvanised steel, lit: a bluish grey, shaded. The middle of the picture is the main duct.
    middle = [scene[y][x] for y in range(300, 400) for x in range(300, 500)]
    steel = [pixel for pixel in middle if not is_background(pixel)]
    if len(steel) < 0.95 * len(middle):
        faults.append(f"only {len(steel)} of the {len(middle)} pixels in the middle show the product")
    else:
        red, green, blue = (sum(channel) / len(steel) for channel in zip(*steel))
        if not (100 < green < 245 and 0 <= blue - red <= 30 and abs(green - (red + blue) / 2) <= 10):
            faults.append(f"the middle is not the colour of the steel: {red:.0f} {green:.0f} {blue:.0f}")
        if max(map(max, steel)) - min(map(min, steel)) < 10:
            faults.append("the middle is not shaded")
    # The rubber seals: dark grey rings.
    seals = sum(1 for x, y in product if max(scene[y][x]) < 120 and max(scene[y][x]) - min(scene[y][x]) < 20)
    if seals < 500:
        faults.append(f"no dark seals: {seals} pixels")
    return faults


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=str(folder)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def screenshot(url, png, profile):
    flags = BROWSER_FLAGS + [f"--user-data-dir={profile}", f"--screenshot={png}"]
    flags.append(f"--window-size={SCENE_WIDTH + 2 * MARGIN},{SCENE_HEIGHT + 2 * MARGIN}")
    # Chromium's sandbox refuses to run as root.
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    browser = shutil.which("chromium")
    assert browser, "no chromium to run: scripts/test installs it"
    done = subprocess.run([browser, *flags, url], timeout=180, capture_output=True, text=True)
    assert done.returncode == 0 and png.exists(), f"chromium failed:\n{done.stderr}"


def main():
    *runner, write_samples, export_product = sys.argv[1:]
    x3dom = pathlib.Path(os.environ["X3DOM_DIR"])
    with tempfile.TemporaryDirectory(dir=".") as work:
        work = pathlib.Path(work).resolve()
        subprocess.run([*runner, write_samples, "."], cwd=work, check=True)
        subprocess.run([*runner, export_product, f"{SAMPLE}.zmd", "out"], cwd=work, check=True)

        page = (work / "out" / f"{SAMPLE}.html").read_text("utf-8")
        for name in X3DOM_FILES:
            assert X3DOM_RELEASE + name in page, f"the page does not load {name} from {X3DOM_RELEASE}"
            shutil.copy(x3dom / name, work / name)
        (work / "page.html").write_text(page.replace(X3DOM_RELEASE, ""), "utf-8")

        server = serve(work)
        try:
            screenshot(f"http://127.0.0.1:{server.server_port}/page.html", work / "shot.png", work / "profile")
        finally:
            server.shutdown()
        shot = pathlib.Path(f"{SAMPLE}.browser.png")
        shutil.copy(work / "shot.png", shot)
        faults = judge(read_png(shot))
    for fault in faults:
        print(f"{shot.resolve()}: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
