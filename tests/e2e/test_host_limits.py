"""The host at its limits, on both modules: replies and command lines of any
length or with NUL bytes, file-dialog answers that are no files, input that
never ends, coordinates near the largest doubles, and running out of memory."""
import math
import os
import re
import subprocess

import pytest

from conftest import POSIX_KIND, SESSION_TIMEOUT, WINDOWS, address_space_limited, bytes_read, run_host, wait_for
from drawing import read_drawing
from stl_files import ascii_stl_text, binary_stl, write_large_binary_stl
from transcript import LAYER_PROMPT, REPLY_TOO_LONG, zoom_count

TRIANGLES = [
    ((0.0, 0.0, 0.0), (1.0, 0.0, 0.0), (0.0, 1.0, 0.0)),
    ((1.0, 1.0, 1.0), (2.0, 1.0, 1.0), (1.0, 2.0, 1.0)),
]
TOO_LONG = b"\nThe reply is longer than 65536 bytes and was not taken."
HOLDS_NUL = b"\nThe reply holds a NUL byte and was not taken."


def import_with_layer_reply(module, tmp_path, reply):
    model = tmp_path / "model.stl"
    model.write_bytes(binary_stl(TRIANGLES))
    process = run_host(module, [b"stlin", reply, bytes(model), b"dxfout", b"out.dxf", b"quit"], tmp_path)
    assert process.returncode == 0, process.stderr
    return process, read_drawing(tmp_path / "out.dxf")


# A refused layer reply counts as Esc: the default layer, and the import goes on.
REFUSED_REPLIES = {
    "longer_than_a_command_line": (b"x" * 70000, TOO_LONG),
    # The carriage return does not end the line: the bound holds for all of it.
    "longer_with_a_carriage_return_at_the_bound": (b"x" * 65536 + b"\rmore", TOO_LONG),
    "holding_a_nul_byte": (b"par\0ts", HOLDS_NUL),
}


@pytest.mark.parametrize("case", REFUSED_REPLIES.values(), ids=REFUSED_REPLIES.keys())
def test_a_reply_the_host_cannot_take_whole_is_refused_with_a_message(module, tmp_path, case):
    reply, message = case
    process, drawing = import_with_layer_reply(module, tmp_path, reply)
    assert LAYER_PROMPT + message in process.stdout
    assert reply not in process.stdout  # not echoed
    assert {face.layer for face in drawing.faces} == {"stl_layer"}
    assert len(drawing.faces) == 2


def test_a_line_at_the_bound_that_ends_in_a_carriage_return_and_line_feed_is_taken(module, tmp_path):
    # Taken by the command line, then too long for the layer prompt.
    process, drawing = import_with_layer_reply(module, tmp_path, b"x" * 65536 + b"\r")
    assert LAYER_PROMPT + b"x" * 65536 + REPLY_TOO_LONG in process.stdout
    assert TOO_LONG not in process.stdout
    assert {face.layer for face in drawing.faces} == {"stl_layer"}


def test_an_overlong_command_line_is_refused_and_the_session_goes_on(module, tmp_path):
    process = run_host(module, [b"zoom" * 50000, b"dxfout", b"out.dxf", b"quit"], tmp_path)
    assert process.returncode == 0, process.stderr
    assert TOO_LONG in process.stdout
    assert len(process.stdout) < 10000
    read_drawing(tmp_path / "out.dxf")


def make_fifo(folder):
    os.mkfifo(folder / "pipe.stl")
    return folder / "pipe.stl"


DIALOG_ANSWERS = {
    "fifo": pytest.param(make_fifo, marks=POSIX_KIND),
    # Only looked at: the device is refused before anything opens it.
    "device_node": pytest.param(lambda folder: "/dev/null", marks=POSIX_KIND),
}


@pytest.mark.parametrize("make", DIALOG_ANSWERS.values(), ids=DIALOG_ANSWERS.keys())
def test_the_file_dialog_offers_only_files(module, tmp_path, make):
    answer = make(tmp_path)
    before = os.lstat(answer)
    process = run_host(module, [b"stlin", b"", bytes(str(answer), "utf-8"), b"quit"], tmp_path)
    assert process.returncode == 0, process.stderr
    assert b"\n%s is not a file and was not taken." % bytes(str(answer), "utf-8") in process.stdout
    assert zoom_count(process.stdout) == 0  # the command ended as after a cancel
    after = os.lstat(answer)
    assert (after.st_mode, after.st_ino, after.st_rdev) == (before.st_mode, before.st_ino, before.st_rdev)


def module_as_argument(module, pipe, folder):
    return subprocess.run([*module.command()[:-1], str(pipe)], input=b"quit\n", capture_output=True,
                          cwd=folder, timeout=SESSION_TIMEOUT)


def module_as_appload_reply(module, pipe, folder):
    return run_host(module, [b"appload", bytes(pipe), b"quit"], folder)


def module_of_the_one_shot_import(module, pipe, folder):
    model = folder / "model.stl"
    model.write_bytes(binary_stl(TRIANGLES))
    runner = module.command()[:-2]
    return subprocess.run([*runner, str(module.host), "--import", str(model), "--dxf", str(folder / "out.dxf"),
                           str(pipe)], capture_output=True, cwd=folder, timeout=SESSION_TIMEOUT)


PIPE_AS_MODULE = {
    "argument": module_as_argument,
    "appload_reply": module_as_appload_reply,
    "one_shot": module_of_the_one_shot_import,
}


@POSIX_KIND
@pytest.mark.parametrize("load", PIPE_AS_MODULE.values(), ids=PIPE_AS_MODULE.keys())
def test_a_pipe_where_a_module_is_expected_is_refused_at_once(module, tmp_path, load):
    # The system's loader would wait for a writer that never comes.
    pipe = tmp_path / "module.so"
    os.mkfifo(pipe)
    process = load(module, pipe, tmp_path)
    assert process.returncode == 1, process.stderr
    assert b"cannot load module %s: not a regular file\n" % bytes(pipe) in process.stderr


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        return int(re.search(r"VmRSS:\s+(\d+)", status.read()).group(1))


def test_input_without_line_ends_takes_no_more_memory_than_a_line(module, tmp_path):
    with open("/dev/zero", "rb") as zeros:
        host = subprocess.Popen(module.command(), stdin=zeros,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=tmp_path)
        try:
            # A thousand times the longest line the host takes.
            wait_for(lambda: bytes_read(host.pid) > 1000 * 65536, host)
            assert resident_kib(host.pid) < 96 * 1024  # a line the host takes is 64 KiB
        finally:
            host.kill()
            host.wait()


def ascii_bytes(triangles):
    return ascii_stl_text(triangles).encode()


HUGE = 1.7e308
BEYOND = 1e25  # all beyond the empty box's placeholder of 1e20
EXTENT_CASES = {
    "near_the_largest_doubles": [((-HUGE, -HUGE, -HUGE), (HUGE, -HUGE, 0.0), (HUGE, HUGE, HUGE))],
    "all_beyond_1e20": [((BEYOND, BEYOND, BEYOND), (2 * BEYOND, BEYOND, BEYOND), (BEYOND, 2 * BEYOND, 3 * BEYOND))],
    "all_below_minus_1e20": [((-BEYOND, -BEYOND, -BEYOND), (-2 * BEYOND, -BEYOND, -BEYOND),
                              (-BEYOND, -2 * BEYOND, -3 * BEYOND))],
}


@pytest.mark.parametrize("triangles", EXTENT_CASES.values(), ids=EXTENT_CASES.keys())
def test_extents_are_the_true_bounds_and_the_view_is_finite(import_stl, tmp_path, triangles):
    drawing = import_stl(ascii_bytes(triangles)).drawing
    assert len(drawing.faces) == len(triangles)
    corners = [corner for face in drawing.faces for corner in face.corners]
    assert drawing.extents == (tuple(min(c[i] for c in corners) for i in range(3)),
                               tuple(max(c[i] for c in corners) for i in range(3)))
    view = drawing.view
    assert all(math.isfinite(value) for value in (*view.center, view.height, view.aspect))
    assert view.height > 0 and view.aspect > 0
    text = (tmp_path / "drawing.dxf").read_text(encoding="latin-1").lower()
    assert not re.search(r"^-?(inf|nan)", text, re.MULTILINE)


def asan_build(module):
    return b"__asan_init" in module.host.read_bytes()


@pytest.mark.skipif(WINDOWS, reason="Wine itself cannot start within the memory limit the test sets")
def test_running_out_of_memory_ends_the_command_not_the_host(module, tmp_path):
    if asan_build(module):
        pytest.skip("the address sanitizer reserves more address space than the limit allows")
    # More faces than the limit below holds, at about 90 bytes a face.
    model = write_large_binary_stl(tmp_path / "large.stl", 3_000_000)
    process = subprocess.run(
        module.command("--quiet", "--import", str(model), "--dxf", str(tmp_path / "large.dxf")),
        capture_output=True, cwd=tmp_path, timeout=SESSION_TIMEOUT, preexec_fn=address_space_limited(200_000 * 1024))
    assert process.returncode == 3, process.stderr
    assert process.stderr == b"Out of memory: the command was ended.\n"
    assert process.stdout.endswith(b"\nOut of memory: the command was ended.\n")
    # The faces added before it are saved, whole.
    with open(tmp_path / "large.dxf", "rb") as drawing:
        drawing.seek(-16, os.SEEK_END)
        assert drawing.read().endswith(b"  0\nEOF\n")
    assert 0 < (tmp_path / "large.dxf").stat().st_size
