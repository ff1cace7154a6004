"""./run as a user and a script run it, on both modules: names that hold line
feeds stay data, the output's default place, exit statuses and messages on
standard error, several models, -o DIR/ and -o -, --layer=NAME, -q."""
import os
import re
import subprocess
from pathlib import Path

import pytest

from conftest import SESSION_TIMEOUT, WINDOWS
from drawing import read_drawing
from stl_files import ascii_stl_text, binary_stl

RUN = Path(__file__).resolve().parents[2] / "run"
TRIANGLES = [
    ((0.0, 0.0, 0.0), (1.0, 0.0, 0.0), (0.0, 1.0, 0.0)),
    ((1.0, 1.0, 1.0), (2.0, 1.0, 1.0), (1.0, 2.0, 1.0)),
]
GOOD = binary_stl(TRIANGLES)
VICTIM_TEXT = b"must stay as it is\n"


def run(module, build_dir, args, cwd, environment=None):
    return subprocess.run(
        [str(RUN), *(["--windows"] if WINDOWS else []), "--module", module.name, *args], cwd=cwd,
        capture_output=True,
        timeout=SESSION_TIMEOUT, env={**os.environ, "STLIN_BUILD_DIR": str(build_dir), **(environment or {})},
    )


def write(path, data=GOOD):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)
    return path


def closing(model, faces, messages, written):
    """The line ./run closes a model with on standard error."""
    def counted(count, one, many):
        return f"no {many}" if count == 0 else f"{count} {one if count == 1 else many}"
    return (f"{model}: {counted(faces, 'face', 'faces')}, {counted(messages, 'message', 'messages')}, "
            f"written to {written}\n").encode()


SET_UP = set()  # the modules whose ./run set-up this session has seen done


@pytest.fixture(autouse=True)
def run_is_set_up(module, build_dir, tmp_path_factory):
    """./run sets its build up on its first use and says so on standard error;
    the cases meet it set up, as a user's second run does, in whatever order
    they run."""
    if module.name in SET_UP:
        return
    folder = tmp_path_factory.mktemp("set-up")
    process = run(module, build_dir, ["-q", "-o", str(folder / "cube.dxf"), str(write(folder / "cube.stl"))], folder)
    assert process.returncode == 0, process.stderr
    SET_UP.add(module.name)


# Each case: the files it makes in the folder and the arguments it gives
# ./run, the status it must give, and the drawing that must hold both faces.
# The victim file next to them is what an injected DXFOUT would overwrite.
INJECTIONS = {
    "model_name": (lambda d: [str(write(d / "m\ndxfout\nvictim\nx.stl"))], 0, "m\ndxfout\nvictim\nx.dxf"),
    "model_folder": (lambda d: [str(write(d / "m\ndxfout\nvictim\n" / "cube.stl"))], 0,
                     "m\ndxfout\nvictim\n/cube.dxf"),
    "module_load": (lambda d: [str(write(d / "m\nappload\nvictim\nx.stl"))], 0, "m\nappload\nvictim\nx.dxf"),
    "output_path": (lambda d: ["-o", str(d / "o\ndxfout\nvictim\n.dxf"), str(write(d / "cube.stl"))], 0,
                    "o\ndxfout\nvictim\n.dxf"),
    # The layer-name check refuses the control characters before anything
    # is imported.
    "layer_name": (lambda d: ["--layer", "a\ndxfout\nvictim", str(write(d / "cube.stl"))], 2, None),
}


# Every case but the layer name's puts a line feed in a file name, which a
# Windows file name cannot hold.
NO_LINE_FEED_IN_NAMES = pytest.mark.skipif(WINDOWS, reason="a Windows file name holds no line feed")


@pytest.mark.parametrize("case", [
    pytest.param(case, id=name, marks=[] if name == "layer_name" else [NO_LINE_FEED_IN_NAMES])
    for name, case in INJECTIONS.items()
])
def test_text_from_the_user_or_the_file_system_is_never_a_command(module, build_dir, tmp_path, case):
    make, status, drawing = case
    victim = tmp_path / "victim"
    victim.write_bytes(VICTIM_TEXT)
    process = run(module, build_dir, make(tmp_path), tmp_path)
    assert process.returncode == status, process.stderr
    assert victim.read_bytes() == VICTIM_TEXT
    assert b"not found" not in process.stderr
    if status == 2:
        assert process.stderr == (b'the layer name "a\ndxfout\nvictim" is not valid: nothing was imported\n'
                                  b"Run with --help for the usage.\n")
        assert sorted(os.listdir(tmp_path)) == ["cube.stl", "victim"]
        return
    assert len(read_drawing(tmp_path / drawing).faces) == 2


# Model path (relative to the test's folder) -> where the drawing goes.
DEFAULT_OUTPUTS = {
    "extension": ("cube.stl", "cube.dxf"),
    "no_extension": ("cube", "cube.dxf"),
    "dotted_folder": ("dir.v2/cube", "dir.v2/cube.dxf"),
    "dot_file": (".stlfile", ".stlfile.dxf"),
    "two_dots": ("a.b.stl", "a.b.dxf"),
}


@pytest.mark.parametrize("case", DEFAULT_OUTPUTS.values(), ids=DEFAULT_OUTPUTS.keys())
def test_the_drawing_goes_beside_the_model_named_after_its_file(module, build_dir, tmp_path, case):
    model, drawing = case
    write(tmp_path / model)
    process = run(module, build_dir, [model], tmp_path)
    assert process.returncode == 0, process.stderr
    assert len(read_drawing(tmp_path / drawing).faces) == 2
    assert sorted(p.relative_to(tmp_path).as_posix() for p in tmp_path.rglob("*") if p.is_file()) == sorted(
        [model, drawing])


MANY = [((float(i), 0.0, 0.0), (i + 1.0, 0.0, 0.0), (float(i), 1.0, 0.0)) for i in range(3000)]
KEPT = 1000  # the facets wholly before the bad block


def failing_file(kind):
    """The file, and the offset its reads fail from: a little into facet KEPT + 1."""
    if kind == "binary":
        return binary_stl(MANY), 84 + 50 * KEPT + 25
    text = ascii_stl_text(MANY).encode()
    before = len(ascii_stl_text(MANY[:KEPT]).encode()) - len(b"endsolid mesh\n")
    return text, before + 10


@pytest.mark.skipif(WINDOWS, reason="the bad block is a library preloaded into the host, which Windows programs do not load")
@pytest.mark.parametrize("kind", ["binary", "ascii"])
def test_a_read_error_keeps_the_faces_before_it_and_says_so(module, build_dir, tmp_path, kind):
    data, offset = failing_file(kind)
    model = write(tmp_path / "m.stl", data)
    env = {**os.environ, "STLIN_BUILD_DIR": str(build_dir), "LD_PRELOAD": str(build_dir / "libfailing-reads.so"),
           "STLIN_FAIL_READS_OF": str(model), "STLIN_FAIL_READS_FROM": str(offset),
           # A sanitizer build's host wants its runtime first among the libraries.
           "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"}
    process = subprocess.run([str(RUN), "--module", module.name, "-q", str(model)], cwd=tmp_path,
                             capture_output=True, timeout=SESSION_TIMEOUT, env=env)
    assert process.returncode == 3, process.stderr
    assert process.stderr == b"the file cannot be read!\n"
    faces = read_drawing(tmp_path / "m.dxf").faces
    assert len(faces) == KEPT
    assert [face.corners[0][0] for face in faces] == [float(i) for i in range(KEPT)]


@pytest.mark.skipif(WINDOWS, reason="the failing open is a library preloaded into the host, which Windows programs do not load")
@pytest.mark.parametrize("kind", ["binary", "ascii"])
def test_every_failed_open_of_the_model_is_said_and_reads_no_face_of_the_other_kind(module, build_dir, tmp_path, kind):
    # The model is opened by the host's check, the classification and the
    # reader; each open in turn fails (the file replaced meanwhile, an I/O
    # error) while the others succeed.
    model = write(tmp_path / "m.stl", GOOD if kind == "binary" else ascii_stl_text(TRIANGLES).encode())
    struck = tmp_path / "struck"
    statuses = []
    for nth in range(1, 10):
        env = {**os.environ, "LD_PRELOAD": str(build_dir / "libfailing-reads.so"),
               "STLIN_FAIL_OPEN_OF": str(model), "STLIN_FAIL_OPEN_NTH": str(nth), "STLIN_FAIL_OPEN_STRUCK": str(struck),
               "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"}
        process = subprocess.run(module.command("--import", "m.stl", "--dxf", "m.dxf", "--quiet"), cwd=tmp_path,
                                 capture_output=True, timeout=SESSION_TIMEOUT, env=env)
        if not struck.exists():
            assert process.returncode == 0, process.stderr
            assert len(read_drawing(tmp_path / "m.dxf").faces) == 2
            break
        struck.unlink()
        statuses.append(process.returncode)
        if process.returncode == 1:
            assert process.stderr == b"cannot import m.stl: not readable\n"
            assert not (tmp_path / "m.dxf").exists()
            continue
        assert process.returncode == 3, process.stderr
        assert process.stderr == b"the file cannot be opened!\nm.stl: no face was imported\n"
        drawing = read_drawing(tmp_path / "m.dxf")
        assert drawing.faces == []
        assert "stl_layer" in drawing.layers
    assert statuses == [1, 3, 3]


def make_link(folder):
    model = write(folder / "same.stl")
    (folder / "link.stl").symlink_to(model)
    return ["-o", "link.stl", "same.stl"]


# Each case: the files and arguments, the status, and what standard error says
# (given the folder).
STATUSES = {
    "clean": (lambda d: [str(write(d / "m.stl"))], 0, lambda d: closing(d / "m.stl", 2, 0, d / "m.dxf")),
    "truncated_binary": (lambda d: [str(write(d / "m.stl", binary_stl(TRIANGLES, count=5)))], 3,
                         lambda d: b"the file ends after 2 of its 5 facets!\n" + closing(d / "m.stl", 2, 1, d / "m.dxf")),
    "format_error": (lambda d: [str(write(d / "m.stl", ascii_stl_text(TRIANGLES).replace(
        "vertex 0.0 1.0 0.0", "vertex 0.0 x 0.0").encode()))], 3,
        lambda d: b"there is problem in the format of the file!\nthere is problem in the format of the file in the line 5!\n"
        + f"{d / 'm.stl'}: no face was imported\n".encode() + closing(d / "m.stl", 0, 2, d / "m.dxf")),
    "invalid_layer": (lambda d: ["--layer=a;b", str(write(d / "m.stl"))], 2,
                      lambda d: b'the layer name "a;b" is not valid: nothing was imported\n'
                      b"Run with --help for the usage.\n"),
    "missing_model": (lambda d: [str(d / "missing.stl")], 1, None),
    "folder_as_model": (lambda d: [str(d)], 1, None),
    "save_failed": (lambda d: ["-o", str(d / "missing" / "m.dxf"), str(write(d / "m.stl"))], 1, None),
    "bare_layer_option": (lambda d: [str(write(d / "m.stl")), "--layer"], 2, None),
    "unknown_option": (lambda d: ["--frobnicate", str(write(d / "m.stl"))], 2, None),
    "output_is_the_model": (lambda d: ["-o", str(write(d / "same.stl")), str(d / "same.stl")], 2, None),
    "output_links_to_the_model": (make_link, 2, None),
    "dash_output_with_two_models": (lambda d: ["-o", "-", str(write(d / "a.stl")), str(write(d / "b.stl"))],
                                    2, None),
}


@pytest.mark.parametrize("case", STATUSES.values(), ids=STATUSES.keys())
def test_the_exit_status_and_standard_error_say_what_happened(module, build_dir, tmp_path, case):
    make, status, errors = case
    before = {p: p.read_bytes() for p in tmp_path.rglob("*") if p.is_file()}
    args = make(tmp_path)
    stl_files = {p: p.read_bytes() for p in tmp_path.rglob("*.stl") if p.is_file()}
    process = run(module, build_dir, args, tmp_path)
    assert process.returncode == status, process.stderr
    if errors is not None:
        assert process.stderr == errors(tmp_path)
    else:
        assert process.stderr.strip(), "a failure must say why on standard error"
    for path, data in {**before, **stl_files}.items():
        assert path.read_bytes() == data  # no model is ever overwritten


def test_several_models_each_get_their_drawing_and_the_worst_status(module, build_dir, tmp_path):
    good = write(tmp_path / "good.stl")
    truncated = write(tmp_path / "short.stl", binary_stl(TRIANGLES, count=3))
    (tmp_path / "out").mkdir()
    process = run(module, build_dir, ["-o", "out/", str(good), str(truncated)], tmp_path)
    assert process.returncode == 3, process.stderr
    assert process.stderr == (closing(good, 2, 0, "out/good.dxf") + b"the file ends after 2 of its 3 facets!\n"
                              + closing(truncated, 2, 1, "out/short.dxf"))
    assert len(read_drawing(tmp_path / "out" / "good.dxf").faces) == 2
    assert len(read_drawing(tmp_path / "out" / "short.dxf").faces) == 2
    assert process.stdout.count(b"\nCommand: stlin") == 2


def test_dash_output_writes_the_drawing_to_standard_output(module, build_dir, tmp_path):
    model = write(tmp_path / "cube.stl")
    process = run(module, build_dir, ["-o", "-", str(model)], tmp_path)
    assert process.returncode == 0, process.stderr
    (tmp_path / "copy.dxf").write_bytes(process.stdout)
    assert len(read_drawing(tmp_path / "copy.dxf").faces) == 2
    assert b"\nCommand: stlin" in process.stderr  # the transcript
    assert sorted(os.listdir(tmp_path)) == ["copy.dxf", "cube.stl"]


@pytest.mark.parametrize("form", [["--layer", "parts"], ["--layer=parts"]], ids=["separate", "joined"])
def test_both_forms_of_the_layer_option_name_the_layer(module, build_dir, tmp_path, form):
    model = write(tmp_path / "cube.stl")
    process = run(module, build_dir, [*form, str(model)], tmp_path)
    assert process.returncode == 0, process.stderr
    assert {face.layer for face in read_drawing(tmp_path / "cube.dxf").faces} == {"parts"}


def test_quiet_keeps_the_transcript_away_but_not_the_messages(module, build_dir, tmp_path):
    model = write(tmp_path / "cube.stl", binary_stl(TRIANGLES, count=4))
    process = run(module, build_dir, ["-q", str(model)], tmp_path)
    assert process.returncode == 3
    assert process.stdout == b""
    assert process.stderr == b"the file ends after 2 of its 4 facets!\n"


def test_the_help_names_every_option_and_status(module, build_dir, tmp_path):
    process = run(module, build_dir, ["--help"], tmp_path)
    assert process.returncode == 0
    for text in (b"--layer=NAME", b"-o -", b"DIR/", b"-q", b"--png", b"-j N", b"Exit status", b" 3 ", b" 1 ", b" 2 "):
        assert text in process.stdout


README = RUN.parent / "README.md"
STATUS_ROW = re.compile(r"^  (\d[\d, ]*?)  +(\S.*)$")


def help_statuses(help_text, heading):
    """The rows of the status table under the heading of a --help text: each
    status and its words, joined by single spaces."""
    lines = help_text.decode().replace("\r\n", "\n").split("\n")
    rows = []
    for line in lines[lines.index(heading) + 1:]:
        if row := STATUS_ROW.match(line):
            rows.append([row[1], row[2]])
        elif line.startswith(" " * 17) and rows:
            rows[-1][1] += " " + line.strip()
        else:
            break
    return [tuple(row) for row in rows]


def readme_statuses():
    """The README's status tables, in their order: each status and its words."""
    section = README.read_text().split("## Exit statuses", 1)[1].split("\n## ", 1)[0]
    tables, rows = [], []
    for line in section.split("\n"):
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")] if line.startswith("|") else None
        if cells and cells[0] not in ("status", "---:"):
            rows.append(tuple(cells))
        elif not cells and rows:
            tables.append(rows)
            rows = []
    return tables


def test_every_help_prints_the_exit_statuses_of_the_readme(module, build_dir, tmp_path):
    converter, session = readme_statuses()
    own = run(module, build_dir, ["--help"], tmp_path)
    host = subprocess.run(module.command("--help"), capture_output=True, timeout=SESSION_TIMEOUT)
    assert own.returncode == 0 and host.returncode == 0
    assert help_statuses(own.stdout, "Exit status, for each model:") == converter
    assert help_statuses(host.stdout, "Exit status of a one-shot import and of the converter, for each model:") == converter
    assert help_statuses(host.stdout, "Exit status of a session:") == session


def test_the_set_up_runs_when_a_source_is_newer_than_its_stamp_and_says_so(module, build_dir, tmp_path):
    model = write(tmp_path / "cube.stl")
    stamp = build_dir / f".run-setup-{module.name}"
    if stamp.exists():
        os.utime(stamp, (0, 0))  # older than every source
    first = run(module, build_dir, ["-q", str(model)], tmp_path)
    assert first.returncode == 0, first.stderr
    assert f"run: building {module.host.stem} {module.name} in {build_dir}\n".encode() in first.stderr
    second = run(module, build_dir, ["-q", str(model)], tmp_path)
    assert second.returncode == 0
    assert second.stderr == b""  # nothing to set up
