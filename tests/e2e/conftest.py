"""Fixtures of the end-to-end tests: the built host programs and modules, and sessions run on them."""
import ctypes
import hashlib
import os
import resource
import subprocess
import sys
import time
from dataclasses import dataclass
from pathlib import Path

import pytest

# The STL builders live with the support the fuzz corpora share.
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))

from drawing import read_drawing
from transcript import zoom_count

# Seconds: only a guard against a session that hangs, far beyond what one
# takes on a loaded machine under Wine (a few seconds), so that no outcome
# depends on the load.
SESSION_TIMEOUT = 600


def wait_for(moment, process):
    """Watches the process until the moment comes, so that what follows
    happens then; the deadline only keeps a moment that never comes from
    hanging the suite."""
    deadline = time.monotonic() + SESSION_TIMEOUT
    while not moment():
        assert process.poll() is None, "the run ended before the moment came"
        assert time.monotonic() < deadline, "the moment never came"
        time.sleep(0.001)


def bytes_read(pid):
    """How many bytes the process has read so far, from any file."""
    try:
        return int(Path(f"/proc/{pid}/io").read_text().split("rchar:")[1].split()[0])
    except OSError:
        return 0


ADDR_NO_RANDOMIZE = 0x0040000  # <linux/personality.h>


def address_space_limited(limit):
    """For a child's preexec_fn: the address space limited to that many bytes
    and laid out the same way every time, so that where an allocation fails
    depends on the program alone, not on a randomised layout."""
    def limit_it():
        ctypes.CDLL(None).personality(ADDR_NO_RANDOMIZE)
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
    return limit_it


# The Windows build's programs run through the program STLIN_WINDOWS_RUNNER
# names (scripts/wine); without it the build is the Linux one.
WINDOWS_RUNNER = os.environ.get("STLIN_WINDOWS_RUNNER", "")
WINDOWS = bool(WINDOWS_RUNNER)
# Wine shows Windows programs none of these kinds of Linux files as what they are.
POSIX_KIND = pytest.mark.skipif(WINDOWS, reason="a kind of file that Windows programs under Wine do not see")


@dataclass(frozen=True)
class Module:
    name: str
    host: Path
    path: Path

    def command(self, *options):
        """The host program's command line with the module loaded, options before it."""
        runner = [WINDOWS_RUNNER] if WINDOWS else []
        return [*runner, str(self.host), *options, str(self.path)]


MODULES = [("Facetra2007", "cadhost-r17"), ("Quorvane2004", "cadhost-r16")]

# The comparison of builds imports every model the tests write: with
# STLIN_FIXTURE_COPIES naming a folder, the models a test wrote are also kept
# there when it ends, named after their contents. The out-of-memory test's
# model of 150 MB is about the limit, not about faces, and stays out.
FIXTURE_COPIES = os.environ.get("STLIN_FIXTURE_COPIES", "")
FIXTURE_COPY_LIMIT = 4 << 20


@pytest.fixture(autouse=True)
def keep_fixture_copies(request):
    yield
    folder = request.node.funcargs.get("tmp_path")
    if not FIXTURE_COPIES or folder is None:
        return
    for path in Path(folder).rglob("*.stl"):
        try:
            if path.is_symlink() or not path.is_file() or path.stat().st_size > FIXTURE_COPY_LIMIT:
                continue
            data = path.read_bytes()
        except OSError:  # a test made it unreadable
            continue
        (Path(FIXTURE_COPIES) / f"{hashlib.sha1(data).hexdigest()}.stl").write_bytes(data)


@pytest.fixture(scope="session")
def build_dir():
    value = os.environ.get("STLIN_BUILD_DIR")
    if not value:
        pytest.skip("STLIN_BUILD_DIR is not set: point it at the CMake build tree")
    return Path(value)


# The modules come from the build tree too, unless STLIN_MODULE_DIR names
# another build's (the modules built against an SDK from outside).
MODULE_DIR = os.environ.get("STLIN_MODULE_DIR", "")


@pytest.fixture(params=MODULES, ids=[name for name, _ in MODULES])
def module(request, build_dir):
    name, host = request.param
    modules = Path(MODULE_DIR) if MODULE_DIR else build_dir
    if WINDOWS:
        found = Module(name, build_dir / f"{host}.exe", modules / f"{name}.dll")
    else:
        found = Module(name, build_dir / host, modules / f"{name}.so")
    for needed in (found.host, found.path):
        assert needed.exists(), f"{needed} is missing: build the project first"
    return found


def run_host(module, lines, cwd, timeout=SESSION_TIMEOUT, options=()):
    """Runs one session: each line is a command or a reply ("" is Enter, "\\x1b"
    is Esc), text sent as UTF-8 or bytes sent as they are; options go before
    the module. Returns the completed process with bytes stdout and stderr."""
    text = b"".join((line if isinstance(line, bytes) else line.encode("utf-8")) + b"\n" for line in lines)
    return subprocess.run(
        module.command(*options),
        input=text,
        capture_output=True,
        cwd=cwd,
        timeout=timeout,
    )


@pytest.fixture
def run_session(module, tmp_path):
    """run_session(lines) -> CompletedProcess, a session of the module's host in tmp_path."""
    return lambda lines, timeout=SESSION_TIMEOUT: run_host(module, lines, tmp_path, timeout)


@dataclass
class ImportResult:
    process: subprocess.CompletedProcess
    drawing: object  # drawing.Drawing

    @property
    def stdout(self):
        return self.process.stdout


@pytest.fixture
def import_stl(run_session, tmp_path):
    """import_stl(data, layer_reply="", name="model.stl") -> ImportResult.

    Writes data (bytes; None writes nothing, for a path that is missing or
    that the test made a folder) as tmp_path / name, runs stlin with the layer
    reply, answers the dialog with that path, saves the drawing and reads it
    back. The session must run cleanly and run the zoom exactly once. The
    reply and the name may be bytes that are not UTF-8."""

    def run(data, layer_reply="", name="model.stl"):
        path = os.fsencode(tmp_path) + b"/" + os.fsencode(name)
        if data is not None:
            with open(path, "wb") as stream:
                stream.write(data)
        output = tmp_path / "drawing.dxf"
        lines = ["stlin", layer_reply, path, "dxfout", str(output), "quit"]
        process = run_session(lines)
        assert process.returncode == 0, process.stderr.decode(errors="replace")
        assert process.stderr == b""
        assert zoom_count(process.stdout) == 1, process.stdout.decode(errors="replace")
        return ImportResult(process, read_drawing(output))

    return run
