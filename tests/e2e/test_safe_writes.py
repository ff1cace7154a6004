"""The host's saves (DXF and PNG, both modules) through its write layer: a
target that is not a regular file is refused and left alone, a planted link
or a parallel save cannot mix or misdirect a drawing, and a failed write
leaves the old file as it was."""
import os
import resource
import signal
import stat
import subprocess
from pathlib import Path

import ezdxf
import pytest

from conftest import POSIX_KIND, SESSION_TIMEOUT, WINDOWS

SHIPPED_EXAMPLE = Path(__file__).resolve().parents[2] / "examples" / "sphere.stl"
SAVE_COMMANDS = ["dxfout", "pngout"]


def save_session(module, command, target, cwd, limit_file_size=None):
    """Imports the shipped example, then saves with command to target."""
    lines = ["stlin", "", str(SHIPPED_EXAMPLE), command, str(target), "quit"]

    def limit():
        # A file-size limit makes writes fail as a full disk does. The host
        # ignores the signal it sends; under Wine it reaches Wine's own
        # process, which the Windows program cannot ask to ignore it.
        if WINDOWS:
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit_file_size, limit_file_size))

    return subprocess.run(
        module.command(),
        input="".join(line + "\n" for line in lines).encode(),
        capture_output=True, cwd=cwd, timeout=SESSION_TIMEOUT,
        preexec_fn=limit if limit_file_size else None,
    )


def make_folder(folder):
    (folder / "target").mkdir()
    return folder / "target"


def make_fifo(folder):
    os.mkfifo(folder / "target")
    return folder / "target"


def make_dangling_link(folder):
    (folder / "target").symlink_to(folder / "missing")
    return folder / "target"


def make_link_to_folder(folder):
    (folder / "sub").mkdir()
    (folder / "target").symlink_to(folder / "sub")
    return folder / "target"


def device_node(_folder):
    # Only looked at: the node is refused before anything opens it.
    return Path("/dev/null")


REFUSED_TARGETS = [
    pytest.param(make_folder, "not a regular file", id="make_folder"),
    pytest.param(make_fifo, "not a regular file", id="make_fifo", marks=POSIX_KIND),
    pytest.param(make_link_to_folder, "not a regular file", id="make_link_to_folder", marks=POSIX_KIND),
    pytest.param(make_dangling_link, "a link to a file that does not exist", id="make_dangling_link",
                 marks=POSIX_KIND),
    pytest.param(device_node, "not a regular file", id="device_node", marks=POSIX_KIND),
]


def identity(path):
    status = os.lstat(path)
    return status.st_mode, status.st_ino, status.st_rdev


@pytest.mark.parametrize("command", SAVE_COMMANDS)
@pytest.mark.parametrize("make, reason", REFUSED_TARGETS)
def test_a_target_that_is_not_a_regular_file_is_refused_and_left_alone(
        module, tmp_path, command, make, reason):
    target = make(tmp_path)
    before = identity(target)
    process = save_session(module, command, target, tmp_path)
    assert process.returncode == 1
    assert process.stderr == f"cannot write {target}: {reason}\n".encode()
    assert identity(target) == before
    if make is device_node:
        assert stat.S_ISCHR(os.lstat(target).st_mode)


def read_back(command, path):
    data = path.read_bytes()
    if command == "pngout":
        assert data.startswith(b"\x89PNG\r\n\x1a\n")
        assert data.endswith(b"IEND\xaeB`\x82")
    else:
        assert not ezdxf.readfile(path).audit().has_errors


@pytest.mark.parametrize("command", SAVE_COMMANDS)
def test_a_link_planted_at_the_old_temporary_name_is_not_followed(module, tmp_path, command):
    target = tmp_path / "model.out"
    victim = tmp_path / "victim"
    victim.write_bytes(b"keep me\n")
    (tmp_path / "model.out.part").symlink_to(victim)
    process = save_session(module, command, target, tmp_path)
    assert process.returncode == 0, process.stderr
    assert victim.read_bytes() == b"keep me\n"
    read_back(command, target)


@pytest.mark.parametrize("command", SAVE_COMMANDS)
def test_parallel_saves_of_one_path_give_one_whole_file(module, tmp_path, command):
    target = tmp_path / "model.out"
    lines = ["stlin", "", str(SHIPPED_EXAMPLE), command, str(target), "quit"]
    sessions = [
        subprocess.Popen(module.command(), stdin=subprocess.PIPE,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, cwd=tmp_path)
        for _ in range(6)
    ]
    for session in sessions:
        session.stdin.write("".join(line + "\n" for line in lines).encode())
        session.stdin.close()
    for session in sessions:
        assert session.wait(timeout=SESSION_TIMEOUT) == 0, session.stderr.read()
        session.stderr.close()
    read_back(command, target)
    assert sorted(os.listdir(tmp_path)) == ["model.out"]


@pytest.mark.parametrize("command", SAVE_COMMANDS)
def test_a_name_near_the_length_limit_is_saved(module, tmp_path, command):
    target = tmp_path / ("n" * 250 + ".out")
    process = save_session(module, command, target, tmp_path)
    assert process.returncode == 0, process.stderr
    read_back(command, target)


@pytest.mark.parametrize("command", SAVE_COMMANDS)
def test_a_save_that_runs_out_of_room_leaves_the_old_file_as_it_was(module, tmp_path, command):
    target = tmp_path / "model.out"
    old = b"the old file\n" * 100
    target.write_bytes(old)
    process = save_session(module, command, target, tmp_path, limit_file_size=4096)
    assert process.returncode == 1
    if WINDOWS:
        # The reason is Windows' own wording.
        assert process.stderr.startswith(f"cannot write {target}: ".encode()), process.stderr
    else:
        assert process.stderr == f"cannot write {target}: File too large\n".encode()
    assert target.read_bytes() == old
    assert sorted(os.listdir(tmp_path)) == ["model.out"]
