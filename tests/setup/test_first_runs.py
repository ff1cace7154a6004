"""First runs of ./run, on a fresh copy of the sources with no build
yet, on both modules: each run that finds the build being set up waits for that
set-up, then imports; every run succeeds and saves its drawing. A termination
during the first build stops it at once."""
import os
import shutil
import signal
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "support"))
sys.path.insert(0, str(ROOT / "tests" / "e2e"))

from drawing import read_drawing  # noqa: E402
from stl_files import binary_stl  # noqa: E402

# Seconds: only a guard against a run that hangs; the runs build the hosts and
# modules from nothing, which on a loaded machine takes long.
SET_UP_TIMEOUT = 7200
TRIANGLES = [
    ((0.0, 0.0, 0.0), (1.0, 0.0, 0.0), (0.0, 1.0, 0.0)),
    ((1.0, 1.0, 1.0), (2.0, 1.0, 1.0), (1.0, 2.0, 1.0)),
]
# Two first runs of each module, all started together.
RUNS = ["Facetra2007", "Facetra2007", "Quorvane2004", "Quorvane2004"]


def fresh_copy(to):
    """The sources as a clone holds them: the tracked files, as they are now."""
    listed = subprocess.run(["git", "-C", str(ROOT), "ls-files", "-z"], capture_output=True, check=True).stdout
    for name in filter(None, listed.decode().split("\0")):
        source = ROOT / name
        if source.is_file():
            (to / name).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(source, to / name)


def test_first_runs_at_once_each_wait_for_the_set_up_and_all_succeed(tmp_path):
    clone = tmp_path / "clone"
    fresh_copy(clone)
    assert not (clone / "build").exists()
    model = tmp_path / "cube.stl"
    model.write_bytes(binary_stl(TRIANGLES))
    environment = {name: value for name, value in os.environ.items() if name != "STLIN_BUILD_DIR"}
    outputs = [tmp_path / f"out{index}.dxf" for index in range(len(RUNS))]
    runs = [
        subprocess.Popen([str(clone / "run"), "--module", module, "-q", "-o", str(output), str(model)],
                         cwd=tmp_path, env=environment, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        for module, output in zip(RUNS, outputs)
    ]
    finished = [run.communicate(timeout=SET_UP_TIMEOUT) for run in runs]
    for run, (_, errors) in zip(runs, finished):
        assert run.returncode == 0, errors.decode(errors="replace")
    for output in outputs:
        assert len(read_drawing(output).faces) == len(TRIANGLES)


def test_a_termination_during_the_first_build_stops_it_at_once(tmp_path):
    clone = tmp_path / "clone"
    fresh_copy(clone)
    environment = {name: value for name, value in os.environ.items() if name != "STLIN_BUILD_DIR"}
    run = subprocess.Popen([str(clone / "run"), "-q", str(clone / "examples" / "sphere.stl")], cwd=tmp_path,
                           env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        # The set-up says each step as it starts it: the build has begun.
        lines = []
        while not any(line.startswith((b"run: configuring", b"run: building")) for line in lines):
            line = run.stderr.readline()
            assert line, b"".join(lines)
            lines.append(line)
        run.send_signal(signal.SIGTERM)
        errors = run.communicate(timeout=SET_UP_TIMEOUT)[1]
    finally:
        if run.poll() is None:
            run.kill()
            run.wait()
    assert run.returncode == 128 + signal.SIGTERM, errors
    assert errors.endswith(b"run: stopped by SIGTERM\n"), errors
    # Stopped long before the build could have made the host.
    assert not (clone / "build" / "cadhost-r17").exists()
    assert not (clone / "examples" / "sphere.dxf").exists()
