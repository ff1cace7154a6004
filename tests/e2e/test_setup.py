"""The set-up a fresh machine's first ./run goes through: a line a step on
standard error, the package manager's own output in a log that an error
names. The package manager here is a stand-in on the PATH that talks as much
as the real one and succeeds or fails as the test says."""
import os
import subprocess
from pathlib import Path

import pytest

from conftest import SESSION_TIMEOUT

ROOT = Path(__file__).resolve().parents[2]
CHATTER = 300  # lines, about what a first installation prints

STAND_INS = {
    # Nothing is installed, so every package is missing.
    "dpkg-query": "#!/bin/sh\nexit 1\n",
    "apt-get": ("#!/bin/sh\n"
                'i=0; while [ $i -lt %d ]; do echo "Get:$i http://deb.example/ package $i"; i=$((i+1)); done\n'
                'echo "apt-get $*" >>"$APT_CALLS"\n'
                'case "$1" in install) exit "${APT_INSTALL_STATUS:-0}" ;; esac\n') % CHATTER,
    "sudo": '#!/bin/sh\nexec "$@"\n',
}


def set_up_with(tmp_path, command, install_status):
    tools = tmp_path / "tools"
    tools.mkdir()
    for name, text in STAND_INS.items():
        (tools / name).write_text(text)
        (tools / name).chmod(0o755)
    log = tmp_path / "logs" / "bootstrap.log"
    env = {**os.environ, "PATH": f"{tools}:{os.environ['PATH']}", "APT_CALLS": str(tmp_path / "calls"),
           "APT_INSTALL_STATUS": str(install_status), "STLIN_BOOTSTRAP_LOG": str(log),
           "STLIN_BUILD_DIR": str(tmp_path / "build")}
    process = subprocess.run(command, capture_output=True, cwd=tmp_path, timeout=SESSION_TIMEOUT, env=env)
    return process, log


def test_installing_shows_a_line_a_step_and_keeps_the_package_managers_output(tmp_path):
    process, log = set_up_with(tmp_path, [str(ROOT / "scripts" / "bootstrap")], 0)
    assert process.returncode == 0, process.stderr
    lines = process.stderr.decode().splitlines()
    assert lines[0].startswith("bootstrap: installing ") and lines[0].endswith(f"(apt-get's output in {log})")
    assert lines[1:] == ["bootstrap: updating the package lists", "bootstrap: installing the packages"]
    assert process.stdout == b""
    assert log.read_text().count("Get:") == 2 * CHATTER  # the update's and the installation's
    assert (tmp_path / "calls").read_text().splitlines()[0] == "apt-get update"


@pytest.mark.parametrize("command", [["scripts", "bootstrap"], ["run"]], ids=["bootstrap", "./run"])
def test_a_failed_installation_names_its_log(tmp_path, command):
    process, log = set_up_with(tmp_path, [str(ROOT.joinpath(*command))], 100)
    assert process.returncode == 1
    errors = process.stderr.decode()
    assert f"bootstrap: installing the packages failed (status 100); apt-get's output is in {log}\n" in errors
    assert len(errors.splitlines()) <= 5, errors
    assert "Get:" not in errors
    assert log.read_text().count("Get:") == 2 * CHATTER
    assert not (tmp_path / "build" / "build.ninja").exists()  # nothing built after it
