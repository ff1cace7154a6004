"""Layer names and file names beyond ASCII through every way into the host (its
one-shot import, a script session, ./run), in both modules: the same layer,
faces, messages and files on Linux and on Windows, where the host reads its
command line as wide text and the names cross one conversion each."""
import os

import pytest

from conftest import run_host
from drawing import read_drawing
from stl_files import binary_stl
from test_run import closing, run, run_is_set_up  # noqa: F401 (the fixture sets ./run up)
from transcript import invalid_layer_message, zoom_count

TRIANGLES = [
    ((0.0, 0.0, 0.0), (1.0, 0.0, 0.0), (0.0, 1.0, 0.0)),
    ((1.0, 1.0, 1.0), (2.0, 1.0, 1.0), (1.0, 2.0, 1.0)),
]
CORNERS = [tuple(corner) for corner in TRIANGLES]

# Reply -> the layer it names, or None with the narrow name the refusal shows.
LAYERS = [
    pytest.param("Maß_€_Œ", "Maß_€_Œ", id="Latin-1 letters and the code page's 0x80-0x9F ones"),
    pytest.param("lay€r", "lay€r", id="the euro sign"),
    pytest.param("Š_ž_Ÿ_‰_…", "Š_ž_Ÿ_‰_…", id="more of the code page's 0x80-0x9F letters"),
    pytest.param("lāyer", None, id="a letter outside the code page"),
    pytest.param("层_😀", None, id="a CJK letter and one beyond U+FFFF"),
]
NARROW = {"lāyer": b"l?yer", "层_😀": b"?_?"}


def import_session(module, folder, layer, model, output):
    """stlin through a session on standard input, with relative names."""
    return run_host(module, ["stlin", layer, model, "dxfout", output, "quit"], folder)


def import_once(module, folder, layer, model, output):
    """The host's one-shot import, every name as one argument."""
    return run_host(module, [], folder, options=[f"--import={model}", f"--dxf={output}", f"--layer={layer}"])


def import_with_run(module, build_dir, folder, layer, model, output):
    return run(module, build_dir, ["--layer", layer, "-o", output, model], folder)


WAYS = ["session", "one-shot", "./run"]


def imported(way, module, build_dir, folder, layer, model, output):
    if way == "session":
        return import_session(module, folder, layer, model, output)
    if way == "one-shot":
        return import_once(module, folder, layer, model, output)
    return import_with_run(module, build_dir, folder, layer, model, output)


def closing_lines(way, model, faces, messages, output):
    """What the one-shot import and ./run close a model with on standard error."""
    if way == "session":
        return b""
    no_face = f"{model}: no face was imported\n".encode() if faces == 0 else b""
    return no_face + closing(model, faces, messages, output)


def faces_of(drawing):
    return [face.corners[:3] for face in drawing.faces]


@pytest.mark.parametrize("way", WAYS)
@pytest.mark.parametrize("reply, layer", LAYERS)
def test_a_layer_name_beyond_ascii_means_the_same_every_way(module, build_dir, tmp_path, way, reply, layer):
    (tmp_path / "model.stl").write_bytes(binary_stl(TRIANGLES))

    process = imported(way, module, build_dir, tmp_path, reply, "model.stl", "out.dxf")

    if layer is None and way == "./run":
        # The converter asks the layer check first, and imports nothing.
        assert (process.returncode, process.stderr) == (
            2, f'the layer name "{reply}" is not valid: nothing was imported\n'.encode()
            + b"Run with --help for the usage.\n")
        assert not (tmp_path / "out.dxf").exists()
        return
    drawing = read_drawing(tmp_path / "out.dxf")
    assert zoom_count(process.stdout) == 1
    if layer is None:
        message = invalid_layer_message(NARROW[reply])
        assert process.stdout.count(message) == 1, process.stdout.decode(errors="replace")
        assert list(drawing.layers) == ["0"]
        assert drawing.faces == []
        if way == "session":
            assert (process.returncode, process.stderr) == (0, b"")
        else:
            assert (process.returncode, process.stderr) == (
                3, message[2:] + b"\n" + closing_lines(way, "model.stl", 0, 1, "out.dxf"))
        return
    assert (process.returncode, process.stderr) == (
        0, closing_lines(way, "model.stl", len(TRIANGLES), 0, "out.dxf")), process.stderr.decode(errors="replace")
    assert list(drawing.layers) == ["0", layer]
    assert [face.layer for face in drawing.faces] == [layer] * len(TRIANGLES)
    assert faces_of(drawing) == CORNERS
    # The reply is echoed once, as typed.
    assert process.stdout.count(reply.encode()) == 1


# Model names, each with the name of its drawing.
NAMES = [
    pytest.param("café.stl", "out_café.dxf", id="a Latin-1 letter"),
    pytest.param("€.stl", "€.dxf", id="the euro sign"),
    pytest.param("Œ.stl", "Œ.dxf", id="the ligature OE"),
    pytest.param("Š.stl", "Š.dxf", id="S with caron"),
    pytest.param("mödel 模型 😀.stl", "模型 😀.dxf", id="letters outside the code page"),
    pytest.param("文件夹/ž.stl", "文件夹/ž.dxf", id="a folder outside the code page"),
]


@pytest.mark.parametrize("way", WAYS)
@pytest.mark.parametrize("model, output", NAMES)
def test_a_file_name_beyond_ascii_opens_and_saves_every_way(module, build_dir, tmp_path, way, model, output):
    path = tmp_path / model
    path.parent.mkdir(exist_ok=True)
    path.write_bytes(binary_stl(TRIANGLES))

    process = imported(way, module, build_dir, tmp_path, "parts", model, output)

    assert (process.returncode, process.stderr) == (
        0, closing_lines(way, model, len(TRIANGLES), 0, output)), process.stderr.decode(errors="replace")
    assert b"\n the file " not in process.stdout
    drawing = read_drawing(tmp_path / output)
    assert faces_of(drawing) == CORNERS
    assert {face.layer for face in drawing.faces} == {"parts"}
    # Saved under the name given, not under another reading of its bytes.
    assert sorted(os.listdir(path.parent)) == sorted({path.name, os.path.basename(output)})
    assert process.stdout.count(model.encode()) == 1


def test_a_script_named_beyond_ascii_runs(module, tmp_path):
    (tmp_path / "Œuvre.stl").write_bytes(binary_stl(TRIANGLES))
    script = tmp_path / "séance €.txt"
    script.write_bytes("stlin\nMaß\nŒuvre.stl\ndxfout\nŒuvre.dxf\n".encode())

    process = run_host(module, [], tmp_path, options=["--script", script.name])

    assert (process.returncode, process.stderr) == (0, b""), process.stderr.decode(errors="replace")
    drawing = read_drawing(tmp_path / "Œuvre.dxf")
    assert [face.layer for face in drawing.faces] == ["Maß"] * len(TRIANGLES)


@pytest.mark.parametrize("model", ["€.stl", "mödel 模型 😀.stl"], ids=["in the code page", "beyond it"])
def test_a_picture_named_beyond_ascii_is_saved_beside_its_drawing(module, build_dir, tmp_path, model):
    (tmp_path / model).write_bytes(binary_stl(TRIANGLES))

    process = run(module, build_dir, ["--png", model], tmp_path)

    assert process.returncode == 0, process.stderr.decode(errors="replace")
    stem = model[: -len(".stl")]
    assert sorted(os.listdir(tmp_path)) == sorted([model, f"{stem}.dxf", f"{stem}.png"])
    assert (tmp_path / f"{stem}.png").read_bytes().startswith(b"\x89PNG\r\n\x1a\n")
