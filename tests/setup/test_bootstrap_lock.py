"""scripts/bootstrap while another program holds the package manager's lock:
it waits, saying so on standard error, goes on when the lock is released and
fails with a clear message when it is not. The package manager is the
machine's own, run on a package state of its own in a temporary folder
(APT_CONFIG), so that the machine's state is neither locked nor changed."""
import fcntl
import os
import subprocess
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
MISSING = "stlin-test-no-such-package"

pytestmark = pytest.mark.skipif(os.geteuid() != 0, reason="bootstrap installs only as root or through sudo")


@pytest.fixture
def apt_state(tmp_path):
    """An empty package state with no sources: apt-get update finds nothing to fetch."""
    for folder in ["etc/apt/apt.conf.d", "var/lib/apt/lists/partial", "var/cache/apt/archives/partial",
                   "var/lib/dpkg", "var/log/apt"]:
        (tmp_path / folder).mkdir(parents=True)
    (tmp_path / "etc/apt/sources.list").write_text("")
    (tmp_path / "var/lib/dpkg/status").write_text("")
    config = tmp_path / "apt.conf"
    # With Dir moved, apt reads neither the machine's configuration nor its hooks.
    config.write_text(f'Dir "{tmp_path}/";\nDir::State::status "{tmp_path}/var/lib/dpkg/status";\n')
    return tmp_path, config


def held_lock(path):
    """The lock apt takes (fcntl's), held by this process while the file stays open."""
    lock = open(path, "a")
    fcntl.lockf(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
    return lock


def bootstrap(state, wait_seconds):
    root, config = state
    environment = dict(os.environ, APT_CONFIG=str(config), STLIN_BOOTSTRAP_LOCK_WAIT=str(wait_seconds),
                       STLIN_BOOTSTRAP_LOG=str(root / "bootstrap.log"))
    return subprocess.Popen([str(ROOT / "scripts" / "bootstrap"), MISSING], env=environment,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)


def holder():
    return f"another program (process {os.getpid()} "


def test_a_lock_held_throughout_the_wait_fails_with_a_clear_message(apt_state):
    lock = held_lock(apt_state[0] / "var/lib/apt/lists/lock")
    try:
        run = bootstrap(apt_state, 3)
        _, errors = run.communicate(timeout=120)
    finally:
        lock.close()
    assert run.returncode == 1, errors
    lines = errors.splitlines()
    assert lines[1] == "bootstrap: updating the package lists"
    assert lines[2].startswith("bootstrap: waiting for " + holder()), errors
    assert lines[2].endswith(" to release the package manager's lock (up to 3 s)"), errors
    assert lines[3].startswith("bootstrap: updating the package lists failed: " + holder()), errors
    assert lines[3].endswith(" still holds the package manager's lock after 3 s; try again when it is done")
    assert len(lines) == 4, errors


def test_a_lock_released_while_waiting_lets_the_steps_go_on(apt_state):
    lock = held_lock(apt_state[0] / "var/lib/apt/lists/lock")
    run = bootstrap(apt_state, 600)
    try:
        said = [run.stderr.readline() for _ in range(3)]
    finally:
        lock.close()
    # The update then succeeds; the install fails as it should, for a package
    # that no source has, and not for the lock.
    _, rest = run.communicate(timeout=120)
    assert said[2].startswith("bootstrap: waiting for " + holder()), said
    assert rest.splitlines() == [
        "bootstrap: installing the packages",
        f"bootstrap: installing the packages failed (status 100); apt-get's output is in "
        f"{apt_state[0] / 'bootstrap.log'}",
    ]
    assert run.returncode == 1
