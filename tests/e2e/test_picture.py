"""The picture of an import: the saved drawing drawn by ezdxf's own drawing
add-on, and the host's PNG files, drawn by cairo on Linux and by GDI+ on
Windows: the mesh where its faces are, in its layer's colour."""
import math
import struct
from pathlib import Path

import matplotlib

matplotlib.use("Agg")

import ezdxf  # noqa: E402
import matplotlib.image  # noqa: E402
import numpy  # noqa: E402
import pytest  # noqa: E402
from ezdxf.addons.drawing import Frontend, RenderContext  # noqa: E402
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend  # noqa: E402
from matplotlib import pyplot  # noqa: E402

from conftest import WINDOWS, run_host  # noqa: E402
from drawing import read_drawing  # noqa: E402

SHIPPED_EXAMPLE = Path(__file__).resolve().parents[2] / "examples" / "sphere.stl"
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
PICTURE_SIZE = (1024, 768)


def png_size(data):
    """Width and height from the PNG's header chunk, after its signature."""
    assert data[:8] == PNG_SIGNATURE
    assert data[12:16] == b"IHDR"
    return struct.unpack(">II", data[16:24])


def import_lines():
    return ["stlin", "", str(SHIPPED_EXAMPLE)]


def import_with_picture(module, tmp_path, picture, by_option):
    """Imports the shipped example and asks for its picture: by the option
    after the session, or by the host's command in it."""
    options = ["--png", str(picture)] if by_option else []
    lines = import_lines() + ([] if by_option else ["pngout", str(picture)]) + ["quit"]
    return run_host(module, lines, tmp_path, options=options)


# The square of the drawing that ezdxf draws, in drawing units, and its
# side in pixels: the shipped sphere's radius is 10.
DRAWN_SQUARE = (-20.0, 20.0)
DRAWN_SIDE = 400


def drawn_by_ezdxf(dxf, png):
    """The saved drawing's model space as ezdxf's drawing add-on draws it,
    seen from above, into the square; True where a pixel is inked."""
    document = ezdxf.readfile(dxf)
    figure = pyplot.figure(figsize=(DRAWN_SIDE / 100, DRAWN_SIDE / 100), dpi=100)
    axes = figure.add_axes([0, 0, 1, 1])
    Frontend(RenderContext(document), MatplotlibBackend(axes)).draw_layout(document.modelspace(), finalize=False)
    axes.set_xlim(*DRAWN_SQUARE)
    axes.set_ylim(*DRAWN_SQUARE)
    axes.set_axis_off()
    figure.savefig(png, facecolor="white")
    pyplot.close(figure)
    pixels = matplotlib.image.imread(png)
    assert pixels.shape[:2] == (DRAWN_SIDE, DRAWN_SIDE)
    return pixels[..., :3].min(axis=2) < 0.95


def pixel_of(x, y):
    """The column and row of a point of the drawing in the square."""
    low, high = DRAWN_SQUARE
    scale = DRAWN_SIDE / (high - low)
    return int((x - low) * scale), int((high - y) * scale)


def test_another_library_draws_the_saved_drawing(import_stl, tmp_path):
    result = import_stl(SHIPPED_EXAMPLE.read_bytes())
    inked = drawn_by_ezdxf(tmp_path / "drawing.dxf", tmp_path / "drawn-by-ezdxf.png")

    # ezdxf draws the faces' edges: every corner lies on one, ...
    corners = [corner[:2] for face in result.drawing.faces for corner in face.corners]
    assert len(corners) == 4 * 528
    for x, y in corners:
        column, row = pixel_of(x, y)
        assert inked[row - 1:row + 2, column - 1:column + 2].any(), (x, y)
    # ... and nothing is drawn beyond the faces' bounds.
    left, bottom = pixel_of(min(x for x, _ in corners), min(y for _, y in corners))
    right, top = pixel_of(max(x for x, _ in corners), max(y for _, y in corners))
    outside = inked.copy()
    outside[top - 2:bottom + 3, left - 2:right + 3] = False
    assert not outside.any()


# The picture by the option after the session, or by the host's command in it.
@pytest.mark.parametrize("by_option", [True, False], ids=["png_option", "pngout_command"])
def test_the_host_writes_the_picture_of_the_import(module, tmp_path, by_option):
    picture = tmp_path / "model.png"
    process = import_with_picture(module, tmp_path, picture, by_option)
    assert process.returncode == 0, process.stderr.decode(errors="replace")
    assert process.stderr == b""
    assert png_size(picture.read_bytes()) == PICTURE_SIZE
    if not by_option:
        assert b"\nCommand: pngout\nEnter the PNG file name: " in process.stdout

    # Read back by another decoder: the mesh in the middle, the background in the corner.
    pixels = matplotlib.image.imread(picture)
    assert pixels.shape[:2] == (PICTURE_SIZE[1], PICTURE_SIZE[0])
    corner = tuple(pixels[0, 0][:3])
    middle = pixels[PICTURE_SIZE[1] // 2, PICTURE_SIZE[0] // 2][:3]
    assert tuple(middle) != corner
    assert middle[0] > middle[1] and middle[0] > middle[2]  # the new layer's red


@pytest.mark.parametrize("by_option", [True, False], ids=["png_option", "pngout_command"])
def test_a_picture_that_cannot_be_written_is_a_host_error(module, tmp_path, by_option):
    picture = tmp_path / "missing" / "model.png"
    process = import_with_picture(module, tmp_path, picture, by_option)
    assert process.returncode == 1
    if WINDOWS:
        # The reason in Windows' own wording.
        assert process.stderr.startswith(f"cannot write {picture}: ".encode()), process.stderr
        assert process.stderr.endswith(b"\n") and process.stderr.count(b"\n") == 1
    else:
        assert process.stderr == f"cannot write {picture}: No such file or directory\n".encode()
    assert not picture.exists()


def normalized(vector):
    length = math.sqrt(sum(value * value for value in vector))
    return tuple(value / length for value in vector)


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


# The south-east isometric view: the eye towards (1, -1, 1), z up; the
# faces' bounds fill the picture but for a margin of 5% on each side.
TOWARDS_EYE = normalized((1.0, -1.0, 1.0))
SCREEN_RIGHT = normalized((1.0, 1.0, 0.0))
SCREEN_UP = (TOWARDS_EYE[1] * SCREEN_RIGHT[2] - TOWARDS_EYE[2] * SCREEN_RIGHT[1],
             TOWARDS_EYE[2] * SCREEN_RIGHT[0] - TOWARDS_EYE[0] * SCREEN_RIGHT[2],
             TOWARDS_EYE[0] * SCREEN_RIGHT[1] - TOWARDS_EYE[1] * SCREEN_RIGHT[0])
MARGIN = 0.05


def projected_triangles(faces, width, height):
    """Each face's corners in the picture's pixels, y down."""
    flat = [[(dot(corner, SCREEN_RIGHT), dot(corner, SCREEN_UP)) for corner in face.corners[:3]] for face in faces]
    xs = [x for triangle in flat for x, _ in triangle]
    ys = [y for triangle in flat for _, y in triangle]
    scale = min(width * (1 - 2 * MARGIN) / (max(xs) - min(xs)), height * (1 - 2 * MARGIN) / (max(ys) - min(ys)))
    middle_x, middle_y = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    return numpy.array([[(width / 2 + (x - middle_x) * scale, height / 2 - (y - middle_y) * scale)
                         for x, y in triangle] for triangle in flat])


def covered(triangles, width, height, by):
    """True for each pixel whose centre lies inside a triangle, or outside it
    by less than by pixels (inside it by more than -by)."""
    result = numpy.zeros((height, width), dtype=bool)
    for triangle in triangles:
        low = numpy.floor(triangle.min(axis=0) - abs(by) - 1).astype(int).clip(0, [width, height])
        high = numpy.ceil(triangle.max(axis=0) + abs(by) + 1).astype(int).clip(0, [width, height])
        xs, ys = numpy.meshgrid(numpy.arange(low[0], high[0]) + 0.5, numpy.arange(low[1], high[1]) + 0.5)
        (ux, uy), (vx, vy) = triangle[1] - triangle[0], triangle[2] - triangle[0]
        area = ux * vy - uy * vx
        if abs(area) < 1e-9:
            continue
        inside = numpy.ones(xs.shape, dtype=bool)
        for index in range(3):
            start, end = triangle[index], triangle[(index + 1) % 3]
            edge = end - start
            # The distance of each pixel centre from the edge, positive inwards.
            distance = (edge[0] * (ys - start[1]) - edge[1] * (xs - start[0])) / numpy.hypot(*edge)
            inside &= numpy.sign(area) * distance > -by
        result[low[1]:high[1], low[0]:high[0]] |= inside
    return result


def test_the_meshs_pixels_are_where_its_faces_are(module, tmp_path):
    picture = tmp_path / "model.png"
    process = run_host(module, [], tmp_path, options=[
        "--import", str(SHIPPED_EXAMPLE), "--dxf", str(tmp_path / "model.dxf"), "--png", str(picture)])
    assert process.returncode == 0, process.stderr.decode(errors="replace")
    pixels = matplotlib.image.imread(picture)[..., :3]
    height, width = pixels.shape[:2]
    assert (width, height) == PICTURE_SIZE
    mesh = (numpy.abs(pixels - pixels[0, 0]) > 1.5 / 255).any(axis=2)
    triangles = projected_triangles(read_drawing(tmp_path / "model.dxf").faces, width, height)

    # Every pixel well inside a face is the mesh's, and no pixel well outside
    # every face is: the smoothing of the outline and the edges' width lie
    # within a pixel and a half of the faces.
    assert not (covered(triangles, width, height, -1.5) & ~mesh).any()
    assert not (mesh & ~covered(triangles, width, height, 1.5)).any()
