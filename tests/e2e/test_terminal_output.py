"""What the host shows on a terminal, on both modules: control characters in
replies, layer names and file names shown escaped, so that they cannot set the
window's title or clear the screen; to a file or a pipe the same session
writes the bytes as they are. No layer name may hold a control character (nor
a C1 one, which the narrow name cannot hold): such a reply is refused."""
import os
import pty
import select
import subprocess
import tty

import pytest

from conftest import SESSION_TIMEOUT, WINDOWS
from drawing import read_drawing
from stl_files import binary_stl
from transcript import invalid_layer_message

pytestmark = pytest.mark.skipif(WINDOWS, reason="Wine gives Windows programs no pseudo-terminal as a console")

TRIANGLE = ((0.0, 0.0, 0.0), (1.0, 0.0, 0.0), (0.0, 1.0, 0.0))
SET_TITLE = b"\x1b]0;owned\x07"
CLEAR_SCREEN = b"\x1b[2J"
C1_CONTROL = "\u009b2J".encode()  # the one-character CSI of UTF-8 terminals
RAW_CONTROLS = (b"\x1b", b"\x07", b"\xc2\x9b", b"\r")


def run(command, cwd, stdin=b"", on_terminal=True):
    """Runs the host with standard output and error on a pseudo-terminal (or on
    pipes); returns the exit status and all the terminal (or both pipes) got."""
    if not on_terminal:
        process = subprocess.run(command, input=stdin, capture_output=True, cwd=cwd, timeout=SESSION_TIMEOUT)
        return process.returncode, process.stdout + process.stderr
    leader, follower = pty.openpty()
    tty.setraw(follower)  # no line-end translation: the bytes as written
    process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=follower, stderr=follower, cwd=cwd)
    os.close(follower)
    process.stdin.write(stdin)
    process.stdin.close()
    received = b""
    while select.select([leader], [], [], SESSION_TIMEOUT)[0]:
        try:
            chunk = os.read(leader, 65536)
        except OSError:  # every writer has closed the terminal
            break
        if not chunk:
            break
        received += chunk
    os.close(leader)
    return process.wait(timeout=SESSION_TIMEOUT), received


def without_meter(shown_text):
    """The terminal's text without the progress meter's own redrawing."""
    return shown_text.replace(b"\r\x1b[K", b"").replace(b"\r", b"")


@pytest.mark.parametrize("on_terminal", [True, False], ids=["terminal", "pipes"])
def test_a_layer_reply_that_holds_escape_sequences(module, tmp_path, on_terminal):
    model = tmp_path / "model.stl"
    model.write_bytes(binary_stl([TRIANGLE]))
    layer = b"a" + SET_TITLE + CLEAR_SCREEN
    script = b"\n".join([b"stlin", layer, bytes(model), b"dxfout", b"out.dxf", b"quit"]) + b"\n"
    status, received = run(module.command(), tmp_path, script, on_terminal)
    assert status == 0
    message = invalid_layer_message(layer)
    if on_terminal:
        assert invalid_layer_message(rb"a\x1b]0;owned\x07\x1b[2J") in received
        for raw in RAW_CONTROLS:
            assert raw not in received
    else:
        assert message in received
    assert read_drawing(tmp_path / "out.dxf").faces == []


@pytest.mark.parametrize("on_terminal", [True, False], ids=["terminal", "pipes"])
def test_a_c1_control_in_a_layer_reply_and_escapes_in_a_model_name_in_a_one_shot_import(
        module, tmp_path, on_terminal):
    model = tmp_path / os.fsdecode(b"model" + CLEAR_SCREEN + b".stl")
    model.write_bytes(binary_stl([TRIANGLE]))
    layer = "x" + C1_CONTROL.decode()
    command = module.command("--import", str(model), "--dxf", str(tmp_path / "out.dxf"), "--layer", layer)
    status, received = run(command, tmp_path, on_terminal=on_terminal)
    assert status == 3, received  # the layer is refused with a message
    if on_terminal:
        text = without_meter(received)
        assert rb"model\x1b[2J.stl" in text
        assert rb"x\xc2\x9b2J" in text
        for raw in RAW_CONTROLS:
            assert raw not in text
    else:
        assert b"model" + CLEAR_SCREEN + b".stl" in received
        assert b"x" + C1_CONTROL in received
    assert read_drawing(tmp_path / "out.dxf").faces == []


def test_what_a_terminal_and_a_file_get_differ_only_in_the_escapes(module, tmp_path):
    model = tmp_path / "model.stl"
    model.write_bytes(binary_stl([TRIANGLE]))
    layer = b"b" + CLEAR_SCREEN
    script = b"\n".join([b"stlin", layer, bytes(model), b"quit"]) + b"\n"
    _, on_terminal = run(module.command(), tmp_path, script, on_terminal=True)
    _, on_pipes = run(module.command(), tmp_path, script, on_terminal=False)
    assert on_terminal == on_pipes.replace(b"\x1b", rb"\x1b")
