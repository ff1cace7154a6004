"""The one-shot import's same-file refusals on both modules, decided by the
files themselves: an output that is the model, and a picture that is its
drawing, are one file exactly when the system says so. Windows takes names
regardless of case and a backslash as a separator; Linux takes neither, and
saves each name as the file it names. A refusal reads the same on both."""
import subprocess
from dataclasses import dataclass, field

import pytest

from conftest import SESSION_TIMEOUT, WINDOWS
from drawing import read_drawing
from stl_files import binary_stl
from test_run import TRIANGLES

MODEL = binary_stl(TRIANGLES)
PRECIOUS = b"precious\n"


def is_the_model(output, model):
    return f"the output {output} is the model {model} itself\n".encode()


def one_file(png, dxf):
    return f"the picture {png} and the drawing {dxf} would be one file\n".encode()


@dataclass
class Case:
    files: dict  # name -> bytes, made before the import
    args: list  # the one-shot import's options
    refusal: bytes  # standard error where the system takes the names as one file
    windows_only: bool = True  # False: the names are one file on both systems
    saved: list = field(default_factory=list)  # on Linux, where they are two: the files the import makes


CASES = {
    "output_is_the_model_by_case": Case({"notes.stl": MODEL}, ["--import", "notes.stl", "--dxf", "NOTES.STL"],
                                        is_the_model("NOTES.STL", "notes.stl"), saved=["NOTES.STL"]),
    "output_is_the_model_by_a_backslash": Case({"sub/m.stl": MODEL}, ["--import", "sub/m.stl", "--dxf", "sub\\m.stl"],
                                               is_the_model("sub\\m.stl", "sub/m.stl"), saved=["sub\\m.stl"]),
    "picture_is_the_new_drawing_by_case": Case({"m.stl": MODEL},
                                               ["--import", "m.stl", "--dxf", "OUT.DXF", "--png", "out.dxf"],
                                               one_file("out.dxf", "OUT.DXF"), saved=["OUT.DXF", "out.dxf"]),
    "picture_is_the_old_drawing_by_case": Case({"m.stl": MODEL, "out.dxf": PRECIOUS},
                                               ["--import", "m.stl", "--dxf", "out.dxf", "--png", "OUT.DXF"],
                                               one_file("OUT.DXF", "out.dxf"), saved=["out.dxf", "OUT.DXF"]),
    "picture_is_the_drawing_by_a_backslash": Case({"m.stl": MODEL, "sub/.keep": b""},
                                                  ["--import", "m.stl", "--dxf", "sub\\o.dxf", "--png", "sub/o.dxf"],
                                                  one_file("sub/o.dxf", "sub\\o.dxf"),
                                                  saved=["sub\\o.dxf", "sub/o.dxf"]),
    "output_is_the_model_by_another_path": Case({"m.stl": MODEL, "sub/.keep": b""},
                                                ["--import", "./m.stl", "--dxf", "sub/../m.stl"],
                                                is_the_model("sub/../m.stl", "./m.stl"), windows_only=False),
}


def files_in(folder):
    return {path.relative_to(folder).as_posix(): path.read_bytes() for path in folder.rglob("*") if path.is_file()}


@pytest.mark.parametrize("case", CASES.values(), ids=CASES.keys())
def test_one_file_is_refused_exactly_when_the_system_takes_the_names_as_one(module, tmp_path, case):
    for name, data in case.files.items():
        (tmp_path / name).parent.mkdir(parents=True, exist_ok=True)
        (tmp_path / name).write_bytes(data)
    process = subprocess.run(module.command(*case.args, "--quiet", "--"), capture_output=True, cwd=tmp_path,
                             timeout=SESSION_TIMEOUT)
    if WINDOWS or not case.windows_only:
        assert process.returncode == 2, process.stderr
        assert process.stderr == case.refusal
        assert files_in(tmp_path) == case.files  # nothing read, nothing written
        return
    assert process.returncode == 0, process.stderr
    made = files_in(tmp_path)
    assert set(made) == set(case.files) | set(case.saved)
    for name in case.files:
        if name not in case.saved:
            assert made[name] == case.files[name]
    picture = case.args[case.args.index("--png") + 1] if "--png" in case.args else None
    for name in case.saved:
        if name == picture:
            assert made[name][:8] == b"\x89PNG\r\n\x1a\n"
        else:
            assert len(read_drawing(tmp_path / name).faces) == len(TRIANGLES)
