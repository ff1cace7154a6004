"""Names that Windows would read or write under another name than the one
given, as the model, the drawing and the picture, on both modules: a trailing
dot or space, a device's name, a character Windows forbids, a data stream,
text that is not UTF-8. The Windows host refuses each before anything is read
or written (status 2, naming it); the Linux host takes each as the name it
is. Either way the file Windows would take it for stays byte for byte."""
import os
import subprocess
from dataclasses import dataclass

import pytest

from conftest import SESSION_TIMEOUT, WINDOWS
from drawing import read_drawing
from stl_files import binary_stl
from test_run import TRIANGLES, run, run_is_set_up  # noqa: F401 (the fixture sets ./run up)

PRECIOUS = b"precious\n"
ONE_FACE = binary_stl(TRIANGLES[:1])
TWO_FACES = binary_stl(TRIANGLES)
TRAILING = b"Windows drops the dots and spaces that end a name"
STREAM = b"Windows takes a colon in a name for a drive or a data stream"
CONTROL = b"Windows forbids control characters in a name"
# Wine hands a Windows program a name that is not UTF-8 with U+FFFD for each
# byte it cannot decode.
REPLACED = "a\ufffd.dxf".encode()


def device(name):
    return f"Windows takes it for the device {name}, whatever extension follows".encode()


def forbidden(character):
    return f"Windows forbids {character} in a name".encode()


@dataclass
class Name:
    role: str  # "model", "drawing" or "picture"
    name: bytes
    reason: bytes  # why the Windows host refuses it
    neighbour: bytes = b""  # the file Windows would take it for, made beforehand
    shown: bytes = b""  # the name as the Windows host receives it, when not the name


NAMES = {
    "drawing_with_a_trailing_dot": Name("drawing", b"o.dxf.", TRAILING, b"o.dxf"),
    "drawing_with_trailing_dots": Name("drawing", b"o.dxf..", TRAILING, b"o.dxf"),
    "drawing_with_a_trailing_space": Name("drawing", b"o.dxf ", TRAILING, b"o.dxf"),
    "drawing_in_a_folder_with_a_trailing_dot": Name("drawing", b"sub./o.dxf", TRAILING, b"sub/o.dxf"),
    "drawing_named_con": Name("drawing", b"CON", device("CON")),
    "drawing_named_nul": Name("drawing", b"nul", device("NUL")),
    "drawing_named_nul_dxf": Name("drawing", b"nul.dxf", device("NUL")),
    "drawing_named_com1": Name("drawing", b"com1.dxf", device("COM1")),
    "drawing_named_lpt9": Name("drawing", b"LPT9.dxf", device("LPT9")),
    "drawing_named_aux_space": Name("drawing", b"aux .dxf", device("AUX")),
    "drawing_named_conout": Name("drawing", b"conout$.dxf", device("CONOUT$")),
    "drawing_in_a_data_stream": Name("drawing", b"a.dxf:s", STREAM, b"a.dxf"),
    "drawing_with_less_than": Name("drawing", b"a<b.dxf", forbidden("<")),
    "drawing_with_a_bar": Name("drawing", b"a|b.dxf", forbidden("|")),
    "drawing_with_a_question_mark": Name("drawing", b"a?.dxf", forbidden("?")),
    "drawing_with_a_star": Name("drawing", b"a*.dxf", forbidden("*")),
    "drawing_with_a_quote": Name("drawing", b'a".dxf', forbidden('"')),
    "drawing_with_a_control_character": Name("drawing", b"a\x01.dxf", CONTROL),
    "drawing_not_utf8": Name("drawing", b"a\xff.dxf",
                             b"it holds U+FFFD, which stands in for text that was not valid UTF-8",
                             REPLACED, REPLACED),
    "model_with_a_trailing_dot": Name("model", b"c.stl.", TRAILING, b"c.stl"),
    "model_named_aux": Name("model", b"aux.stl", device("AUX")),
    "model_in_a_data_stream": Name("model", b"c.stl:s", STREAM, b"c.stl"),
    "picture_with_a_trailing_space": Name("picture", b"p.png ", TRAILING, b"p.png"),
    "picture_named_prn": Name("picture", b"prn.png", device("PRN")),
}


def arguments(case):
    model, dxf, png = b"m.stl", b"d.dxf", []
    if case.role == "model":
        model = case.name
    elif case.role == "drawing":
        dxf = case.name
    else:
        png = [b"--png", case.name]
    return [b"--import", model, b"--dxf", dxf, *png]


def files_in(folder):
    return {path.relative_to(folder).as_posix(): path.read_bytes() for path in folder.rglob("*") if path.is_file()}


def make(folder, case):
    (folder / "sub").mkdir()
    (folder / "m.stl").write_bytes(TWO_FACES)
    if case.neighbour:
        # A model's neighbour is another model, else a file the save would replace.
        neighbour = folder / case.neighbour.decode(errors="surrogateescape")
        neighbour.write_bytes(TWO_FACES if case.role == "model" else PRECIOUS)
    if WINDOWS:
        return
    # On Linux each name is a file of its own, in a folder of its own name.
    path = bytes(folder) + b"/" + case.name
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if case.role == "model":
        with open(path, "wb") as model:
            model.write(ONE_FACE)


@pytest.mark.parametrize("case", NAMES.values(), ids=NAMES.keys())
def test_each_system_takes_a_name_by_its_own_rules(module, tmp_path, case):
    make(tmp_path, case)
    before = files_in(tmp_path)
    process = subprocess.run(module.command(*arguments(case), "--quiet", "--"), capture_output=True, cwd=tmp_path,
                             timeout=SESSION_TIMEOUT)
    if WINDOWS:
        assert process.returncode == 2, process.stderr
        done = b"read" if case.role == "model" else b"saved"
        assert process.stderr == (b"the " + case.role.encode() + b" " + (case.shown or case.name) + b" cannot be "
                                  + done + b" by that name: " + case.reason + b"\n")
        assert files_in(tmp_path) == before  # nothing read, nothing written
        return
    assert process.returncode == 0, process.stderr
    assert process.stderr == b""
    made = files_in(tmp_path)
    assert {name: made[name] for name in before} == before  # the neighbour stays byte for byte
    saved = bytes(tmp_path) + b"/" + (case.name if case.role == "drawing" else b"d.dxf")
    assert len(read_drawing(saved.decode(errors="surrogateescape")).faces) == (1 if case.role == "model" else 2)
    if case.role == "picture":
        with open(bytes(tmp_path) + b"/" + case.name, "rb") as picture:
            assert picture.read(8) == b"\x89PNG\r\n\x1a\n"


def test_run_leaves_the_file_a_trailing_dot_would_name_byte_for_byte(module, build_dir, tmp_path):
    (tmp_path / "o.dxf").write_bytes(PRECIOUS)
    (tmp_path / "m.stl").write_bytes(TWO_FACES)
    process = run(module, build_dir, ["-q", "-o", "o.dxf.", "m.stl"], tmp_path)
    assert (tmp_path / "o.dxf").read_bytes() == PRECIOUS
    if WINDOWS:
        assert process.returncode == 2, process.stderr
        assert b"the drawing o.dxf. cannot be saved by that name: " + TRAILING + b"\n" in process.stderr
        assert sorted(files_in(tmp_path)) == ["m.stl", "o.dxf"]
    else:
        assert process.returncode == 0, process.stderr
        assert len(read_drawing(tmp_path / "o.dxf.").faces) == 2
