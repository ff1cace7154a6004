"""End to end in both modules: stlin imports binary STL files into the host, the drawing is saved as DXF and read back."""
import math
import re
from pathlib import Path

import pytest

from drawing import Face, Layer, bit_exact, read_drawing
from stl_files import ascii_stl, ascii_stl_text, binary_record, binary_stl, read_as_binary, singles
from transcript import CANNOT_OPEN_MESSAGE, LAYER_PROMPT, ZOOM_ECHO, invalid_message, truncated_message, zoom_count

NAN = math.nan
INF = math.inf
DEFAULT_LAYER = "stl_layer"
LAYER_ZERO = ("0", Layer(7))
NEW_LAYER = Layer(1)  # red, the nearest index colour to the red the import sets

TRIANGLE = ((0.0, 0.0, 0.0), (1.0, 0.0, 0.0), (0.0, 1.0, 0.0))
# Values that show any rounding, any loss of the sign of zero or any change
# of order: none is exact in decimal, some at the edges of single precision.
AWKWARD = [
    ((0.1, 0.2, 0.3), (-0.0, 1e-40, -1e-45), (3.4028234663852886e38, -3.4028234663852886e38, 1.1754943508222875e-38)),
    ((1 / 3, 2 / 3, -7.25), (16777217.0, -123456.789, 0.5), (1e10, -1e-10, 42.0)),
    ((5.0, 5.0, 5.0), (5.0, 5.0, 5.0), (5.0, 5.0, 5.0)),
]
HUNDRED = [((i * 0.1, i * 0.2, -i * 0.3), (i + 0.7, 1.0, 0.0), (0.0, i * 1.5, 2.0)) for i in range(100)]
NOT_READ = binary_record(((9.0, 9.0, 9.0),) * 3)  # a complete record that no count covers


def faces_of(triangles, layer=DEFAULT_LAYER):
    """A triangle becomes a face with its three corners widened exactly from
    single precision, the third repeated as the fourth, all edges visible."""
    faces = []
    for triangle in triangles:
        first, second, third = (singles(vertex) for vertex in triangle)
        faces.append(Face(layer, (first, second, third, third), 0))
    return faces


def extents_of(faces):
    corners = [corner for face in faces for corner in face.corners]
    return (
        tuple(min(corner[axis] for corner in corners) for axis in range(3)),
        tuple(max(corner[axis] for corner in corners) for axis in range(3)),
    )


def assert_no_message(stdout):
    # Every message of the import starts a line with a space; the host's
    # own lines start with a capital.
    assert re.search(rb"\n [a-z0-9]", stdout) is None, stdout.decode(errors="replace")


def assert_said_once_before_zoom(stdout, message):
    assert stdout.count(message) == 1, stdout.decode(errors="replace")
    assert stdout.index(message) < stdout.index(ZOOM_ECHO)


@pytest.mark.parametrize(
    "triangles, options",
    [
        pytest.param([TRIANGLE], {}, id="one facet"),
        pytest.param(AWKWARD, {}, id="awkward values in file order"),
        pytest.param(HUNDRED, {}, id="a hundred facets"),
        pytest.param(AWKWARD, {"normal": (NAN, INF, -2.0), "attribute": b"\xff\xff"}, id="normal and attribute ignored"),
        pytest.param(AWKWARD, {"header": bytes(range(1, 81))}, id="header ignored"),
        pytest.param(AWKWARD, {"trailing": NOT_READ + b"junk"}, id="bytes after the counted records ignored"),
    ],
)
def test_every_facet_becomes_a_face_on_a_new_red_layer(import_stl, triangles, options):
    result = import_stl(binary_stl(triangles, **options))

    expected = faces_of(triangles)
    assert bit_exact(result.drawing.faces) == bit_exact(expected)
    assert list(result.drawing.layers.items()) == [LAYER_ZERO, (DEFAULT_LAYER, NEW_LAYER)]
    assert LAYER_PROMPT in result.stdout
    assert_no_message(result.stdout)
    low, high = extents_of(expected)
    assert result.drawing.extents == (low, high)
    view = result.drawing.view
    assert view.center == pytest.approx(((low[0] + high[0]) / 2, (low[1] + high[1]) / 2))
    assert view.height >= (high[1] - low[1]) * (1 - 1e-12)
    assert view.height * view.aspect >= (high[0] - low[0]) * (1 - 1e-12)


SHORT = b"\n the file ends before its facet count!"
IMPOSSIBLE_COUNT = b"\n the facet count is not a number of facets the file can hold!"


@pytest.mark.parametrize(
    "data, message",
    [
        pytest.param(b"", SHORT, id="empty file"),
        pytest.param(b"\x01" * 50, SHORT, id="ends within the header"),
        pytest.param(binary_stl([])[:82], SHORT, id="ends within the count field"),
        pytest.param(binary_stl([]), None, id="84 bytes with count 0"),
        pytest.param(binary_stl([]) + NOT_READ, None, id="count 0 with a record after it"),
        pytest.param(binary_stl([TRIANGLE], count=-1), IMPOSSIBLE_COUNT, id="count with its top bit set"),
        pytest.param(binary_stl([TRIANGLE] * 50, count=2**31), IMPOSSIBLE_COUNT, id="count of 2^31 before 50 records"),
    ],
)
def test_a_file_without_facets_leaves_only_the_layer(import_stl, data, message):
    result = import_stl(data)

    assert result.drawing.faces == []
    assert list(result.drawing.layers.items()) == [LAYER_ZERO, (DEFAULT_LAYER, NEW_LAYER)]
    if message is None:
        assert_no_message(result.stdout)
    else:
        assert result.stdout.count(message) == 1, result.stdout.decode(errors="replace")


def test_an_existing_layer_is_used_unchanged(import_stl):
    result = import_stl(binary_stl(AWKWARD), layer_reply="0")

    assert bit_exact(result.drawing.faces) == bit_exact(faces_of(AWKWARD, "0"))
    assert list(result.drawing.layers.items()) == [LAYER_ZERO]


def test_a_second_import_finds_the_layer_of_the_first_whatever_its_case(run_session, tmp_path):
    first, second = tmp_path / "first.stl", tmp_path / "second.stl"
    first.write_bytes(binary_stl(AWKWARD))
    second.write_bytes(binary_stl(HUNDRED))
    output = tmp_path / "drawing.dxf"

    process = run_session(["stlin", "", str(first), "stlin", "STL_LAYER", str(second), "dxfout", str(output), "quit"])

    assert process.returncode == 0, process.stderr.decode(errors="replace")
    assert zoom_count(process.stdout) == 2
    drawing = read_drawing(output)
    assert bit_exact(drawing.faces) == bit_exact(faces_of(AWKWARD + HUNDRED))
    assert list(drawing.layers.items()) == [LAYER_ZERO, (DEFAULT_LAYER, NEW_LAYER)]


@pytest.mark.parametrize("dialog_reply", ["", "\x1b", "*Cancel*"], ids=["Enter", "Esc", "Esc as the host writes it"])
def test_a_cancelled_dialog_leaves_the_drawing_untouched(run_session, tmp_path, dialog_reply):
    output = tmp_path / "drawing.dxf"

    process = run_session(["stlin", "NewLayer", dialog_reply, "dxfout", str(output), "quit"])

    assert process.returncode == 0, process.stderr.decode(errors="replace")
    assert LAYER_PROMPT in process.stdout
    assert zoom_count(process.stdout) == 0
    assert_no_message(process.stdout)
    drawing = read_drawing(output)
    assert drawing.faces == []
    assert list(drawing.layers.items()) == [LAYER_ZERO]


# ASCII text whose first lines the cases replace: two facets follow them.
ASCII_TEXT = ascii_stl_text([TRIANGLE, AWKWARD[0]], name="part")
FACET_LINE = "facet normal 0.0 0.0 0.0"


def stl_text(*first_lines, line_end="\n"):
    rest = ASCII_TEXT.split("\n", 2)[2].replace("\n", line_end)
    return (line_end.join(first_lines) + line_end + rest).encode("ascii")


@pytest.mark.parametrize(
    "data",
    [
        pytest.param(stl_text("solid part", FACET_LINE), id="solid then facet"),
        pytest.param(ascii_stl([TRIANGLE, AWKWARD[0]]), id="facet indented with spaces"),
        pytest.param(stl_text("   solid part", FACET_LINE), id="solid indented with spaces"),
        pytest.param(stl_text("solidity", "facetious"), id="only five characters compared"),
        pytest.param(stl_text("solid part", "  " + FACET_LINE, line_end="\r\n"), id="carriage returns"),
        pytest.param(stl_text("solid" + "x" * 250, FACET_LINE), id="255-character first line"),
        pytest.param(binary_stl(AWKWARD, header=b"solid part\n  facet"), id="binary header holding two text lines"),
    ],
)
def test_text_that_looks_like_ascii_is_not_read_as_binary(import_stl, data):
    result = import_stl(data)

    as_binary = read_as_binary(data)
    assert as_binary.triangles, "the case must hold something a binary reader would take"
    assert bit_exact(result.drawing.faces) != bit_exact(faces_of(as_binary.triangles))
    assert b"\n the file ends after " not in result.stdout


@pytest.mark.parametrize(
    "data",
    [
        pytest.param(stl_text("solid part", "\t" + FACET_LINE), id="tab before facet"),
        pytest.param(stl_text("solid part", "", FACET_LINE), id="empty line before facet"),
        pytest.param(stl_text("SOLID part", FACET_LINE), id="capital SOLID"),
        pytest.param(stl_text("solid part", "FACET normal 0.0 0.0 0.0"), id="capital FACET"),
        pytest.param(stl_text("solid" + "x" * 251, FACET_LINE), id="256-character first line"),
        pytest.param(binary_stl(AWKWARD, header=b"solid exported mesh"), id="binary header beginning with solid"),
        pytest.param(binary_stl(AWKWARD, header=b"solid part\n    "), id="binary header holding a solid line"),
    ],
)
def test_files_classified_binary_are_read_as_binary(import_stl, data):
    result = import_stl(data)

    as_binary = read_as_binary(data)
    assert bit_exact(result.drawing.faces) == bit_exact(faces_of(as_binary.triangles))
    assert list(result.drawing.layers.items()) == [LAYER_ZERO, (DEFAULT_LAYER, NEW_LAYER)]
    if as_binary.records < as_binary.count:
        assert_said_once_before_zoom(result.stdout, truncated_message(as_binary.records, as_binary.count))
    else:
        assert_no_message(result.stdout)


@pytest.mark.parametrize(
    "data, triangles, message",
    [
        pytest.param(
            binary_stl(HUNDRED[:3], count=5) + binary_record(TRIANGLE)[:20],
            HUNDRED[:3],
            truncated_message(3, 5),
            id="truncated within a record",
        ),
        pytest.param(binary_stl(HUNDRED[:2], count=0x7FFFFFFF), HUNDRED[:2], truncated_message(2, 0x7FFFFFFF), id="huge count"),
        pytest.param(binary_stl([], count=3), [], truncated_message(0, 3), id="count without records"),
    ],
)
def test_a_file_shorter_than_its_count_keeps_the_complete_records(import_stl, data, triangles, message):
    result = import_stl(data)

    assert bit_exact(result.drawing.faces) == bit_exact(faces_of(triangles))
    assert list(result.drawing.layers.items()) == [LAYER_ZERO, (DEFAULT_LAYER, NEW_LAYER)]
    assert_said_once_before_zoom(result.stdout, message)


def with_coordinate(triangle, vertex, axis, value):
    changed = [list(point) for point in triangle]
    changed[vertex][axis] = value
    return tuple(tuple(point) for point in changed)


@pytest.mark.parametrize(
    "triangles, kept, skipped",
    [
        pytest.param(
            [
                AWKWARD[0],
                with_coordinate(TRIANGLE, 0, 0, NAN),
                AWKWARD[1],
                with_coordinate(TRIANGLE, 2, 2, INF),
                with_coordinate(AWKWARD[2], 1, 1, -INF),
                HUNDRED[7],
            ],
            [AWKWARD[0], AWKWARD[1], HUNDRED[7]],
            3,
            id="some facets invalid",
        ),
        pytest.param([with_coordinate(TRIANGLE, 1, 1, NAN)], [], 1, id="the only facet invalid"),
    ],
)
def test_facets_with_non_finite_coordinates_are_skipped(import_stl, triangles, kept, skipped):
    result = import_stl(binary_stl(triangles))

    expected = faces_of(kept)
    assert bit_exact(result.drawing.faces) == bit_exact(expected)
    assert list(result.drawing.layers.items()) == [LAYER_ZERO, (DEFAULT_LAYER, NEW_LAYER)]
    assert_said_once_before_zoom(result.stdout, invalid_message(skipped))
    if expected:
        assert result.drawing.extents == extents_of(expected)


@pytest.mark.parametrize("make_folder", [False, True], ids=["missing file", "folder"])
def test_a_file_that_cannot_be_opened_is_reported_after_the_layer_step(import_stl, tmp_path, make_folder):
    if make_folder:
        (tmp_path / "model.stl").mkdir()

    result = import_stl(None)

    assert result.drawing.faces == []
    assert list(result.drawing.layers.items()) == [LAYER_ZERO, (DEFAULT_LAYER, NEW_LAYER)]
    assert_said_once_before_zoom(result.stdout, CANNOT_OPEN_MESSAGE)


def test_saving_where_no_file_can_be_written_fails_the_host(run_session, tmp_path):
    output = tmp_path / "no such folder" / "drawing.dxf"

    process = run_session(["dxfout", str(output), "quit"])

    assert process.returncode != 0
    assert str(output).encode() in process.stderr
    assert not output.parent.exists()


def test_the_shipped_example_gives_the_faces_of_its_records(import_stl):
    # The same faces from every build, Windows' and Linux's, bit for bit.
    data = (Path(__file__).resolve().parents[2] / "examples" / "sphere.stl").read_bytes()
    result = import_stl(data)

    assert bit_exact(result.drawing.faces) == bit_exact(faces_of(read_as_binary(data).triangles))
