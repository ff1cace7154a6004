"""The host program as the converter that ./run hands its arguments to, on
both modules: several models side by side in host processes of their own,
their closing lines and messages whole and in order, the worst status; a
stop or a host ended by a signal stops the whole run; the model - read from
standard input; layer names refused before the import; a closed output pipe
said on standard error; ./run as another user of the checkout."""
import os
import signal
import subprocess
from pathlib import Path

import pytest

from conftest import SESSION_TIMEOUT, WINDOWS
from drawing import read_drawing
from stl_files import ascii_stl_text, binary_stl, write_large_binary_stl
from test_run import GOOD, RUN, TRIANGLES, closing, run, run_is_set_up, write  # noqa: F401 (the fixture)
from test_signals_and_limits import held_at, hosts_held, parent_of, signal_at, temporary_files

USAGE = b"Run with --help for the usage.\n"
SHORT = binary_stl(TRIANGLES, count=3)  # 2 of its 3 facets: a message
BAD_TEXT = ascii_stl_text(TRIANGLES).replace("vertex 0.0 1.0 0.0", "vertex 0.0 x 0.0").encode()
POSIX_ONLY = pytest.mark.skipif(WINDOWS, reason="the test finds the host processes in Linux's /proc")

# The models of a batch, in the order given: name -> (data, status, what
# standard error says of it).
BATCH = {
    "a.stl": (GOOD, 0, closing("a.stl", 2, 0, "out/a.dxf")),
    "b.stl": (SHORT, 3, b"the file ends after 2 of its 3 facets!\n" + closing("b.stl", 2, 1, "out/b.dxf")),
    "c.stl": (BAD_TEXT, 3, b"there is problem in the format of the file!\n"
              b"there is problem in the format of the file in the line 5!\n"
              b"c.stl: no face was imported\n" + closing("c.stl", 0, 2, "out/c.dxf")),
    "d.stl": (GOOD, 0, closing("d.stl", 2, 0, "out/d.dxf")),
}


@pytest.mark.parametrize("jobs", [["-j", "1"], ["-j3"], ["--jobs=8"], []], ids=["one", "three", "eight", "default"])
def test_several_models_come_out_whole_in_their_order_whatever_runs_at_once(module, build_dir, tmp_path, jobs):
    for name, (data, _, _) in BATCH.items():
        write(tmp_path / name, data)
    (tmp_path / "out").mkdir()
    process = run(module, build_dir, [*jobs, "-o", "out/", *BATCH], tmp_path)
    assert process.returncode == 3, process.stderr
    assert process.stderr == b"".join(errors for _, _, errors in BATCH.values())
    assert process.stdout.count(b"\nCommand: stlin") == len(BATCH)
    for name, (data, _, _) in BATCH.items():
        assert len(read_drawing(tmp_path / "out" / name.replace(".stl", ".dxf")).faces) == (0 if data == BAD_TEXT else 2)


# The worst status of a batch: 2, then 1, then 3.
WORST = {
    "failed_over_messages": ({"m.stl": SHORT}, ["m.stl", "missing.stl"], 1),
    "messages_over_clean": ({"m.stl": GOOD, "n.stl": SHORT}, ["m.stl", "n.stl"], 3),
    "failed_first": ({"m.stl": GOOD}, ["missing.stl", "m.stl"], 1),
}


@pytest.mark.parametrize("case", WORST.values(), ids=WORST.keys())
def test_the_worst_status_of_the_models_counts(module, build_dir, tmp_path, case):
    files, models, status = case
    for name, data in files.items():
        write(tmp_path / name, data)
    process = run(module, build_dir, ["-q", "-j", "2", *models], tmp_path)
    assert process.returncode == status, process.stderr
    assert b"cannot import missing.stl: no such file\n" in process.stderr or "missing.stl" not in models


LARGE_FACETS = 2_000_000


@pytest.fixture(scope="module")
def large_model(tmp_path_factory):
    return write_large_binary_stl(tmp_path_factory.mktemp("large") / "large.stl", LARGE_FACETS)


def imports_of(pid):
    """The one-shot hosts that the converter of that pid runs now."""
    found = []
    for entry in os.listdir("/proc"):
        try:
            if entry.isdigit() and parent_of(entry) == pid and b"--import=" in Path(
                    f"/proc/{entry}/cmdline").read_bytes():
                found.append(int(entry))
        except OSError:
            continue
    return found


def start(module, build_dir, tmp_path, *args, held=None):
    return subprocess.Popen([str(RUN), "--module", module.name, *args], cwd=tmp_path, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE,
                            env={**os.environ, "STLIN_BUILD_DIR": str(build_dir), **(held or {})})


@POSIX_ONLY
@pytest.mark.parametrize("name", ["SIGTERM", "SIGKILL"])
def test_a_host_ended_by_a_signal_stops_the_run(module, build_dir, tmp_path, large_model, name):
    small = write(tmp_path / "small.stl")
    (tmp_path / "out").mkdir()
    # The first host is held at its read of the model until it takes the signal.
    process = start(module, build_dir, tmp_path, "-q", "-j", "1", "-o", "out/", str(large_model), str(small),
                    held=held_at("import", build_dir, large_model, tmp_path / "out"))

    def kill_the_hosts():
        for host in imports_of(process.pid):
            os.kill(host, getattr(signal, name))
    errors = signal_at(process, lambda: hosts_held(tmp_path / "out") > 0, kill_the_hosts)[1]
    assert process.returncode == 128 + getattr(signal, name), errors
    said = f"stopped by {name}: out/large.dxf was not saved\n" if name == "SIGTERM" else \
        f"the host importing {large_model} was ended by signal {signal.SIGKILL}\n"
    assert errors.endswith((said + "stopped by SIGTERM: out/small.dxf was not saved\n").encode()), errors
    assert os.listdir(tmp_path / "out") == []


@POSIX_ONLY
@pytest.mark.parametrize("name", ["SIGINT", "SIGTERM", "SIGHUP"])
def test_a_stop_reaches_every_import_side_by_side_and_keeps_the_old_drawings(
        module, build_dir, tmp_path, large_model, name):
    for folder in ("a", "b"):
        (tmp_path / folder).mkdir()
        (tmp_path / folder / "large.stl").symlink_to(large_model)
        (tmp_path / folder / "large.dxf").write_bytes(b"the old drawing\n")
    small = write(tmp_path / "small.stl")
    # Both hosts are held at their read of the model until they take the stop.
    process = start(module, build_dir, tmp_path, "-q", "-j", "2", "a/large.stl", "b/large.stl", "small.stl",
                    held=held_at("import", build_dir, large_model, tmp_path))
    hosts = []

    def stop_the_run():
        hosts.extend(imports_of(process.pid))
        process.send_signal(getattr(signal, name))
    errors = signal_at(process, lambda: hosts_held(tmp_path) == 2, stop_the_run)[1]
    assert process.returncode == 128 + getattr(signal, name), errors
    assert errors.endswith(f"stopped by {name}: small.dxf was not saved\n".encode()), errors
    for folder in ("a", "b"):
        assert f"stopped by {name}: {folder}/large.dxf was not saved\n".encode() in errors
        assert (tmp_path / folder / "large.dxf").read_bytes() == b"the old drawing\n"
        assert temporary_files(tmp_path / folder) == []
    assert not (tmp_path / "small.dxf").exists()
    assert not any(Path(f"/proc/{host}").exists() for host in hosts)


@POSIX_ONLY
def test_a_host_that_has_only_its_flush_left_hands_its_slot_on_and_shows_in_its_order(module, build_dir, tmp_path):
    write(tmp_path / "a" / "a.stl")
    write(tmp_path / "b" / "b.stl", SHORT)
    # The first host's flush waits until the second one's drawing is saved:
    # with one slot, the second runs while the first is still there.
    held = {**held_at("flush", build_dir, None, tmp_path / "a"), "STLIN_HOLD_UNTIL": str(tmp_path / "b" / "b.dxf")}
    process = run(module, build_dir, ["-j", "1", "a/a.stl", "b/b.stl", "c/c.stl"], tmp_path, held)
    assert process.returncode == 1, process.stderr
    assert process.stderr == closing("a/a.stl", 2, 0, "a/a.dxf") + b"the file ends after 2 of its 3 facets!\n" + \
        closing("b/b.stl", 2, 1, "b/b.dxf") + b"cannot import c/c.stl: no such file\n"
    assert process.stdout.index(b"a/a.stl") < process.stdout.index(b"b/b.stl"), process.stdout
    assert process.stdout.count(b"\nCommand: stlin") == 2
    for name in ("a", "b"):
        assert len(read_drawing(tmp_path / name / f"{name}.dxf").faces) == 2


@POSIX_ONLY
def test_a_stop_reaches_a_host_that_handed_its_slot_on_in_its_flush(module, build_dir, tmp_path, large_model):
    write(tmp_path / "a" / "a.stl")
    (tmp_path / "a" / "a.dxf").write_bytes(b"the old drawing\n")
    (tmp_path / "b").mkdir()
    (tmp_path / "b" / "large.stl").symlink_to(large_model)
    small = write(tmp_path / "small.stl")
    # The first host is held in its flush, the second at its read of the
    # model, both until they take the stop: one slot, two hosts.
    held = {**held_at("import", build_dir, large_model, tmp_path), "STLIN_HOLD_FLUSH_IN": str(tmp_path / "a")}
    process = start(module, build_dir, tmp_path, "-q", "-j", "1", "a/a.stl", "b/large.stl", small.name, held=held)
    hosts = []

    def stop_the_run():
        hosts.extend(imports_of(process.pid))
        process.send_signal(signal.SIGTERM)
    errors = signal_at(process, lambda: hosts_held(tmp_path) == 2, stop_the_run)[1]
    assert process.returncode == 128 + signal.SIGTERM, errors
    # In the models' order.
    assert errors.startswith(b"stopped by SIGTERM: a/a.dxf was not saved\n"), errors
    assert errors.endswith(b"stopped by SIGTERM: b/large.dxf was not saved\n"
                           b"stopped by SIGTERM: small.dxf was not saved\n"), errors
    assert (tmp_path / "a" / "a.dxf").read_bytes() == b"the old drawing\n"
    assert temporary_files(tmp_path / "a") == [] and temporary_files(tmp_path / "b") == []
    assert not (tmp_path / "small.dxf").exists()
    assert not any(Path(f"/proc/{host}").exists() for host in hosts)


# The model "-": standard input, the drawing where -o names it.
STANDARD_INPUT = {
    "to_a_file": (["-o", "out.dxf", "-"], 0, closing("standard input", 2, 0, "out.dxf"), "out.dxf"),
    "to_standard_output": (["-o", "-", "-"], 0, closing("standard input", 2, 0, "standard output"), None),
    "without_an_output": (["-"], 2, None, None),
    "with_another_model": (["-o", "out/", "-", "m.stl"], 2, None, None),
}


@pytest.mark.parametrize("case", STANDARD_INPUT.values(), ids=STANDARD_INPUT.keys())
def test_the_model_dash_is_read_from_standard_input(module, build_dir, tmp_path, case):
    args, status, errors, drawing = case
    write(tmp_path / "m.stl")
    (tmp_path / "out").mkdir()
    process = subprocess.run([str(RUN), *(["--windows"] if WINDOWS else []), "--module", module.name, *args],
                             cwd=tmp_path, input=GOOD, capture_output=True, timeout=SESSION_TIMEOUT,
                             env={**os.environ, "STLIN_BUILD_DIR": str(build_dir)})
    assert process.returncode == status, process.stderr
    if status == 2:
        assert process.stderr.endswith(USAGE)
        assert sorted(os.listdir(tmp_path)) == ["m.stl", "out"] and os.listdir(tmp_path / "out") == []
        return
    assert process.stderr.endswith(errors)
    if drawing is None:
        (tmp_path / "copy.dxf").write_bytes(process.stdout)
        drawing = "copy.dxf"
    assert len(read_drawing(tmp_path / drawing).faces) == 2


# Layer names the layer check or the prompt's length refuses, before any
# import: nothing is written. The other names are taken as the prompt takes them.
LONGEST = "x" * 132
LAYERS = {
    "slash": ("a/b", 2, b'the layer name "a/b" is not valid: nothing was imported\n'),
    "cancel_word": ("*Cancel*", 2, b'the layer name "*Cancel*" is not valid: nothing was imported\n'),
    "control_character": ("a\tb", 2, b'the layer name "a\tb" is not valid: nothing was imported\n'),
    "over_the_prompt": (LONGEST + "y", 2, f'the layer name "{LONGEST}y" is longer than the layer prompt\'s 132 '
                        "characters: nothing was imported\n".encode()),
    "the_prompts_longest": (LONGEST, 0, LONGEST),
    "long_but_cut_at_a_space": (LONGEST[:10] + " " + LONGEST, 0, LONGEST[:10]),
}


@pytest.mark.parametrize("case", LAYERS.values(), ids=LAYERS.keys())
def test_a_layer_name_the_import_would_refuse_is_refused_before_it(module, build_dir, tmp_path, case):
    layer, status, expected = case
    write(tmp_path / "m.stl")
    process = run(module, build_dir, ["-q", "--layer", layer, "m.stl"], tmp_path)
    assert process.returncode == status, process.stderr
    if status == 2:
        assert process.stderr == expected + USAGE
        assert os.listdir(tmp_path) == ["m.stl"]
    else:
        assert {face.layer for face in read_drawing(tmp_path / "m.dxf").faces} == {expected}


USAGE_ERRORS = {
    "no_job_count": ["m.stl", "-j"],
    "zero_jobs": ["-j", "0", "m.stl"],
    "not_a_number": ["--jobs=many", "m.stl"],
    "arch_without_windows": ["--arch", "i686", "m.stl"],
}


@pytest.mark.skipif(WINDOWS, reason="./run --windows takes --arch")
@pytest.mark.parametrize("args", USAGE_ERRORS.values(), ids=USAGE_ERRORS.keys())
def test_a_wrong_option_is_a_usage_error(module, build_dir, tmp_path, args):
    write(tmp_path / "m.stl")
    process = run(module, build_dir, args, tmp_path)
    assert process.returncode == 2
    assert process.stderr.endswith(USAGE) and len(process.stderr) > len(USAGE)
    assert os.listdir(tmp_path) == ["m.stl"]


def test_a_closed_output_pipe_is_a_failure_said_on_standard_error(module, build_dir, tmp_path):
    # A drawing larger than a pipe holds: its write meets the closed pipe.
    many = [((float(i), 0.0, 0.0), (i + 1.0, 0.0, 0.0), (float(i), 1.0, 0.0)) for i in range(5000)]
    write(tmp_path / "m.stl", binary_stl(many))
    process = subprocess.Popen([str(RUN), *(["--windows"] if WINDOWS else []), "--module", module.name,
                                "-q", "-o", "-", "m.stl"], cwd=tmp_path, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, env={**os.environ, "STLIN_BUILD_DIR": str(build_dir)})
    assert process.stdout.read(1)
    process.stdout.close()
    errors = process.stderr.read()
    assert process.wait(timeout=SESSION_TIMEOUT) == 1
    assert errors == b"the drawing could not be written whole to standard output\n"


@pytest.mark.skipif(WINDOWS or os.geteuid() != 0, reason="needs root to run ./run as another user")
def test_another_user_runs_a_checkout_that_one_user_built(module, build_dir, tmp_path):
    lock = build_dir / ".run-lock"
    assert lock.exists() and lock.stat().st_uid == 0
    # The model comes on standard input and the drawing goes to standard
    # output: the other user needs no folder of the test's.
    process = subprocess.run(["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", str(RUN), "--module",
                              module.name, "-q", "-o", "-", "-"], cwd="/", input=GOOD, capture_output=True,
                             timeout=SESSION_TIMEOUT, env={**os.environ, "STLIN_BUILD_DIR": str(build_dir),
                                                           "TMPDIR": "/tmp"})
    assert process.returncode == 0, process.stderr
    (tmp_path / "theirs.dxf").write_bytes(process.stdout)
    assert len(read_drawing(tmp_path / "theirs.dxf").faces) == 2


def test_a_name_windows_would_change_refuses_the_whole_batch_there(module, build_dir, tmp_path):
    for name in ("a.stl", "aux.stl"):
        write(tmp_path / name)
    (tmp_path / "out").mkdir()
    process = run(module, build_dir, ["-q", "-o", "out/", "a.stl", "aux.stl"], tmp_path)
    if WINDOWS:
        assert process.returncode == 2, process.stderr
        assert process.stderr.startswith(b"the model aux.stl cannot be read by that name: ")
        assert os.listdir(tmp_path / "out") == []  # not even the first model
    else:
        assert process.returncode == 0, process.stderr
        assert sorted(os.listdir(tmp_path / "out")) == ["a.dxf", "aux.dxf"]


def test_without_a_model_the_shipped_example_is_imported(module, build_dir, tmp_path):
    process = run(module, build_dir, ["-o", "out.dxf"], tmp_path)
    assert process.returncode == 0, process.stderr
    # Named by its full path, as the system writes it.
    example = "Z:" + str(RUN.parent / "examples" / "sphere.stl").replace("/", "\\") if WINDOWS else \
        RUN.parent / "examples" / "sphere.stl"
    assert process.stderr == closing(example, 528, 0, "out.dxf")
    assert len(read_drawing(tmp_path / "out.dxf").faces) == 528
