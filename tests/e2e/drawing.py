"""Reads a saved drawing back with a real DXF library, checks that it is sound and returns what it holds."""
from dataclasses import dataclass

from ezdxf import recover
from ezdxf.lldxf.encoding import decode_dxf_unicode
from ezdxf.lldxf.tagger import ascii_tags_loader


@dataclass(frozen=True)
class Layer:
    color: int  # the index colour
    true_color: tuple = None  # (red, green, blue) when the file gives one


@dataclass(frozen=True)
class Face:
    layer: str
    corners: tuple  # four (x, y, z) tuples of floats
    invisible_edges: int = 0


@dataclass(frozen=True)
class View:
    center: tuple  # (x, y)
    height: float
    aspect: float


@dataclass(frozen=True)
class Drawing:
    layers: dict  # name -> Layer, in the order of the file's layer table
    faces: list  # the model space's faces, in order
    extents: tuple  # ((x, y, z) minimum, (x, y, z) maximum)
    view: View


def _joined(text):
    """The file writes a character beyond U+FFFF as two \\U+XXXX escapes, which
    the loader decodes one by one: join the surrogate pairs."""
    return text.encode("utf-16-le", "surrogatepass").decode("utf-16-le", "surrogatepass")


def _layer_names_in_file(path, encoding):
    # The loader adds layers of its own (Defpoints) to every document: the
    # file's own layer table is read from its tags.
    with open(path, encoding=encoding, errors="surrogateescape") as stream:
        tags = list(ascii_tags_loader(stream))
    names = []
    for index, tag in enumerate(tags):
        if tag.code == 0 and tag.value == "LAYER":
            for following in tags[index + 1 :]:
                if following.code == 0:
                    break
                if following.code == 2:
                    names.append(_joined(decode_dxf_unicode(following.value)))
                    break
    return names


def _point(vector):
    return tuple(float(coordinate) for coordinate in vector)


def read_drawing(path):
    doc, auditor = recover.readfile(str(path))
    assert not auditor.errors and not auditor.fixes, (
        f"{path} needed repairs: {[e.message for e in auditor.errors + auditor.fixes]}"
    )
    audit = doc.audit()
    assert not audit.has_errors and not audit.fixes, (
        f"{path} fails its audit: {[e.message for e in audit.errors + audit.fixes]}"
    )

    records = {_joined(record.dxf.name): record for record in doc.layers}
    layers = {}
    for name in _layer_names_in_file(path, doc.encoding):
        record = records[name]
        true_color = record.rgb if record.dxf.hasattr("true_color") else None
        layers[name] = Layer(record.dxf.color, true_color)

    faces = []
    for entity in doc.modelspace():
        assert entity.dxftype() == "3DFACE", f"unexpected {entity.dxftype()} in model space"
        corners = tuple(_point(entity.dxf.get(f"vtx{i}")) for i in range(4))
        faces.append(Face(_joined(entity.dxf.layer), corners, entity.dxf.get("invisible", 0)))

    extents = (_point(doc.header["$EXTMIN"]), _point(doc.header["$EXTMAX"]))
    active = doc.viewports.get("*ACTIVE")
    if isinstance(active, list):
        (active,) = active
    view = View(_point(active.dxf.center)[:2], float(active.dxf.height), float(active.dxf.aspect_ratio))
    return Drawing(layers, faces, extents, view)


def bit_exact(faces):
    """Faces with every coordinate in its exact hexadecimal form, so that a
    comparison tells -0.0 from 0.0 and any rounding shows."""
    return [
        (face.layer, tuple(tuple(value.hex() for value in corner) for corner in face.corners), face.invisible_edges)
        for face in faces
    ]
