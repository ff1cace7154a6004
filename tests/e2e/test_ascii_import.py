"""End-to-end: ASCII STL files imported by each module's host, the saved drawing read back."""
from pathlib import Path

import pytest

from stl_files import ascii_stl_text
from transcript import ZOOM_ECHO, ended_at, malformed_at

EXAMPLES = Path(__file__).resolve().parents[2] / "examples"

TRIANGLES = [
    ((0.0, 0.0, 0.0), (1.0, 0.0, 0.0), (0.0, 1.0, 0.0)),
    ((1.0, 1.0, 1.0), (2.0, 1.0, 1.0), (1.0, 2.0, 1.0)),
    ((0.5, -2.25, 10.0), (0.125, 0.0, -1.0), (3.0, 4.0, 5.0)),
]
FIRST, SECOND, _ = TRIANGLES


def well_formed_lines(triangles=TRIANGLES):
    """The header, seven lines a facet and the end-solid line, without line ends."""
    return ascii_stl_text(triangles).split("\n")[:-1]


def facet_line(facet, offset):
    """Where a line of a facet stands in the file, counted from 0 at the header:
    offset 0 is the facet line, 2 to 4 the vertex lines, 5 the end-loop line."""
    return 7 * facet + 1 + offset


def with_line(index, text):
    """The well-formed lines with one of them replaced."""
    lines = well_formed_lines()
    lines[index] = text
    return lines


def data(lines, line_end="\n", final_line_end=True):
    return (line_end.join(lines) + (line_end if final_line_end else "")).encode("latin-1")


def reader_output(result, path):
    """What the command line showed between the chosen path and the zoom."""
    stdout = result.stdout
    start = stdout.index(bytes(path)) + len(bytes(path))
    return stdout[start : stdout.index(ZOOM_ECHO, start)]


def face_corners(drawing):
    return [face.corners for face in drawing.faces]


def as_faces(triangles):
    """The corners of the faces the triangles give: the third one twice."""
    return [(*triangle, triangle[2]) for triangle in triangles]


LONG = "x" * 300
LINES = well_formed_lines()
WITHOUT_END_SOLID = LINES[:-1]
SECOND_FACET = facet_line(1, 0)
EMPTY_LINE_BETWEEN_FACETS = LINES[:SECOND_FACET] + [""] + LINES[SECOND_FACET:]


def tab_indented(lines):
    """Loop and vertex lines indented with tabs. The facet lines keep their
    spaces, so that the command still takes the file for ASCII."""
    return [line.replace("  ", "\t") if "loop" in line or "vertex" in line else line for line in lines]


CASES = [
    pytest.param(data(LINES), TRIANGLES, b"", id="well-formed"),
    pytest.param(data(LINES, final_line_end=False), TRIANGLES, b"", id="no-final-line-feed"),
    pytest.param(data(WITHOUT_END_SOLID), TRIANGLES, b"", id="no-end-solid"),
    pytest.param(data(WITHOUT_END_SOLID, final_line_end=False), TRIANGLES, b"",
                 id="no-end-solid-no-final-line-feed"),
    # No "facet" on the second line: read as binary, and too short for that,
    # but a text solid with no facet is no broken file.
    pytest.param(data(LINES[:1] + LINES[-1:]), [], b"", id="header-then-end-solid"),
    pytest.param(data(LINES[:1] + LINES[-1:] + ["solid more"]), [], b"\n the file ends before its facet count!",
                 id="header-then-end-solid-then-text"),
    # The reader stops at an empty line or an end-solid line, and says so
    # when more than white space follows.
    pytest.param(data(EMPTY_LINE_BETWEEN_FACETS), [FIRST], ended_at(SECOND_FACET), id="empty-line-between-facets"),
    pytest.param(data(EMPTY_LINE_BETWEEN_FACETS, line_end="\r\n"), [FIRST], ended_at(SECOND_FACET),
                 id="crlf-empty-line-between-facets"),
    pytest.param(data(LINES + LINES), TRIANGLES, ended_at(facet_line(3, 0)), id="two-solids"),
    pytest.param(data(LINES + ["", "  ", "\t"]), TRIANGLES, b"", id="white-space-after-the-end-solid"),
    pytest.param(data(with_line(facet_line(1, 4), "      vertex 1 2")), [FIRST], malformed_at(12),
                 id="third-vertex-of-second-facet"),
    pytest.param(data(tab_indented(LINES)), [], malformed_at(3), id="tab-indented"),
    pytest.param(data(WITHOUT_END_SOLID + ["ENDSOLID mesh"]), TRIANGLES, malformed_at(facet_line(3, 2)),
                 id="end-solid-in-capitals"),
    pytest.param(data(WITHOUT_END_SOLID + ["\tendsolid mesh"]), TRIANGLES, malformed_at(facet_line(3, 2)),
                 id="end-solid-after-tab"),
    pytest.param(data(with_line(SECOND_FACET, "\0" + LINES[SECOND_FACET])), [FIRST], ended_at(SECOND_FACET),
                 id="nul-starts-a-facet-line"),
    pytest.param(data(LINES[:SECOND_FACET]) + b"\x1a" + data(LINES[SECOND_FACET:]), [FIRST], b"",
                 id="substitute-character-ends-the-file"),
    # Mended: a coordinate that is not finite is a malformed line, not a point.
    pytest.param(data(with_line(facet_line(1, 3), "      vertex 1e400 1 1")), [FIRST], malformed_at(11),
                 id="infinite-coordinate"),
    pytest.param(data(with_line(facet_line(1, 2), "      vertex 0 0e999 1")), [FIRST], malformed_at(10),
                 id="not-a-number-coordinate"),
    # Lines longer than 255 characters: the stream fails, and every later line reads as empty.
    pytest.param(data(with_line(facet_line(1, 2), "vertex 1 1 1".ljust(255))), TRIANGLES, b"",
                 id="vertex-line-of-255-characters"),
    pytest.param(data(with_line(SECOND_FACET, "  facet normal 0 0 1 " + LONG)), [FIRST], malformed_at(10),
                 id="long-facet-line"),
    pytest.param(data(with_line(facet_line(1, 1), "    outer loop " + LONG)), [FIRST], malformed_at(10),
                 id="long-outer-loop-line"),
    pytest.param(data(with_line(facet_line(1, 2), "      vertex 1 1 1".ljust(300))), [FIRST],
                 malformed_at(11), id="long-first-vertex-line"),
    pytest.param(data(with_line(facet_line(1, 2), "      vertex".ljust(260) + "1 1 1")), [FIRST],
                 malformed_at(10), id="long-first-vertex-line-cut-before-its-numbers"),
    pytest.param(data(with_line(facet_line(1, 4), "      vertex 1 2 1".ljust(300))), [FIRST, SECOND],
                 ended_at(facet_line(2, 0)), id="long-third-vertex-line"),
    pytest.param(data(with_line(facet_line(1, 5), "    endloop " + LONG)), [FIRST, SECOND],
                 ended_at(facet_line(2, 0)), id="long-end-loop-line"),
]


@pytest.mark.parametrize("stl, triangles, output", CASES)
def test_ascii_file_imports_as_it_should(import_stl, tmp_path, stl, triangles, output):
    result = import_stl(stl)
    assert face_corners(result.drawing) == as_faces(triangles)
    assert all(face.layer == "stl_layer" for face in result.drawing.faces)
    assert "stl_layer" in result.drawing.layers
    # The messages come before the zoom, which runs after every return of the reader.
    assert reader_output(result, tmp_path / "model.stl") == output


@pytest.mark.parametrize(
    "lines",
    [pytest.param(LINES, id="well-formed"),
     pytest.param(with_line(facet_line(1, 4), "      vertex 1 2"), id="malformed")],
)
def test_crlf_line_ends_give_the_same_drawing(import_stl, lines):
    with_lf = import_stl(data(lines), name="lf.stl")
    with_crlf = import_stl(data(lines, line_end="\r\n"), name="crlf.stl")
    assert with_crlf.drawing == with_lf.drawing
    assert with_crlf.stdout.replace(b"crlf.stl", b"lf.stl") == with_lf.stdout


def test_coordinates_take_the_value_of_their_digits(import_stl):
    # 0.3 is read as pow(10, -1) * 3, one step above the double nearest to 0.3.
    stl = data(with_line(facet_line(0, 2), "      vertex 0.3 -0.7 1.5D1"))
    result = import_stl(stl)
    assert result.drawing.faces[0].corners[0] == (0.30000000000000004, -0.7000000000000001, 15.0)


def test_the_ascii_example_is_a_closed_cube(import_stl):
    result = import_stl((EXAMPLES / "cube-ascii.stl").read_bytes())
    faces = result.drawing.faces
    assert len(faces) == 12
    assert result.drawing.extents == ((0.0, 0.0, 0.0), (1.0, 1.0, 1.0))
    edges = {}
    for face in faces:
        corners = face.corners[:3]
        for start, end in zip(corners, corners[1:] + corners[:1]):
            edges[(start, end)] = edges.get((start, end), 0) + 1
    # Closed and consistently oriented: every edge is met once each way.
    assert all(count == 1 and edges.get((end, start)) == 1 for (start, end), count in edges.items())
