"""Signals and limits, on both modules. Ctrl-C, termination and hang-up stop
the converter (the host's one-shot import and ./run) during the import and
during the save of a large model: status 128 + the signal's number, a line on
standard error, no new or partial file, the old output as it was, and no
host left running; a session's Ctrl-C still only breaks the import off. The
file-size limit, a transcript reader that has gone and the memory limits are
failures the host reports, not signals that kill it."""
import os
import random
import resource
import signal
import subprocess
import time
from pathlib import Path

import pytest

from conftest import SESSION_TIMEOUT, WINDOWS, WINDOWS_RUNNER, address_space_limited, bytes_read, wait_for
from drawing import read_drawing
from stl_files import binary_stl, write_large_binary_stl
from test_run import RUN, run_is_set_up  # noqa: F401 (the fixture sets ./run up)

# Wine turns SIGINT into the console's Ctrl-C event, which the Windows host
# catches; any other signal that reaches Wine ends the program at once.
WINE_ENDS_IT = "Wine ends a Windows program at once at any signal but SIGINT"


def skip_where_wine_ends_the_host(name):
    if WINDOWS and name != "SIGINT":
        pytest.skip(WINE_ENDS_IT)


NO_LIMITS = pytest.mark.skipif(
    WINDOWS, reason="the limit holds for Wine's own processes, which a Windows program cannot ask to ignore it")
SHIPPED_EXAMPLE = Path(__file__).resolve().parents[2] / "examples" / "sphere.stl"
SMALL = binary_stl([((0.0, 0.0, 0.0), (1.0, 0.0, 0.0), (0.0, 1.0, 0.0)),
                    ((1.0, 1.0, 1.0), (2.0, 1.0, 1.0), (1.0, 2.0, 1.0))])
OLD_DRAWING = b"the old drawing\n"
LARGE_FACETS = 2_000_000  # an import and a save that take a while


@pytest.fixture(scope="module")
def large_model(tmp_path_factory):
    return write_large_binary_stl(tmp_path_factory.mktemp("large") / "large.stl", LARGE_FACETS)


def converter(module, build_dir, *args):
    return ([str(RUN), *(["--windows"] if WINDOWS else []), "--module", module.name, *args],
            {**os.environ, "STLIN_BUILD_DIR": str(build_dir)})


def host_import(module, model, target):
    return module.command("--import", str(model), "--dxf", str(target)), None


def relayed(module, build_dir, command):
    """The host's command as ./run starts it: under Wine behind the stop relay."""
    return [str(build_dir / "stop-relay"), *command] if WINDOWS else command


def parent_of(pid):
    # The parent's pid is the second field after the command's name in parentheses.
    return int(Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[1])


def host_started_by(pid):
    """The converter that ./run --windows of that pid runs now, behind the
    stop relay that ./run replaced itself with (whose arguments it has too),
    or None (./run on Linux replaces itself with the converter)."""
    children = {}
    for entry in os.listdir("/proc"):
        try:
            if entry.isdigit() and b"--convert" in Path(f"/proc/{entry}/cmdline").read_bytes():
                children.setdefault(parent_of(entry), []).append(int(entry))
        except OSError:
            continue
    host = None
    while children.get(pid):
        host = pid = children[pid][0]
    return host


def read_position(pid, path):
    """How far the process has read the file; 0 while it has not opened it."""
    try:
        for descriptor in os.listdir(f"/proc/{pid}/fd"):
            if os.readlink(f"/proc/{pid}/fd/{descriptor}") == os.path.realpath(path):
                return int(Path(f"/proc/{pid}/fdinfo/{descriptor}").read_text().split()[1])
    except OSError:
        pass
    return 0


def drawing_is_whole(path):
    """A drawing saved whole ends with the DXF's end of file (too large to read back here)."""
    with open(path, "rb") as drawing:
        drawing.seek(-8, os.SEEK_END)
        return drawing.read() == b"  0\nEOF\n"


def temporary_files(folder):
    return [name for name in os.listdir(folder) if name.endswith(".part")]


def signal_at(process, moment, send):
    """Sends the signal when the moment comes; returns what the run wrote
    (stdout, stderr). The run never outlives the test."""
    try:
        wait_for(moment, process)
        send()
        return process.communicate(timeout=SESSION_TIMEOUT)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


# Where the import is held for the signal: well inside the model, far from its end.
HELD_READ_AT = 84 + 50 * 20_000


def hold_mark(folder):
    """The folder in which each host held makes a file, beside the folder the test looks into."""
    return Path(f"{folder}.held")


def hosts_held(folder):
    """How many hosts are held now."""
    try:
        return len(os.listdir(hold_mark(folder)))
    except FileNotFoundError:
        return 0


def held_at(moment, build_dir, model, folder):
    """The environment that holds the host at the moment (the import's read
    of the model, the flush of the drawing or else a write of it) until it
    has taken a signal (tests/support/HeldIo.cpp), so that the signal comes then and
    the host cannot run past it, however loaded the machine; none for
    Windows programs, which load no such library."""
    if WINDOWS:
        return {}
    hold_mark(folder).mkdir(exist_ok=True)
    hold = {"STLIN_HOLD_READ_OF": str(model), "STLIN_HOLD_READ_AT": str(HELD_READ_AT)} if moment == "import" \
        else {"STLIN_HOLD_FLUSH_IN": str(folder)} if moment == "flush" else {"STLIN_HOLD_WRITE_IN": str(folder)}
    return {**hold, "STLIN_HOLD_MARK": str(hold_mark(folder)), "LD_PRELOAD": str(build_dir / "libheld-io.so"),
            # A sanitizer build's host wants its runtime first among the libraries.
            "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"}


def moment_of(moment, host, model, folder):
    """When the signal goes: once the host is held there; for Windows
    programs, once the host (host() gives its pid) has read some of the
    model, or once the drawing's temporary file holds data."""
    if not WINDOWS:
        return lambda: hosts_held(folder) > 0
    if moment == "import":
        return lambda: read_position(host(), model) > 0

    def writing():
        for name in temporary_files(folder):
            try:
                if (folder / name).stat().st_size > 0:
                    return True
            except OSError:
                pass
        return False
    return writing


SIGNALS = {"SIGINT": signal.SIGINT, "SIGTERM": signal.SIGTERM, "SIGHUP": signal.SIGHUP}
# Who is run and who the signal reaches: the host alone; ./run alone, as kill
# sends it; ./run's whole process group, as the terminal sends Ctrl-C or a
# hang-up.
SENDERS = ["host", "run", "run_group"]


def start_converter(module, build_dir, sender, model, target, moment):
    if sender == "host":
        command, environment = host_import(module, model, target)
    else:
        command, environment = converter(module, build_dir, "-o", str(target), str(model))
    environment = {**(environment or os.environ), **held_at(moment, build_dir, model, target.parent)}
    return subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            start_new_session=sender == "run_group")


@pytest.mark.parametrize("moment", ["import", "save"])
@pytest.mark.parametrize("sender", SENDERS)
@pytest.mark.parametrize("name", SIGNALS.keys())
def test_a_signal_stops_the_converter_and_leaves_the_old_drawing(
        module, build_dir, tmp_path, large_model, name, sender, moment):
    # Under Wine the stop relay passes every signal on to the Windows host as SIGINT.
    if sender == "host":
        skip_where_wine_ends_the_host(name)
    target = tmp_path / "out.dxf"
    target.write_bytes(OLD_DRAWING)
    process = start_converter(module, build_dir, sender, large_model, target, moment)
    host = (lambda: host_started_by(process.pid)) if WINDOWS and sender != "host" else (lambda: process.pid)
    host_pids = []

    def send():
        host_pids.append(host())
        if sender == "run_group":
            os.killpg(process.pid, SIGNALS[name])
        else:
            process.send_signal(SIGNALS[name])

    errors = signal_at(process, moment_of(moment, host, large_model, tmp_path), send)[1]
    assert process.returncode == 128 + SIGNALS[name], errors
    stopped = f"stopped by {'SIGINT' if WINDOWS else name}: {target} was not saved\n"
    assert errors.endswith(stopped.encode()), errors
    # Only a signal during the import breaks the import off.
    assert (b"import cancelled after " in errors) == (moment == "import"), errors
    assert os.listdir(tmp_path) == ["out.dxf"]
    assert target.read_bytes() == OLD_DRAWING
    # ./run waited for its host: no host goes on to replace the drawing later.
    assert not Path(f"/proc/{host_pids[0]}").exists()


# What Wine ends at once, past the stop relay: the drawing's temporary file is
# then the system's to remove, the program having no say.
WINE_ENDINGS = {"SIGTERM": signal.SIGTERM, "SIGHUP": signal.SIGHUP, "SIGKILL": signal.SIGKILL}


@pytest.mark.skipif(not WINDOWS, reason="a Linux host takes SIGTERM and SIGHUP as stops, tested above")
@pytest.mark.parametrize("to_group", [False, True], ids=["host", "host_group"])
@pytest.mark.parametrize("name", WINE_ENDINGS.keys())
def test_a_windows_host_that_wine_ends_during_the_save_leaves_no_temporary_file(
        module, tmp_path, large_model, name, to_group):
    target = tmp_path / "out.dxf"
    target.write_bytes(OLD_DRAWING)
    command, _ = host_import(module, large_model, target)
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, start_new_session=True)
    number = WINE_ENDINGS[name]
    signal_at(process, moment_of("save", lambda: process.pid, large_model, tmp_path),
              lambda: (os.killpg if to_group else os.kill)(process.pid, number))
    assert process.returncode in (-number, 128 + number)
    # Wine's server closes a program's files once it has seen the program
    # end; a Windows program of nothing, started after that end, has waited
    # for it (the server answers its requests after the end's).
    subprocess.run([WINDOWS_RUNNER, "cmd", "/c", "exit 0"], check=True, capture_output=True,
                   timeout=SESSION_TIMEOUT)
    assert os.listdir(tmp_path) == ["out.dxf"]
    assert target.read_bytes() == OLD_DRAWING


# A program behind the stop relay that has set its handler (it makes the
# relay's file), then ends in its own way once the stop reaches it.
RELAYED_PROGRAM = r"""
import os, signal, sys
ending = sys.argv[1]
def interrupted(*_):
    print("interrupted", flush=True)
    if ending != "killed":
        sys.exit(int(ending))
signal.signal(signal.SIGINT, interrupted)
open(os.environ["STLIN_STOP_RELAY_READY"], "w").close()
print(os.getpid(), flush=True)
while True:
    signal.pause()
"""


@pytest.mark.skipif(not WINDOWS, reason="the stop relay stands between the shell and Wine alone")
@pytest.mark.parametrize("ending, errors", [
    ("killed", "stop-relay: {program} ended by signal 9\n"),  # Wine itself killed, say
    ("7", "stop-relay: {program} ended with status 7\n"),
    ("143", ""),  # the program's own word on the stop
])
def test_a_relayed_program_that_had_started_is_never_said_to_have_saved_nothing(build_dir, ending, errors):
    program = "/usr/bin/python3"
    relay = subprocess.Popen([str(build_dir / "stop-relay"), program, "-c", RELAYED_PROGRAM, ending],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        pid = int(relay.stdout.readline())
        relay.send_signal(signal.SIGTERM)
        assert relay.stdout.readline() == b"interrupted\n"  # the relay passed the stop on
        if ending == "killed":
            os.kill(pid, signal.SIGKILL)
        _, stderr = relay.communicate(timeout=SESSION_TIMEOUT)
    finally:
        relay.kill()
        relay.wait()
    assert (relay.returncode, stderr) == (128 + signal.SIGTERM, errors.format(program=program).encode())


@pytest.mark.skipif(WINDOWS, reason=WINE_ENDS_IT)
def test_a_stopped_import_saves_neither_the_drawing_nor_its_picture(module, build_dir, tmp_path, large_model):
    target, picture = tmp_path / "out.dxf", tmp_path / "out.png"
    command, _ = host_import(module, large_model, target)
    process = subprocess.Popen([*command[:-1], "--png", str(picture), command[-1]],
                               env={**os.environ, **held_at("import", build_dir, large_model, tmp_path)},
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    errors = signal_at(process, moment_of("import", lambda: process.pid, large_model, tmp_path),
                       lambda: process.send_signal(signal.SIGTERM))[1]
    assert process.returncode == 128 + signal.SIGTERM, errors
    assert errors.endswith(f"stopped by SIGTERM: {target} and {picture} were not saved\n".encode()), errors
    assert os.listdir(tmp_path) == []


@pytest.mark.parametrize("name", SIGNALS.keys())
def test_the_host_stops_at_a_signal_that_its_parent_ignored(module, build_dir, tmp_path, large_model, name):
    # A shell's "&" starts a program with SIGINT ignored; the host sets its own handling.
    skip_where_wine_ends_the_host(name)
    target = tmp_path / "out.dxf"
    target.write_bytes(OLD_DRAWING)
    command, _ = host_import(module, large_model, target)
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                               env={**os.environ, **held_at("import", build_dir, large_model, tmp_path)},
                               preexec_fn=lambda: signal.signal(SIGNALS[name], signal.SIG_IGN))
    errors = signal_at(process, moment_of("import", lambda: process.pid, large_model, tmp_path),
                       lambda: process.send_signal(SIGNALS[name]))[1]
    assert process.returncode == 128 + SIGNALS[name], errors
    assert errors.endswith(f"stopped by {name}: {target} was not saved\n".encode()), errors
    assert os.listdir(tmp_path) == ["out.dxf"]
    assert target.read_bytes() == OLD_DRAWING


@pytest.mark.parametrize("name", SIGNALS.keys())
def test_a_signal_after_the_drawing_was_renamed_into_place_reports_it_saved(
        module, build_dir, tmp_path, large_model, name):
    target = tmp_path / "out.dxf"
    target.write_bytes(OLD_DRAWING)
    old_file = target.stat().st_ino
    command = relayed(module, build_dir, host_import(module, large_model, target)[0])
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    # The old file stays open, so that the new one cannot take its number.
    with open(target, "rb"):
        errors = signal_at(process, lambda: target.stat().st_ino != old_file,
                           lambda: process.send_signal(SIGNALS[name]))[1]
    assert process.returncode == 0, errors
    assert errors.endswith(f"written to {target}\n".encode()), errors
    assert os.listdir(tmp_path) == ["out.dxf"]
    assert drawing_is_whole(target)


RANDOM_STOPS = 20


def test_a_stop_at_a_random_moment_either_saves_and_says_so_or_leaves_nothing_new(
        module, build_dir, tmp_path, large_model):
    # What ./run starts: the host, under Wine behind the stop relay. The
    # moments are random and every outcome is judged, none is timed: a run
    # either saved the drawing whole and says so with the import's status,
    # or left the old drawing and no other file and stopped with 128 + n.
    seed = random.SystemRandom().randrange(1 << 32)
    chooser = random.Random(seed)
    target = tmp_path / "out.dxf"
    for attempt in range(RANDOM_STOPS):
        target.write_bytes(OLD_DRAWING)
        name = chooser.choice(list(SIGNALS))
        to_group = chooser.random() < 0.5
        command = relayed(module, build_dir, host_import(module, large_model, target)[0])
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                   start_new_session=True)
        try:
            time.sleep(chooser.uniform(0, 1.5))
            (os.killpg if to_group else os.kill)(process.pid, SIGNALS[name])
            errors = process.communicate(timeout=SESSION_TIMEOUT)[1]
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
        case = (seed, attempt, name, "group" if to_group else "program", process.returncode, errors)
        assert os.listdir(tmp_path) == ["out.dxf"], case
        if process.returncode == 0:
            assert errors.endswith(f"written to {target}\n".encode()), case
            assert drawing_is_whole(target), case
        else:
            # Before its first line a program ends as the signal ends it,
            # which a shell reports as 128 + n too.
            assert process.returncode in (128 + SIGNALS[name], -SIGNALS[name]), case
            assert process.returncode < 0 or b"stopped by " in errors, case
            assert target.read_bytes() == OLD_DRAWING, case


# A session's Ctrl-C breaks the import off and the session goes on; a
# termination or hang-up stops the session, at any moment.
SESSION_CASES = {
    "ctrl_c_during_the_import": ("SIGINT", "import", 0),
    "termination_during_the_import": ("SIGTERM", "import", 128 + signal.SIGTERM),
    "hang_up_during_the_save": ("SIGHUP", "save", 128 + signal.SIGHUP),
    "termination_during_the_save": ("SIGTERM", "save", 128 + signal.SIGTERM),
}


@pytest.mark.parametrize("case", SESSION_CASES.values(), ids=SESSION_CASES.keys())
def test_a_session_breaks_the_import_off_at_ctrl_c_and_stops_at_termination(
        module, build_dir, tmp_path, large_model, case):
    name, moment, status = case
    skip_where_wine_ends_the_host(name)
    target = tmp_path / "out.dxf"
    target.write_bytes(OLD_DRAWING)
    lines = ["stlin", "", str(large_model), "dxfout", str(target), "quit"]
    commands, writer = os.pipe()
    os.write(writer, "".join(line + "\n" for line in lines).encode())
    os.close(writer)
    try:
        process = subprocess.Popen(module.command(), stdin=commands, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, cwd=tmp_path,
                                   env={**os.environ, **held_at(moment, build_dir, large_model, tmp_path)})
    finally:
        os.close(commands)
    transcript, errors = signal_at(process, moment_of(moment, lambda: process.pid, large_model, tmp_path),
                                   lambda: process.send_signal(SIGNALS[name]))
    assert process.returncode == status, errors
    assert (b"\n import cancelled after " in transcript) == (moment == "import")
    assert temporary_files(tmp_path) == []
    if status == 0:
        assert errors == b""
        with open(target, "rb") as drawing:  # saved whole, with the faces read before the break
            drawing.seek(-16, os.SEEK_END)
            assert drawing.read().endswith(b"  0\nEOF\n")
    else:
        assert errors.endswith(f"stopped by {name}\n".encode()), errors
        assert target.read_bytes() == OLD_DRAWING


def limited(resource_name, limit):
    def limit_it():
        resource.setrlimit(resource_name, (limit, limit))
    return limit_it


# The converter's two ways in: the host's one-shot import and ./run.
def one_shot(module, build_dir, model, target):
    return host_import(module, model, target)


def run_script(module, build_dir, model, target):
    return converter(module, build_dir, "-o", str(target), str(model))


CONVERTERS = {"host": one_shot, "run": run_script}


@NO_LIMITS
@pytest.mark.parametrize("start", CONVERTERS.values(), ids=CONVERTERS.keys())
def test_the_file_size_limit_is_a_failed_save_that_keeps_the_old_drawing(module, build_dir, tmp_path, start):
    target = tmp_path / "out.dxf"
    target.write_bytes(OLD_DRAWING)
    command, environment = start(module, build_dir, SHIPPED_EXAMPLE, target)
    # Python sets the file-size signal back to its default for the child:
    # the host must ignore it itself.
    process = subprocess.run(command, env=environment, capture_output=True, timeout=SESSION_TIMEOUT,
                             preexec_fn=limited(resource.RLIMIT_FSIZE, 4096))
    assert process.returncode == 1, process.stderr
    assert process.stderr == f"cannot write {target}: File too large\n".encode()
    assert os.listdir(tmp_path) == ["out.dxf"]
    assert target.read_bytes() == OLD_DRAWING


@pytest.mark.parametrize("start", CONVERTERS.values(), ids=CONVERTERS.keys())
def test_a_transcript_reader_that_has_gone_costs_the_transcript_not_the_drawing(
        module, build_dir, tmp_path, start):
    model = tmp_path / "model.stl"
    model.write_bytes(SMALL)
    target = tmp_path / "out.dxf"
    command, environment = start(module, build_dir, model, target)
    # The reader has closed its end before anything was written, as head does
    # once it has what it wants.
    reader, writer = os.pipe()
    os.close(reader)
    try:
        process = subprocess.run(command, env=environment, stdout=writer, stderr=subprocess.PIPE,
                                 timeout=SESSION_TIMEOUT)
    finally:
        os.close(writer)
    assert process.returncode == 0, process.stderr
    assert process.stderr.startswith(b"the transcript was cut short: standard output could not be written\n")
    assert len(read_drawing(target).faces) == 2


def asan_build(module):
    return b"__asan_init" in module.host.read_bytes()


@pytest.fixture
def no_sanitizer(module):
    if asan_build(module):
        pytest.skip("the address sanitizer reserves more address space than the limits allow")


@pytest.mark.skipif(WINDOWS, reason="Wine itself cannot start within the memory limit the test sets")
@pytest.mark.usefixtures("no_sanitizer")
def test_a_second_command_out_of_memory_still_leaves_room_to_save(module, tmp_path, large_model):
    target = tmp_path / "out.dxf"
    lines = ["stlin", "", str(large_model)] * 2 + ["dxfout", str(target), "quit"]
    process = subprocess.run(module.command(), input="".join(line + "\n" for line in lines).encode(),
                             capture_output=True, cwd=tmp_path, timeout=SESSION_TIMEOUT,
                             preexec_fn=address_space_limited(200_000 * 1024))
    assert process.returncode == 0, process.stderr
    assert process.stdout.count(b"\nOut of memory: the command was ended.") == 2
    with open(target, "rb") as drawing:
        drawing.seek(-16, os.SEEK_END)
        assert drawing.read().endswith(b"  0\nEOF\n")


def session(module, build_dir, model, target):
    return module.command(), None


STARTS = {**CONVERTERS, "session": session}


@pytest.mark.skipif(WINDOWS, reason="Wine itself cannot start within the memory limit the test sets")
@pytest.mark.usefixtures("no_sanitizer")
@pytest.mark.parametrize("start", STARTS.values(), ids=STARTS.keys())
def test_too_little_memory_to_start_is_an_out_of_memory_failure(module, build_dir, tmp_path, start):
    model = tmp_path / "model.stl"
    model.write_bytes(SMALL)
    command, environment = start(module, build_dir, model, tmp_path / "out.dxf")
    # Less than the libraries and the memory reserve take (about 43 MB), more
    # than the dynamic loader needs to reach the program (about 7 MB).
    process = subprocess.run(command, env=environment, stdin=subprocess.DEVNULL, capture_output=True,
                             timeout=SESSION_TIMEOUT, preexec_fn=address_space_limited(24_000 * 1024))
    assert process.returncode == 1, process.stderr
    assert process.stderr == b"out of memory: the host cannot go on\n"
    assert os.listdir(tmp_path) == ["model.stl"]


def shown_until(process, text):
    """Reads the session's transcript until it shows the text; returns it."""
    shown = b""
    deadline = time.monotonic() + SESSION_TIMEOUT
    while text not in shown:
        assert time.monotonic() < deadline, f"{text} never came: {shown[-200:]}"
        chunk = os.read(process.stdout.fileno(), 65536)
        assert chunk, f"the session ended before {text} came: {shown[-200:]}"
        shown += chunk
    return shown


def endless_zeros(module):
    return module.command(), open("/dev/zero", "rb"), None


def endless_pipe(module):
    # A pipe that never ends a line, as (yes | tr -d '\n') gives.
    feeder = subprocess.Popen(["sh", "-c", "yes | tr -d '\\n'"], stdout=subprocess.PIPE)
    return module.command(), feeder.stdout, feeder


def endless_script(module):
    return module.command("--script", "/dev/zero"), subprocess.DEVNULL, None


ENDLESS_INPUTS = {"dev_zero": endless_zeros, "pipe_without_line_ends": endless_pipe,
                  "script_of_zeros": endless_script}
# Termination and hang-up end the session, as anywhere; Ctrl-C acts as Esc at
# the prompt, however long the line: what was read of it is dropped, the
# session goes on, and termination then ends it.
STOPS_OF_A_SESSION = {"SIGTERM": [signal.SIGTERM], "SIGHUP": [signal.SIGHUP],
                      "SIGINT_then_SIGTERM": [signal.SIGINT, signal.SIGTERM]}


@pytest.mark.skipif(WINDOWS, reason="Wine ends a Windows program at any signal but SIGINT, and reads for it")
@pytest.mark.parametrize("signals", STOPS_OF_A_SESSION.values(), ids=STOPS_OF_A_SESSION.keys())
@pytest.mark.parametrize("start", ENDLESS_INPUTS.values(), ids=ENDLESS_INPUTS.keys())
def test_a_line_without_end_gives_way_to_every_stop(module, tmp_path, start, signals):
    command, source, feeder = start(module)
    try:
        process = subprocess.Popen(command, stdin=source, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   cwd=tmp_path)
    finally:
        if source != subprocess.DEVNULL:
            source.close()
    try:
        # Deep in the line: far more than the longest line the host takes.
        wait_for(lambda: bytes_read(process.pid) > 16 * 65536, process)
        for number in signals:
            process.send_signal(number)
            if number == signal.SIGINT:
                shown_until(process, b"\nCommand: *Cancel*\nCommand: ")
        # Waited for with a timeout only so that a host that goes on cannot hang the suite.
        errors = process.communicate(timeout=SESSION_TIMEOUT)[1]
        assert process.returncode == 128 + signals[-1], errors
        assert errors == f"stopped by {signals[-1].name}\n".encode()
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        if feeder:
            feeder.wait(timeout=SESSION_TIMEOUT)
