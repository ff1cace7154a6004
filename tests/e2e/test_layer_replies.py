"""Layer replies of every kind, in both modules: the layer a reply names and
puts every face on, or the one message that refuses it, with no layer and no
face."""
import pytest

from drawing import Layer
from stl_files import binary_stl
from transcript import REPLY_TOO_LONG, invalid_layer_message

TRIANGLES = [
    ((0.0, 0.0, 0.0), (1.0, 0.0, 0.0), (0.0, 1.0, 0.0)),
    ((1.0, 1.0, 1.0), (2.0, 1.0, 1.0), (1.0, 2.0, 1.0)),
]
LAYER_ZERO = ("0", Layer(7))
NEW_LAYER = Layer(1)  # red, the nearest index colour to the red the import sets
INVALID_LAYER_CHARACTERS = '<>/\\":;?*|,=`'


def names(reply, layer, message=b"", id=None):
    """A reply that names the layer; bytes replies are echoed once, never expanded."""
    return pytest.param(reply, layer, message, id=id)


def refused(reply, narrow, id=None):
    """A reply whose narrow name is not valid."""
    return pytest.param(reply, None, invalid_layer_message(narrow), id=id)


LAYER_REPLIES = [
    names("", "stl_layer", id="Enter"),
    names("\x1b", "stl_layer", id="Esc"),
    names("*Cancel*", "stl_layer", id="Esc as the host writes it"),
    names("MiXeD_Case-Layer", "MiXeD_Case-Layer", id="typed name keeps its case"),
    names("Maß_€_Œ", "Maß_€_Œ", id="typed name beyond ASCII, in the code page"),
    names(b"x" * 300, "stl_layer", REPLY_TOO_LONG, id="reply of 300 characters"),
    names(b"%s%n%x", "%s%n%x", id="format directives taken literally"),
    names(b"two words", "two", id="a space ends the reply"),
    *[refused(b"bad" + c.encode() + b"%s%n%x", b"bad" + c.encode() + b"%s%n%x", id=f"holding {c}")
      for c in INVALID_LAYER_CHARACTERS],
    # Narrow host text is Windows-1252: what it lacks becomes "?", which no
    # layer name may hold; both modules check the narrow name.
    refused(b"caf\xe9", b"caf?", id="a byte that is not UTF-8"),
    refused("l\u0101yer".encode(), b"l?yer", id="a letter outside the code page"),
    refused("\u4e2d_\U0001f600".encode(), b"?_?", id="a CJK letter and one beyond U+FFFF"),
]


@pytest.mark.parametrize("reply, layer, message", LAYER_REPLIES)
def test_a_layer_reply_names_the_layer_or_is_refused(import_stl, reply, layer, message):
    result = import_stl(binary_stl(TRIANGLES), layer_reply=reply)

    if message:
        assert result.stdout.count(message) == 1, result.stdout.decode(errors="replace")
    if layer is None:
        assert list(result.drawing.layers.items()) == [LAYER_ZERO]
        assert result.drawing.faces == []
        return
    assert list(result.drawing.layers.items()) == [LAYER_ZERO, (layer, NEW_LAYER)]
    assert [face.layer for face in result.drawing.faces] == [layer] * len(TRIANGLES)
    if isinstance(reply, bytes):
        assert result.stdout.count(reply) == 1  # echoed once, never expanded
