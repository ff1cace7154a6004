"""The picture of an import: the saved drawing drawn by ezdxf's own drawing add-on, and the host's PNG files."""
import struct
import subprocess
from pathlib import Path

import matplotlib

matplotlib.use("Agg")

import ezdxf  # noqa: E402
import matplotlib.image  # noqa: E402
import pytest  # noqa: E402
from ezdxf.addons.drawing import matplotlib as ezdxf_drawing  # noqa: E402

from conftest import SESSION_TIMEOUT  # noqa: E402

SHIPPED_EXAMPLE = Path(__file__).resolve().parents[2] / "examples" / "sphere.stl"
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
PICTURE_SIZE = (1024, 768)


def png_size(data):
    """Width and height from the PNG's header chunk, after its signature."""
    assert data[:8] == PNG_SIGNATURE
    assert data[12:16] == b"IHDR"
    return struct.unpack(">II", data[16:24])


def run_host(module, options, lines, cwd):
    text = "".join(line + "\n" for line in lines).encode("utf-8")
    return subprocess.run(
        [str(module.host), *options, str(module.path)],
        input=text, capture_output=True, cwd=cwd, timeout=SESSION_TIMEOUT,
    )


def import_lines():
    return ["stlin", "", str(SHIPPED_EXAMPLE)]


def test_another_library_draws_the_saved_drawing(import_stl, tmp_path):
    import_stl(SHIPPED_EXAMPLE.read_bytes())
    document = ezdxf.readfile(tmp_path / "drawing.dxf")
    drawn = tmp_path / "drawn-by-ezdxf.png"
    ezdxf_drawing.qsave(document.modelspace(), str(drawn))
    width, height = png_size(drawn.read_bytes())
    assert width > 0 and height > 0


# The picture by the option after the session, or by the host's command in it.
@pytest.mark.parametrize("by_option", [True, False], ids=["png_option", "pngout_command"])
def test_the_host_writes_the_picture_of_the_import(module, tmp_path, by_option):
    picture = tmp_path / "model.png"
    options = ["--png", str(picture)] if by_option else []
    lines = import_lines() + ([] if by_option else ["pngout", str(picture)]) + ["quit"]
    process = run_host(module, options, lines, tmp_path)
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
    options = ["--png", str(picture)] if by_option else []
    lines = import_lines() + ([] if by_option else ["pngout", str(picture)]) + ["quit"]
    process = run_host(module, options, lines, tmp_path)
    assert process.returncode == 1
    assert process.stderr == f"cannot write {picture}: No such file or directory\n".encode()
    assert not picture.exists()
