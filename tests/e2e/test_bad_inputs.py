"""Bad inputs of every kind a user can give, in both modules: each gives a clear
message, no crash, and a drawing that audits clean and keeps every face read
before the fault."""
import os
import subprocess

import pytest

from conftest import SESSION_TIMEOUT
from drawing import read_drawing
from stl_files import ascii_stl_text, binary_stl
from transcript import CANNOT_OPEN_MESSAGE, zoom_count

TRIANGLES = [
    ((0.0, 0.0, 0.0), (1.0, 0.0, 0.0), (0.0, 1.0, 0.0)),
    ((1.0, 1.0, 1.0), (2.0, 1.0, 1.0), (1.0, 2.0, 1.0)),
]
FIRST = TRIANGLES[0]
LINES = ascii_stl_text(TRIANGLES).split("\n")[:-1]
LONG = "x" * 300
FORMAT_MESSAGE = b"\n there is problem in the format of the file!"
REPLY_TOO_LONG = b"\nThe reply is longer than 132 characters and was not taken."
INVALID_LAYER_CHARACTERS = '<>/\\":;?*|,=`'


def malformed_at(line_number):
    return FORMAT_MESSAGE + b"\n there is problem in the format of the file in the line %d!" % line_number


def invalid_layer_message(name):
    return b'\n the layer name "%s" is not valid!' % name


def ascii_with(index, text):
    """The two-facet ASCII file with one line replaced, as bytes."""
    lines = list(LINES)
    lines[index] = text
    return ("\n".join(lines) + "\n").encode("latin-1")


def corners(drawing):
    return [face.corners[:3] for face in drawing.faces]


def run_bytes(module, lines, cwd):
    """A host session whose lines are bytes, for replies that are not UTF-8."""
    return subprocess.run(
        [str(module.host), str(module.path)],
        input=b"".join(line + b"\n" for line in lines),
        capture_output=True,
        cwd=cwd,
        timeout=SESSION_TIMEOUT,
    )


def import_bytes(module, tmp_path, data, layer_reply=b"", name=b"model.stl"):
    """Imports data written under name with the layer reply; returns the process and the saved drawing."""
    path = os.fsencode(tmp_path) + b"/" + name
    if data is not None:
        with open(path, "wb") as stream:
            stream.write(data)
    output = tmp_path / "drawing.dxf"
    process = run_bytes(module, [b"stlin", layer_reply, path, b"dxfout", os.fsencode(output), b"quit"], tmp_path)
    assert process.returncode == 0, process.stderr.decode(errors="replace")
    assert process.stderr == b""
    assert zoom_count(process.stdout) == 1, process.stdout.decode(errors="replace")
    return process, read_drawing(output)


# File contents: (data, corners of the faces kept, what the reader prints).
FILE_CASES = [
    pytest.param(b"solid x\nfacet\n\xff\xfe\x00\x01garbage\x80\x9f", [], malformed_at(3),
                 id="binary garbage that classifies as ASCII"),
    pytest.param(("solid " + LONG + "\n" + "\n".join(LINES[1:]) + "\n").encode(), None, None,
                 id="over-long header: the file is binary"),
    pytest.param(ascii_with(7, "  endfacet " + LONG), [FIRST], b"", id="over-long end-facet line"),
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
def test_bad_file_contents(module, tmp_path, data, kept, output):
    process, drawing = import_bytes(module, tmp_path, data)

    assert "stl_layer" in drawing.layers
    if kept is None:
        # Read as binary: the header's text bytes are the count, and the
        # records the file holds are kept; the rest is reported.
        assert b"\n the file ends after " in process.stdout
        return
    assert corners(drawing) == kept
    if output:
        assert process.stdout.count(output) == 1, process.stdout.decode(errors="replace")
    else:
        assert b"\n there is problem" not in process.stdout
        assert b"\n the file " not in process.stdout


def test_every_file_of_1_to_83_bytes_gives_the_layer_and_nothing_else(module, tmp_path):
    # Shorter than a header and its count field, in one session.
    whole = binary_stl(TRIANGLES)
    lines = []
    for size in range(1, 84):
        path = tmp_path / f"short{size}.stl"
        path.write_bytes(whole[:size])
        lines += [b"stlin", b"", os.fsencode(path)]
    output = tmp_path / "drawing.dxf"
    process = run_bytes(module, lines + [b"dxfout", os.fsencode(output), b"quit"], tmp_path)

    assert process.returncode == 0 and process.stderr == b""
    assert zoom_count(process.stdout) == 83
    assert b"\n the file " not in process.stdout
    drawing = read_drawing(output)
    assert drawing.faces == []
    assert list(drawing.layers) == ["0", "stl_layer"]


@pytest.mark.skipif(os.geteuid() == 0, reason="root reads a file whatever its mode")
def test_an_unreadable_file_is_reported(module, tmp_path):
    path = tmp_path / "model.stl"
    path.write_bytes(binary_stl(TRIANGLES))
    path.chmod(0)

    process, drawing = import_bytes(module, tmp_path, None)

    assert process.stdout.count(CANNOT_OPEN_MESSAGE) == 1
    assert drawing.faces == []


@pytest.mark.parametrize(
    "reply, layer, output",
    [
        pytest.param(b"x" * 300, "stl_layer", REPLY_TOO_LONG, id="reply of 300 characters"),
        pytest.param(b"%s%n%x", "%s%n%x", b"", id="format directives taken literally"),
        pytest.param(b"two words", "two", b"", id="a space ends the reply"),
    ],
)
def test_layer_replies(module, tmp_path, reply, layer, output):
    process, drawing = import_bytes(module, tmp_path, binary_stl(TRIANGLES), layer_reply=reply)

    assert list(drawing.layers) == ["0", layer]
    assert [face.layer for face in drawing.faces] == [layer, layer]
    assert process.stdout.count(reply) == 1  # echoed once, never expanded
    if output:
        assert process.stdout.count(output) == 1


@pytest.mark.parametrize("character", INVALID_LAYER_CHARACTERS)
def test_an_invalid_layer_name_is_reported_and_nothing_is_added(module, tmp_path, character):
    name = b"bad" + character.encode() + b"%s%n%x"

    process, drawing = import_bytes(module, tmp_path, binary_stl(TRIANGLES), layer_reply=name)

    assert process.stdout.count(invalid_layer_message(name)) == 1
    assert list(drawing.layers) == ["0"]
    assert drawing.faces == []


@pytest.mark.parametrize(
    "reply, narrow",
    [
        pytest.param(b"caf\xe9", b"caf?", id="a byte that is not UTF-8"),
        pytest.param("l\u0101yer".encode(), b"l?yer", id="a letter outside the code page"),
        pytest.param("\u4e2d_\U0001f600".encode(), b"?_?", id="a CJK letter and one beyond U+FFFF"),
    ],
)
def test_a_layer_name_with_a_character_the_narrow_code_page_lacks_is_not_valid(module, tmp_path, reply, narrow):
    # Narrow host text is Windows-1252: what it lacks becomes "?", which no
    # layer name may hold; both modules check the narrow name.
    process, drawing = import_bytes(module, tmp_path, binary_stl(TRIANGLES), layer_reply=reply)

    assert process.stdout.count(invalid_layer_message(narrow)) == 1
    assert list(drawing.layers) == ["0"]
    assert drawing.faces == []


@pytest.mark.parametrize(
    "name",
    [
        pytest.param(b'my "model" \xff\xfe.stl', id="spaces, quotes and bytes that are not UTF-8"),
        pytest.param("m\u00f6del \u6a21\u578b \U0001f600.stl".encode(), id="UTF-8 beyond the code page"),
        pytest.param(b"%s%n%x.stl", id="format directives"),
        pytest.param(b"d" * 200 + b".stl", id="a long name"),
    ],
)
def test_any_file_name_imports(module, tmp_path, name):
    process, drawing = import_bytes(module, tmp_path, binary_stl(TRIANGLES), name=name)

    assert corners(drawing) == TRIANGLES
    assert name in process.stdout
    assert b"\n the file " not in process.stdout


def test_a_dialog_reply_of_300_characters_names_a_missing_file(module, tmp_path):
    name = b"m" * 300 + b".stl"

    process, drawing = import_bytes(module, tmp_path, None, name=name)

    assert process.stdout.count(CANNOT_OPEN_MESSAGE) == 1
    assert drawing.faces == []
