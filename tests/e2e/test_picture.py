"""The picture of an import: the saved drawing drawn by ezdxf's own drawing add-on, and the host's PNG files."""
import struct
from pathlib import Path

import matplotlib

matplotlib.use("Agg")

import ezdxf  # noqa: E402
import matplotlib.image  # noqa: E402
import pytest  # noqa: E402
from ezdxf.addons.drawing import Frontend, RenderContext  # noqa: E402
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend  # noqa: E402
from matplotlib import pyplot  # noqa: E402

from conftest import NO_PICTURES, WINDOWS, run_host  # noqa: E402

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
@pytest.mark.skipif(WINDOWS, reason=NO_PICTURES)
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


@pytest.mark.skipif(WINDOWS, reason=NO_PICTURES)
@pytest.mark.parametrize("by_option", [True, False], ids=["png_option", "pngout_command"])
def test_a_picture_that_cannot_be_written_is_a_host_error(module, tmp_path, by_option):
    picture = tmp_path / "missing" / "model.png"
    process = import_with_picture(module, tmp_path, picture, by_option)
    assert process.returncode == 1
    assert process.stderr == f"cannot write {picture}: No such file or directory\n".encode()
    assert not picture.exists()


@pytest.mark.skipif(not WINDOWS, reason="only the Windows host is built without pictures")
@pytest.mark.parametrize("by_option", [True, False], ids=["png_option", "pngout_command"])
def test_the_windows_host_says_it_cannot_draw_pictures(module, tmp_path, by_option):
    picture = tmp_path / "model.png"
    process = import_with_picture(module, tmp_path, picture, by_option)
    assert process.returncode == 1
    assert process.stderr == f"cannot write {picture}: this build of the host cannot draw pictures\n".encode()
    assert not picture.exists()
