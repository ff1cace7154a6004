"""Files written by an independent STL library (Debian's python3-stl), imported
by both modules and read back by ezdxf: every corner must arrive bit for bit."""
import math
import re
import struct

import numpy
import pytest
from stl import Mode, mesh

from drawing import bit_exact

pytestmark = pytest.mark.filterwarnings("ignore::FutureWarning")


def bumpy_mesh(count):
    """A deterministic mesh of count triangles on a bumpy surface."""
    generator = numpy.random.default_rng(20261218)
    model = mesh.Mesh(numpy.zeros(count, dtype=mesh.Mesh.dtype))
    model.vectors[:] = generator.normal(scale=37.5, size=(count, 3, 3)).astype(numpy.float32)
    return model


def text_value(number):
    """A coordinate of an ASCII file as the importer must compute it: digits
    accumulated left to right, the fraction through pow(10, -k), the exponent
    through pow(10, e), each step rounded to double."""
    found = re.fullmatch(r"([+-]?)(\d*)(?:\.(\d*))?(?:[eEdD]([+-]?\d+))?", number)
    sign, whole, fraction, exponent = found.groups()
    value = 0.0
    for digit in whole:
        value = value * 10 + int(digit)
    if sign == "-":
        value = -value
    if fraction:
        accumulated = 0.0
        for digit in fraction:
            accumulated = accumulated * 10 + int(digit)
        part = math.pow(10, -len(fraction)) * accumulated
        value = value - part if sign == "-" else value + part
    if exponent is not None:
        value = math.pow(10, int(exponent)) * value
    return value


def expected_ascii_corners(text, layer):
    corners = []
    for line in text.splitlines():
        words = line.split()
        if words and words[0] == "vertex":
            corners.append(tuple(text_value(word) for word in words[1:4]))
    triangles = [corners[index:index + 3] for index in range(0, len(corners), 3)]
    return [(layer, tuple(tuple(value.hex() for value in corner) for corner in triangle + [triangle[2]]), 0)
            for triangle in triangles]


def test_binary_files_of_another_writer(import_stl, tmp_path):
    model = bumpy_mesh(300)
    model.save(str(tmp_path / "written.stl"), mode=Mode.BINARY)
    result = import_stl((tmp_path / "written.stl").read_bytes(), layer_reply="scan")
    expected = [
        ("scan", tuple(tuple(float(value).hex() for value in corner) for corner in list(triangle) + [triangle[2]]), 0)
        for triangle in mesh.Mesh.from_file(str(tmp_path / "written.stl")).vectors
    ]
    assert bit_exact(result.drawing.faces) == expected
    assert result.drawing.layers["scan"].color == 1


def test_ascii_files_of_another_writer(import_stl, tmp_path):
    model = bumpy_mesh(300)
    model.save(str(tmp_path / "written.stl"), mode=Mode.ASCII)
    data = (tmp_path / "written.stl").read_bytes()
    result = import_stl(data, layer_reply="scan")
    assert b"problem" not in result.stdout
    assert bit_exact(result.drawing.faces) == expected_ascii_corners(data.decode("ascii"), "scan")
    assert len(result.drawing.faces) == 300


@pytest.mark.parametrize("text, value", [("0.3", 0.30000000000000004), ("1.5e+002", 150.0),
                                         ("-2.0D-1", -0.2), (".5", 0.5), ("007", 7.0)])
def test_the_reference_computation_itself(text, value):
    assert struct.pack("<d", text_value(text)) == struct.pack("<d", value)
