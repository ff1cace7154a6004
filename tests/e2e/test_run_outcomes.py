"""./run on the files and moments users get wrong, on both modules: no outcome
looks like success when it is not one. A file that is no STL file, replies
that look like a cancel, empty and cut layer names, two models or a picture
aimed at one file, a name ending in a line feed, a path too long to open by
its full name; and what users expect of a converter: a closing line a model,
progress while saving, --version."""
import os
import pty
import subprocess
from dataclasses import dataclass, field
from pathlib import Path

import pytest

from conftest import SESSION_TIMEOUT, WINDOWS
from drawing import read_drawing
from stl_files import ascii_stl_text, binary_stl
from test_run import GOOD, RUN, TRIANGLES, closing, run, run_is_set_up, write  # noqa: F401 (the fixture)

USAGE = b"Run with --help for the usage.\n"
NOT_STL = b"the file ends before its facet count!\n"
ONE_SOLID = ascii_stl_text(TRIANGLES[:1], name="a").encode()
ONE_FACET = ONE_SOLID[:ONE_SOLID.index(b"endsolid")]
# The first bytes of a PNG file: a small picture given as a model.
SMALL_PICTURE = bytes.fromhex("89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c489")
# The shipped picture: its bytes 80 to 83, read as a facet count, are 2^31 or more.
PICTURE = (Path(__file__).resolve().parents[2] / "docs" / "sphere.png").read_bytes()
IMPOSSIBLE_COUNT = b"the facet count is not a number of facets the file can hold!\n"


def no_face(model):
    return f"{model}: no face was imported\n".encode()


@dataclass
class Outcome:
    files: dict  # name -> bytes, made in the folder before the run
    args: list  # ./run's arguments, run in the folder
    status: int
    errors: bytes  # standard error, whole
    drawings: dict = field(default_factory=dict)  # name -> (faces, their layer) of each drawing saved
    windows: bool = True  # False: names that a Windows file name cannot hold


OUTCOMES = {
    # Not STL at all: the binary reader finds no facet count, says so, and
    # the converter says that nothing arrived. The layer is still made.
    "text_file": Outcome({"notes.txt": b"a few notes\n"}, ["notes.txt"], 3,
                         NOT_STL + no_face("notes.txt") + closing("notes.txt", 0, 1, "notes.dxf"),
                         {"notes.dxf": (0, None)}),
    "empty_file": Outcome({"empty.stl": b""}, ["empty.stl"], 3,
                          NOT_STL + no_face("empty.stl") + closing("empty.stl", 0, 1, "empty.dxf"),
                          {"empty.dxf": (0, None)}),
    "small_picture": Outcome({"icon.png": SMALL_PICTURE}, ["-o", "icon.dxf", "icon.png"], 3,
                             NOT_STL + no_face("icon.png") + closing("icon.png", 0, 1, "icon.dxf"),
                             {"icon.dxf": (0, None)}),
    # A count of 2^31 or more: no record is read, and the converter says why.
    "picture_renamed": Outcome({"sphere.stl": PICTURE}, ["sphere.stl"], 3,
                               IMPOSSIBLE_COUNT + no_face("sphere.stl") + closing("sphere.stl", 0, 1, "sphere.dxf"),
                               {"sphere.dxf": (0, None)}),
    "count_of_2_to_31": Outcome({"huge.stl": binary_stl(TRIANGLES, count=2**31)}, ["huge.stl"], 3,
                                IMPOSSIBLE_COUNT + no_face("huge.stl") + closing("huge.stl", 0, 1, "huge.dxf"),
                                {"huge.dxf": (0, None)}),
    # A valid file without facets: no message, status 0, but no silence.
    "no_facets": Outcome({"none.stl": binary_stl([])}, ["none.stl"], 0,
                         no_face("none.stl") + closing("none.stl", 0, 0, "none.dxf"), {"none.dxf": (0, None)}),
    "empty_solid": Outcome({"none.stl": b"solid x\nendsolid x\n"}, ["none.stl"], 0,
                           no_face("none.stl") + closing("none.stl", 0, 0, "none.dxf"), {"none.dxf": (0, None)}),
    # An ASCII import that stopped before the end of its file, where the
    # reader has always stopped, is no success.
    "two_solids": Outcome({"two.stl": ONE_SOLID + ONE_SOLID.replace(b"solid a", b"solid b")}, ["two.stl"], 3,
                          b"the import ended at the line 8, before the end of the file!\n"
                          + closing("two.stl", 1, 1, "two.dxf"), {"two.dxf": (1, "stl_layer")}),
    "empty_line_between_facets": Outcome({"gap.stl": ONE_FACET + b"\n" + ONE_SOLID[ONE_SOLID.index(b"  facet"):]},
                                         ["gap.stl"], 3,
                                         b"the import ended at the line 8, before the end of the file!\n"
                                         + closing("gap.stl", 1, 1, "gap.dxf"), {"gap.dxf": (1, "stl_layer")}),
    # Replies are the text given: these name a file and a layer like any other.
    "model_named_cancel": Outcome({"*Cancel*": GOOD}, ["*Cancel*"], 0, closing("*Cancel*", 2, 0, "*Cancel*.dxf"),
                                  {"*Cancel*.dxf": (2, "stl_layer")}, windows=False),
    "model_named_esc": Outcome({"\x1b": GOOD}, ["\x1b"], 0, closing("\x1b", 2, 0, "\x1b.dxf"),
                               {"\x1b.dxf": (2, "stl_layer")}, windows=False),
    # ... and the layer check refuses them before anything is imported.
    "layer_named_cancel": Outcome({"m.stl": GOOD}, ["--layer", "*Cancel*", "m.stl"], 2,
                                  b'the layer name "*Cancel*" is not valid: nothing was imported\n' + USAGE),
    "layer_named_esc": Outcome({"m.stl": GOOD}, ["--layer", "\x1b", "m.stl"], 2,
                               b'the layer name "\x1b" is not valid: nothing was imported\n' + USAGE),
    # An empty name is Enter, and takes no argument after it as its value.
    "empty_layer": Outcome({"m.stl": GOOD}, ["--layer", "", "m.stl"], 0, closing("m.stl", 2, 0, "m.dxf"),
                           {"m.dxf": (2, "stl_layer")}),
    "empty_joined_layer": Outcome({"m.stl": GOOD}, ["--layer=", "m.stl"], 0, closing("m.stl", 2, 0, "m.dxf"),
                                  {"m.dxf": (2, "stl_layer")}),
    # The prompt ends a reply at a space, as the host's command line does.
    "layer_with_a_space": Outcome({"m.stl": GOOD}, ["--layer", "my parts", "m.stl"], 0,
                                  b'the layer prompt ends a reply at a space: "my parts" was taken as "my"\n'
                                  + closing("m.stl", 2, 0, "m.dxf"), {"m.dxf": (2, "my")}),
    "layer_starting_with_a_space": Outcome({"m.stl": GOOD}, ["--layer", " parts", "m.stl"], 0,
                                           b'the layer prompt ends a reply at a space: " parts" was taken as '
                                           b"Enter (the default layer)\n" + closing("m.stl", 2, 0, "m.dxf"),
                                           {"m.dxf": (2, "stl_layer")}),
    # Two results for one file: refused before anything is imported.
    "two_models_one_folder": Outcome({"a/x.stl": GOOD, "b/x.stl": GOOD, "out/.keep": b""},
                                     ["-o", "out/", "a/x.stl", "b/x.stl"], 2,
                                     b"a/x.stl and b/x.stl would both be saved as out/x.dxf\n" + USAGE),
    "a_model_and_its_stem": Outcome({"a/x.stl": GOOD, "a/x": GOOD}, ["a/x.stl", "a/x"], 2,
                                    b"a/x.stl and a/x would both be saved as a/x.dxf\n" + USAGE),
    "one_model_twice_spelt_apart": Outcome({"x.stl": GOOD}, ["x.stl", "./x.stl"], 2,
                                           b"x.stl and ./x.stl would both be saved as ./x.dxf\n" + USAGE),
    "a_drawing_over_the_next_model": Outcome({"a.stl": GOOD, "a.dxf": GOOD}, ["a.stl", "a.dxf"], 2,
                                             b"saving a.stl as a.dxf would replace the model a.dxf\n" + USAGE),
    "picture_over_the_drawing": Outcome({"m.stl": GOOD}, ["--png", "-o", "out.png", "m.stl"], 2,
                                        b"the picture out.png and the drawing out.png would be one file\n" + USAGE),
    # A command substitution drops a trailing line feed: the drawing's name
    # keeps it, and the unrelated notes.dxf stays as it is.
    "stem_ending_in_a_line_feed": Outcome({"notes\n.stl": GOOD, "notes.dxf": b"unrelated\n"}, ["notes\n.stl"], 0,
                                          closing("notes\n.stl", 2, 0, "notes\n.dxf"), {"notes\n.dxf": (2, "stl_layer")},
                                          windows=False),
}


@pytest.mark.parametrize("case", [
    pytest.param(case, id=name, marks=[] if case.windows else [
        pytest.mark.skipif(WINDOWS, reason="a Windows file name holds no control character, * or line feed")])
    for name, case in OUTCOMES.items()
])
def test_every_outcome_says_what_it_is(module, build_dir, tmp_path, case):
    for name, data in case.files.items():
        write(tmp_path / name, data)
    process = run(module, build_dir, case.args, tmp_path)
    assert process.returncode == case.status, process.stderr
    assert process.stderr == case.errors
    for name, data in case.files.items():
        assert (tmp_path / name).read_bytes() == data  # nothing given is replaced
    made = {p.relative_to(tmp_path).as_posix() for p in tmp_path.rglob("*") if p.is_file()} - set(case.files)
    assert made == set(case.drawings)
    for name, (faces, layer) in case.drawings.items():
        drawing = read_drawing(tmp_path / name)
        assert len(drawing.faces) == faces
        assert {face.layer for face in drawing.faces} == ({layer} if faces else set())
        if faces == 0 and case.status == 3 and b"layer name" not in case.errors:
            assert "stl_layer" in drawing.layers  # the layer is made all the same


# An existing output that is a model or another output under a name that
# resolves elsewhere: a link in the output folder (name -> what it links to,
# "hard" for a hard link), with the refusal it gets.
LINKED_OUTPUTS = {
    "hard_link_to_its_own_model": ({"out/a.dxf": ("hard", "m/a.stl")}, ["-o", "out/", "m/a.stl"],
                                   b"the output out/a.dxf is the model m/a.stl itself\n"),
    "link_to_a_later_model": ({"out/a.dxf": ("soft", "../m/b.stl")}, ["-o", "out/", "m/a.stl", "m/b.stl"],
                              b"saving m/a.stl as out/a.dxf would replace the model m/b.stl\n"),
    "hard_link_to_an_earlier_model": ({"out/b.dxf": ("hard", "m/a.stl")}, ["-o", "out/", "m/a.stl", "m/b.stl"],
                                      b"saving m/b.stl as out/b.dxf would replace the model m/a.stl\n"),
    "link_to_an_earlier_output": ({"out/a.dxf": ("hard", "old.dxf"), "out/b.dxf": ("soft", "a.dxf")},
                                  ["-o", "out/", "m/a.stl", "m/b.stl"],
                                  b"m/a.stl and m/b.stl would both be saved as out/b.dxf\n"),
}


@pytest.mark.skipif(WINDOWS, reason="links are made by the Linux side of the folder")
@pytest.mark.parametrize("links, args, refusal", LINKED_OUTPUTS.values(), ids=LINKED_OUTPUTS.keys())
def test_an_output_that_a_link_makes_a_model_or_another_output_is_refused(module, build_dir, tmp_path, links,
                                                                          args, refusal):
    for name in ("m/a.stl", "m/b.stl"):
        write(tmp_path / name)
    write(tmp_path / "old.dxf", b"precious\n")
    for name, (kind, target) in links.items():
        (tmp_path / name).parent.mkdir(parents=True, exist_ok=True)
        if kind == "hard":
            (tmp_path / name).hardlink_to(tmp_path / target)
        else:
            (tmp_path / name).symlink_to(target)
    before = {path: path.read_bytes() for path in tmp_path.rglob("*") if path.is_file()}
    process = run(module, build_dir, args, tmp_path)
    assert (process.returncode, process.stderr) == (2, refusal + USAGE)
    assert {path: path.read_bytes() for path in tmp_path.rglob("*") if path.is_file()} == before


@pytest.mark.skipif(WINDOWS, reason="Wine's own limits on path lengths are not Linux's")
def test_a_model_whose_full_path_is_too_long_to_open_is_refused_before_anything_is_saved(module, build_dir, tmp_path):
    # Relative to the current folder the name opens; the dialog's full path,
    # over 4,096 bytes, would not. The folders are made one in the other.
    name = "d" * 250
    levels = [os.open(tmp_path, os.O_RDONLY)]
    try:
        for _ in range(18):
            os.mkdir(name, dir_fd=levels[-1])
            levels.append(os.open(name, os.O_RDONLY, dir_fd=levels[-1]))
        deep = levels[-1]
        with open(os.open("m.stl", os.O_WRONLY | os.O_CREAT, 0o644, dir_fd=deep), "wb") as model:
            model.write(GOOD)
        process = subprocess.run(
            [str(RUN), "--module", module.name, "m.stl"], capture_output=True, timeout=SESSION_TIMEOUT,
            env={**os.environ, "STLIN_BUILD_DIR": str(build_dir)}, preexec_fn=lambda: os.fchdir(deep), pass_fds=[deep])
        assert process.returncode == 1, process.stderr
        assert process.stderr.startswith(b"cannot import m.stl: its full path, which the file dialog hands on, "
                                         b"is too long to open (")
        assert sorted(os.listdir(deep)) == ["m.stl"]  # no drawing saved
    finally:
        # Too deep for the test folder's own clean-up, which goes by full paths.
        for inner, outer in zip(reversed(levels), reversed(levels[:-1])):
            for entry in os.listdir(inner):
                os.unlink(entry, dir_fd=inner)
            os.close(inner)
            os.rmdir(name, dir_fd=outer)
        os.close(levels[0])


def test_the_host_refuses_a_picture_over_its_drawing(module, tmp_path):
    model = write(tmp_path / "m.stl")
    for dxf, png in [("out", "out"), ("out", "./out"), ("sub/../out", "out")]:
        (tmp_path / "sub").mkdir(exist_ok=True)
        process = subprocess.run(module.command("--import", str(model), "--dxf", dxf, "--png", png, "--"),
                                 capture_output=True, cwd=tmp_path, timeout=SESSION_TIMEOUT)
        assert process.returncode == 2, (dxf, png, process.stderr)
        assert process.stderr == f"the picture {png} and the drawing {dxf} would be one file\n".encode()
        assert not (tmp_path / "out").exists()


def test_the_closing_line_names_what_was_written_and_quiet_leaves_it_out(module, build_dir, tmp_path):
    model = write(tmp_path / "cube.stl", binary_stl(TRIANGLES, count=3))
    loud = run(module, build_dir, ["cube.stl"], tmp_path)
    assert loud.stderr == b"the file ends after 2 of its 3 facets!\n" + closing("cube.stl", 2, 1, "cube.dxf")
    to_stdout = run(module, build_dir, ["-o", "-", "cube.stl"], tmp_path)
    assert to_stdout.stderr.endswith(closing("cube.stl", 2, 1, "standard output"))
    quiet = run(module, build_dir, ["-q", "cube.stl"], tmp_path)
    assert quiet.returncode == 3
    assert quiet.stderr == b"the file ends after 2 of its 3 facets!\n"
    assert model.read_bytes() == binary_stl(TRIANGLES, count=3)


@pytest.mark.skipif(WINDOWS, reason="Wine gives a Windows program no Linux terminal as its console")
def test_the_save_shows_its_progress_as_the_import_does_and_quiet_hides_both(module, build_dir, tmp_path):
    # More faces than the writer puts in one part, so that the meter moves.
    many = [((i, 0.0, 0.0), (i, 1.0, 0.0), (i, 0.0, 1.0)) for i in range(20000)]
    write(tmp_path / "many.stl", binary_stl(many))

    def on_a_terminal(args):
        """Standard error on a terminal, as a user at one sees it."""
        controller, terminal = pty.openpty()
        process = subprocess.Popen([str(RUN), "--module", module.name, *args], cwd=tmp_path,
                                   stdout=subprocess.DEVNULL, stderr=terminal,
                                   env={**os.environ, "STLIN_BUILD_DIR": str(build_dir)})
        os.close(terminal)
        shown = b""
        while True:
            try:
                chunk = os.read(controller, 65536)
            except OSError:  # the terminal's last writer has gone
                break
            if not chunk:
                break
            shown += chunk
        os.close(controller)
        assert process.wait(timeout=SESSION_TIMEOUT) == 0, shown
        return shown

    shown = on_a_terminal(["many.stl"])
    assert b"Importing STL [" in shown
    assert b"Saving DXF [" in shown
    quiet = on_a_terminal(["-q", "many.stl"])
    assert b"Importing STL" not in quiet and b"Saving DXF" not in quiet
    assert len(read_drawing(tmp_path / "many.dxf").faces) == 20000


def test_run_and_the_host_programs_tell_their_version(module, build_dir, tmp_path):
    version = (Path(RUN).parent / "VERSION").read_text().strip()
    own = run(module, build_dir, ["--version"], tmp_path)
    assert (own.returncode, own.stdout) == (0, f"run (stlin) {version}\n".encode())
    host = subprocess.run(module.command("--version"), capture_output=True, timeout=SESSION_TIMEOUT)
    assert host.returncode == 0
    assert host.stdout.replace(b"\r\n", b"\n") == f"{module.host.stem} (stlin) {version}\n".encode()
