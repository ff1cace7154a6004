"""Bad inputs of every kind a user can give, in both modules: each gives a clear
message, no crash, and a drawing that audits clean and keeps every face read
before the fault."""
import os

import pytest

from conftest import POSIX_KIND, WINDOWS
from drawing import read_drawing
from stl_files import ascii_stl_text, binary_stl
from transcript import CANNOT_OPEN_MESSAGE, CANNOT_READ_MESSAGE, ended_at, malformed_at, zoom_count

TRIANGLES = [
    ((0.0, 0.0, 0.0), (1.0, 0.0, 0.0), (0.0, 1.0, 0.0)),
    ((1.0, 1.0, 1.0), (2.0, 1.0, 1.0), (1.0, 2.0, 1.0)),
]
FIRST = TRIANGLES[0]
LINES = ascii_stl_text(TRIANGLES).split("\n")[:-1]
LONG = "x" * 300


def ascii_with(index, text):
    """The two-facet ASCII file with one line replaced, as bytes."""
    lines = list(LINES)
    lines[index] = text
    return ("\n".join(lines) + "\n").encode("latin-1")


def corners(drawing):
    return [face.corners[:3] for face in drawing.faces]


# File contents: (data, corners of the faces kept, what the reader prints).
FILE_CASES = [
    pytest.param(b"solid x\nfacet\n\xff\xfe\x00\x01garbage\x80\x9f", [], malformed_at(3),
                 id="binary garbage that classifies as ASCII"),
    pytest.param(("solid " + LONG + "\n" + "\n".join(LINES[1:]) + "\n").encode(), None, None,
                 id="over-long header: the file is binary"),
    pytest.param(ascii_with(7, "  endfacet " + LONG), [FIRST], ended_at(8), id="over-long end-facet line"),
    pytest.param(ascii_with(15, "endsolid " + LONG), TRIANGLES, b"", id="over-long end-solid line"),
    pytest.param(ascii_with(3, "      vertex 0 0\0 0"), [], malformed_at(3), id="NUL inside a vertex line"),
    pytest.param(("solid x\0y\n" + "\n".join(LINES[1:]) + "\n").encode(), TRIANGLES, b"", id="NUL in the header"),
    pytest.param(ascii_with(5, "      vertex 0 1 0\x1a rest"), [FIRST], b"", id="0x1A inside a vertex line"),
    pytest.param(binary_stl([((26.0, 0.0, 0.0), (1.0, 0.0, 0.0), (0.0, 1.0, 0.0))], header=b"\x1a\r\n\x1a"),
                 [((26.0, 0.0, 0.0), (1.0, 0.0, 0.0), (0.0, 1.0, 0.0))], b"",
                 id="0x1A and CR LF bytes in a binary file"),
    pytest.param(b"\0" * 400, [], b"", id="NUL bytes only"),
]


@pytest.mark.parametrize("data, kept, output", FILE_CASES)
def test_bad_file_contents(import_stl, data, kept, output):
    result = import_stl(data)

    assert "stl_layer" in result.drawing.layers
    if kept is None:
        # Read as binary: the header's text bytes are the count, and the
        # records the file holds are kept; the rest is reported.
        assert b"\n the file ends after " in result.stdout
        return
    assert corners(result.drawing) == kept
    if output:
        assert result.stdout.count(output) == 1, result.stdout.decode(errors="replace")
    else:
        assert b"\n there is problem" not in result.stdout
        assert b"\n the file " not in result.stdout


def test_every_file_of_1_to_83_bytes_gives_the_layer_and_says_it_ends_early(run_session, tmp_path):
    # Shorter than a header and its count field, in one session.
    whole = binary_stl(TRIANGLES)
    lines = []
    for size in range(1, 84):
        path = tmp_path / f"short{size}.stl"
        path.write_bytes(whole[:size])
        lines += [b"stlin", b"", os.fsencode(path)]
    output = tmp_path / "drawing.dxf"
    process = run_session(lines + [b"dxfout", os.fsencode(output), b"quit"])

    assert process.returncode == 0 and process.stderr == b""
    assert zoom_count(process.stdout) == 83
    assert process.stdout.count(b"\n the file ends before its facet count!") == 83
    assert process.stdout.count(b"\n the file ") == 83
    drawing = read_drawing(output)
    assert drawing.faces == []
    assert list(drawing.layers) == ["0", "stl_layer"]


@pytest.mark.skipif(os.geteuid() == 0, reason="root reads a file whatever its mode")
def test_an_unreadable_file_is_reported(import_stl, tmp_path):
    path = tmp_path / "model.stl"
    path.write_bytes(binary_stl(TRIANGLES))
    path.chmod(0)

    result = import_stl(None)

    assert result.stdout.count(CANNOT_OPEN_MESSAGE) == 1
    assert result.drawing.faces == []


@POSIX_KIND
def test_a_file_whose_first_read_fails_is_reported_and_the_layer_made(run_session, tmp_path):
    # The host's own memory as a file: it opens, and reading its start fails.
    output = tmp_path / "drawing.dxf"
    process = run_session(["stlin", "", "/proc/self/mem", "dxfout", str(output), "quit"])

    assert process.returncode == 0 and process.stderr == b""
    assert process.stdout.count(b"\n the file ") == 1
    assert process.stdout.count(CANNOT_READ_MESSAGE) == 1
    assert zoom_count(process.stdout) == 1
    drawing = read_drawing(output)
    assert drawing.faces == []
    assert list(drawing.layers) == ["0", "stl_layer"]


@pytest.mark.parametrize(
    "name",
    [
        pytest.param(b'my "model" \xff\xfe.stl', id="spaces, quotes and bytes that are not UTF-8",
                     marks=pytest.mark.skipif(WINDOWS, reason="Wine gives Windows programs Linux file names "
                                              "as UTF-8: a name whose bytes are not UTF-8 has no Windows name")),
        pytest.param("m\u00f6del \u6a21\u578b \U0001f600.stl".encode(), id="UTF-8 beyond the code page"),
        pytest.param(b"%s%n%x.stl", id="format directives"),
        pytest.param(b"d" * 200 + b".stl", id="a long name"),
    ],
)
def test_any_file_name_imports(import_stl, name):
    result = import_stl(binary_stl(TRIANGLES), name=name)

    assert corners(result.drawing) == TRIANGLES
    assert name in result.stdout
    assert b"\n the file " not in result.stdout


def test_a_dialog_reply_of_300_characters_names_a_missing_file(import_stl):
    name = b"m" * 300 + b".stl"

    result = import_stl(None, name=name)

    assert result.stdout.count(CANNOT_OPEN_MESSAGE) == 1
    assert result.drawing.faces == []
