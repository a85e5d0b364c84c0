"""make_resources.py DRAWINGS FOLDER: writes a .cur file for each drawing, and cursors.rc, which names them."""

import struct
import sys
from pathlib import Path

SIZE = 32
RIM = 1
BLACK_AND_WHITE = bytes([0, 0, 0, 0, 255, 255, 255, 0])


def pixels_of(rows, marks):
    return {(x + RIM, y + RIM) for y, row in enumerate(rows) for x, mark in enumerate(row) if mark in marks}


def bit_plane(is_set):
    """One bit for each pixel, the bottom row first."""
    rows = (sum(is_set((x, y)) << (SIZE - 1 - x) for x in range(SIZE)) for y in reversed(range(SIZE)))
    return b"".join(row.to_bytes(SIZE // 8, "big") for row in rows)


def cursor_file(rows):
    black = pixels_of(rows, "#@")
    (hot_spot,) = pixels_of(rows, "@+")
    covered = {(x + dx, y + dy) for x, y in black for dx in (-RIM, 0, RIM) for dy in (-RIM, 0, RIM)}
    if max(map(max, covered)) >= SIZE:
        raise ValueError("a drawing is too large")

    # The header counts the colours and the mask below them as one picture of twice the height.
    image = struct.pack("<IiiHH24x", 40, SIZE, 2 * SIZE, 1, 1) + BLACK_AND_WHITE
    image += bit_plane(lambda pixel: pixel in covered and pixel not in black)
    image += bit_plane(lambda pixel: pixel not in covered)
    directory = struct.Struct("<HHH BBxxHHII")
    return directory.pack(0, 2, 1, SIZE, SIZE, *hot_spot, len(image), directory.size) + image


def main(drawings, folder):
    folder.mkdir(parents=True, exist_ok=True)
    script = ""
    for drawing in drawings.read_text().split("\n\n")[1:]:
        title, *rows = drawing.splitlines()
        number = int(title.split(":")[0])
        file = folder.resolve() / f"{number}.cur"
        file.write_bytes(cursor_file(rows))
        script += f'{number} CURSOR "{file.as_posix()}"\n'
    (folder / "cursors.rc").write_text(script)


main(Path(sys.argv[1]), Path(sys.argv[2]))
