"""Builds STL files byte by byte: binary files with every field under the test's control, and ASCII text."""
import math
import struct
from dataclasses import dataclass

HEADER_SIZE = 80
RECORD_SIZE = 50
NO_NORMAL = (0.0, 0.0, 0.0)


def single(value):
    """The double that a 32-bit float holding value widens to, exactly."""
    return struct.unpack("<f", struct.pack("<f", value))[0]


def singles(point):
    return tuple(single(coordinate) for coordinate in point)


def binary_record(triangle, normal=NO_NORMAL, attribute=b"\0\0"):
    """One 50-byte facet record: normal, three vertices, a 2-byte attribute field."""
    assert len(attribute) == 2
    coordinates = [*normal, *triangle[0], *triangle[1], *triangle[2]]
    return struct.pack("<12f", *coordinates) + attribute


def binary_stl(triangles, *, header=b"", count=None, normal=NO_NORMAL, attribute=b"\0\0", trailing=b""):
    """A binary STL file: the header padded with zero bytes to 80, the count field
    (the number of triangles unless given; any 32-bit value), the records, then trailing bytes."""
    assert len(header) <= HEADER_SIZE
    if count is None:
        count = len(triangles)
    records = b"".join(binary_record(triangle, normal, attribute) for triangle in triangles)
    return header.ljust(HEADER_SIZE, b"\0") + struct.pack("<I", count & 0xFFFFFFFF) + records + trailing


def ascii_stl_text(triangles, *, name="mesh", normal=NO_NORMAL, line_end="\n"):
    """An ASCII STL file as text: seven lines a facet between the solid lines."""
    def numbers(point):
        return " ".join(repr(float(coordinate)) for coordinate in point)

    lines = [f"solid {name}"]
    for triangle in triangles:
        lines.append(f"  facet normal {numbers(normal)}")
        lines.append("    outer loop")
        lines.extend(f"      vertex {numbers(vertex)}" for vertex in triangle)
        lines.append("    endloop")
        lines.append("  endfacet")
    lines.append(f"endsolid {name}")
    return line_end.join(lines) + line_end


def ascii_stl(triangles, **options):
    return ascii_stl_text(triangles, **options).encode("ascii")


@dataclass(frozen=True)
class BinaryContent:
    count: int  # the count field, signed
    records: int  # complete records the file holds of those counted
    triangles: list  # the records' triangles with finite coordinates, widened to double
    invalid: int  # records with a non-finite vertex coordinate


def read_as_binary(data):
    """What a binary reader that stops at the end of the data finds in data."""
    if len(data) < HEADER_SIZE + 4:
        return BinaryContent(0, 0, [], 0)
    (count,) = struct.unpack_from("<i", data, HEADER_SIZE)
    records = max(0, min(count, (len(data) - HEADER_SIZE - 4) // RECORD_SIZE))
    triangles, invalid = [], 0
    for index in range(records):
        values = struct.unpack_from("<12f", data, HEADER_SIZE + 4 + RECORD_SIZE * index)
        if all(math.isfinite(value) for value in values[3:]):
            triangles.append((values[3:6], values[6:9], values[9:12]))
        else:
            invalid += 1
    return BinaryContent(count, records, triangles, invalid)


def write_large_binary_stl(path, facets):
    """Writes a binary file of that many distinct facets, quickly (numpy is
    only needed here)."""
    import numpy

    records = numpy.zeros(facets, dtype=[("normal", "<f4", 3), ("corners", "<f4", 9), ("attribute", "<u2")])
    records["corners"] = numpy.arange(9 * facets, dtype=numpy.float32).reshape(facets, 9)
    with open(path, "wb") as out:
        out.write(b"\0" * HEADER_SIZE + numpy.uint32(facets).tobytes() + records.tobytes())
    return path
