"""./run with a terminal on standard input, started as a shell starts a job in
the foreground, on both modules: the host writes to the terminal where the
terminal stops background writers, and reads a model typed there, which
Ctrl-C typed there stops; the terminal is the shell's again when the run ends.
Under Wine the Windows host runs behind the stop relay, in a process group of
its own."""
import fcntl
import os
import pty
import select
import signal
import subprocess
import sys
import termios
import time
from pathlib import Path

from conftest import SESSION_TIMEOUT, WINDOWS
from drawing import read_drawing
from test_run import RUN, run_is_set_up, write  # noqa: F401 (the fixture sets ./run up)

# The terminal's session leader, as a shell: runs the command in its own
# process group, the terminal's foreground one, and notes the command's
# status and whether the terminal is its group's again when it has ended.
# Ctrl-C reaches it too and changes nothing.
LEADER = """
import os, signal, subprocess, sys
signal.signal(signal.SIGINT, lambda *_: None)
status = subprocess.run(sys.argv[2:]).returncode
with open(sys.argv[1], "w") as result:
    result.write(f"{status} {os.tcgetpgrp(0) == os.getpgrp()}")
"""


def take_as_terminal():
    fcntl.ioctl(0, termios.TIOCSCTTY, 0)


class TerminalRun:
    """./run under a session leader on a pseudo-terminal of its own."""

    def __init__(self, module, build_dir, cwd, args, stop_background_writes=False):
        self.leader, follower = pty.openpty()
        modes = termios.tcgetattr(follower)
        # What the terminal shows of a key typed is then what a program that read it wrote.
        modes[3] &= ~termios.ECHO
        if stop_background_writes:
            modes[3] |= termios.TOSTOP
        termios.tcsetattr(follower, termios.TCSANOW, modes)
        self.result = cwd.parent / f"{cwd.name}.result"
        command = [str(RUN), *(["--windows"] if WINDOWS else []), "--module", module.name, *args]
        self.process = subprocess.Popen([sys.executable, "-c", LEADER, str(self.result), *command], cwd=cwd,
                                        stdin=follower, stdout=follower, stderr=follower, start_new_session=True,
                                        preexec_fn=take_as_terminal,
                                        env={**os.environ, "STLIN_BUILD_DIR": str(build_dir)})
        os.close(follower)
        self.shown = b""

    def shown_until(self, moment):
        """Reads what the terminal shows until the moment comes (the run ended: None)."""
        deadline = time.monotonic() + SESSION_TIMEOUT
        while not moment():
            assert time.monotonic() < deadline, f"the moment never came: {self.shown[-300:]}"
            if select.select([self.leader], [], [], 0.01)[0]:
                try:
                    self.shown += os.read(self.leader, 65536)
                except OSError:  # every program has closed the terminal
                    pass

    def type(self, keys):
        os.write(self.leader, keys)

    def programs(self):
        """The processes of the terminal's session."""
        found = []
        for entry in os.listdir("/proc"):
            try:
                # The session is the sixth field, the fourth after the command's name in parentheses.
                if entry.isdigit() and int(Path(f"/proc/{entry}/stat").read_text().rsplit(")", 1)[1].split()[3]) \
                        == self.process.pid:
                    found.append(int(entry))
            except (OSError, ValueError):
                continue
        return found

    def reads_input(self):
        """Whether a program of the run reads the terminal: the Windows
        console under Wine echoes what it read; on Linux the host waits in a
        read of its standard input."""
        if WINDOWS:
            return b"solid typed" in self.shown
        for pid in self.programs():
            try:
                if b"--convert" in Path(f"/proc/{pid}/cmdline").read_bytes() and \
                        Path(f"/proc/{pid}/syscall").read_text().startswith("0 0x0 "):
                    return True
            except OSError:
                continue
        return False

    def ended(self):
        """The command's status, and whether the leader had the terminal back."""
        self.shown_until(lambda: self.process.poll() is not None)
        os.close(self.leader)
        status, back = self.result.read_text().split()
        return int(status), back == "True"

    def close(self):
        """Ends whatever of the run still runs, in whichever process group."""
        for pid in self.programs():
            os.kill(pid, signal.SIGKILL)
        self.process.wait(timeout=SESSION_TIMEOUT)


def test_the_host_writes_to_a_terminal_that_stops_background_writers(module, build_dir, tmp_path):
    write(tmp_path / "m.stl")
    run = TerminalRun(module, build_dir, tmp_path, ["-o", "out.dxf", "m.stl"], stop_background_writes=True)
    try:
        assert run.ended() == (0, True), run.shown
    finally:
        run.close()
    assert len(read_drawing(tmp_path / "out.dxf").faces) == 2


def test_a_run_reading_a_model_from_the_terminal_stops_at_ctrl_c_typed_there(module, build_dir, tmp_path):
    run = TerminalRun(module, build_dir, tmp_path, ["-o", "out.dxf", "-"])
    try:
        run.type(b"solid typed\r")
        run.shown_until(run.reads_input)
        run.type(b"\x03")
        assert run.ended() == (130, True), run.shown
    finally:
        run.close()
    assert os.listdir(tmp_path) == []
