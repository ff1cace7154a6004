"""Measures the import side by side with its peer and its floor: generates
the meshes, runs every command in turn, and prints one table of medians."""

import argparse
import os
import platform
import shutil
import statistics
import subprocess
import sys
import time
from dataclasses import dataclass
from pathlib import Path

SIZES = [10_000, 100_000, 1_000_000, 5_000_000]
FORMATS = ["binary", "ascii"]
MODULES = [("Facetra2007", "cadhost-r17"), ("Quorvane2004", "cadhost-r16")]


@dataclass
class Run:
    wall: float
    peak: int
    user: float
    system: float


def run_once(command, output=None):
    """Wall time in seconds, peak resident memory in KiB, and user and system
    time in seconds of one run. GNU time reports the memory: a child forked
    from this interpreter would count the interpreter's own pages in its
    peak. The times come from the kernel's account of GNU time's process,
    which holds its child's, in microseconds where GNU time prints
    hundredths. The file a run writes is removed first, so that no run pays
    for replacing the last one's."""
    if output is not None:
        output.unlink(missing_ok=True)
    start = time.perf_counter()
    child = subprocess.Popen(["/usr/bin/time", "-f", "peak %M", *command],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    errors = child.stderr.read().decode(errors="replace")
    child.stderr.close()
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"bench: {' '.join(map(str, command))} failed:\n{errors}")
    peak = int(errors.strip().splitlines()[-1].split()[1])
    return Run(wall, peak, usage.ru_utime, usage.ru_stime)


def make_meshes(build, data, sizes):
    meshes = {}
    for facets in [0] + sizes:
        for kind in FORMATS:
            path = data / f"{kind}-{facets}.stl"
            if not path.exists():
                partial = path.with_suffix(".part")
                subprocess.run([build / "bench" / "make-mesh", kind, str(facets), partial],
                               check=True)
                partial.rename(path)
            meshes[kind, facets] = path
    return meshes


def script_for(data, mesh, drawing):
    """The host session: stlin with the default layer, then quit (after a
    DXF save when a drawing file is given)."""
    name = f"{drawing.stem if drawing else mesh.stem}.script"
    lines = ["stlin", "", str(mesh)]
    if drawing:
        lines += ["dxfout", str(drawing)]
    lines.append("quit")
    path = data / name
    path.write_text("\n".join(lines) + "\n")
    return path


def one_shot_supported(build, host):
    """Whether the host program converts in one go (--import ... --dxf)."""
    done = subprocess.run([build / host, "--help"], stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT)
    return b"--import" in done.stdout


def commands_for(build, data, kind, mesh, empty):
    """Every command measured on one mesh, by label, with the file it
    writes; and each module's import of the empty mesh, the fixed cost of a
    run (process start, module load, drawing set-up) that the time per
    facet leaves out. "+dxf" imports and saves the drawing in one run of the
    host, as a converter does."""
    commands = {}
    for module, host in MODULES:
        commands[f"{module} empty"] = ([build / host, "--script", script_for(data, empty, None),
                                        build / f"{module}.so"], None)
    for module, host in MODULES:
        commands[module] = ([build / host, "--script", script_for(data, mesh, None),
                             build / f"{module}.so"], None)
        drawing = data / f"{mesh.stem}-{module}.dxf"
        if one_shot_supported(build, host):
            command = [build / host, "--import", mesh, "--dxf", drawing, build / f"{module}.so"]
        else:
            command = [build / host, "--script", script_for(data, mesh, drawing),
                       build / f"{module}.so"]
        commands[f"{module} +dxf"] = (command, drawing)
    peer = build / "bench" / "assimp-read"
    if peer.exists():
        commands["assimp"] = ([peer, mesh], None)
    if shutil.which("admesh"):
        converted = data / f"{mesh.stem}-admesh.dxf"
        commands["admesh dxf"] = (["admesh", "-c", f"--write-dxf={converted}", mesh], converted)
    commands["floor"] = ([build / "bench" / "read-floor", kind, mesh], None)
    # The write floor of the conversion: copying the DXF it writes.
    source = data / f"{mesh.stem}-converted.dxf"
    module, host = MODULES[0]
    if not source.exists() or source.stat().st_mtime < (build / host).stat().st_mtime:
        subprocess.run([build / host, "--import", mesh, "--dxf", source, build / f"{module}.so"],
                       check=True, stdout=subprocess.DEVNULL)
    copied = data / f"{mesh.stem}-cp.dxf"
    commands["cp dxf"] = (["cp", source, copied], copied)
    # The same copy handed to the disk, as the save does before its rename.
    synced = data / f"{mesh.stem}-cp-sync.dxf"
    commands["cp+sync dxf"] = (["sh", "-c", 'cp "$1" "$2" && sync "$2"', "cp+sync", source, synced],
                               synced)
    if kind == "ascii":
        commands["from_chars floor"] = ([build / "bench" / "read-floor", "ascii-parse", mesh], None)
    return commands


def measure(commands, runs):
    """Every command once a round, for the given number of rounds: the runs
    of each, round by round, so that each round pairs a command with its
    peers. Each round starts one command later than the last: on this
    virtual machine a command that follows one which freed much memory gets
    its own memory faster, so no command always follows the same one."""
    runs_of = {label: [] for label in commands}
    labels = list(commands)
    for round_ in range(runs):
        start = round_ % len(labels)
        for label in labels[start:] + labels[:start]:
            command, output = commands[label]
            runs_of[label].append(run_once(command, output))
    for _, output in commands.values():
        if output is not None:
            output.unlink(missing_ok=True)
    return runs_of


def of(runs, field):
    return [getattr(run, field) for run in runs]


def median_of(runs, field):
    return statistics.median(of(runs, field))


def paired(numerators, denominators):
    """The median of the per-round ratios, with their minimum and maximum."""
    ratios = [a / b for a, b in zip(numerators, denominators) if b > 0]
    return statistics.median(ratios), min(ratios), max(ratios)


def show(ratio):
    median, low, high = ratio
    return f"{median:.2f} ({low:.2f}-{high:.2f})"


def runs_for(facets, args):
    """Small meshes take a few milliseconds, so they run more often: their
    medians then stand still to a fraction of the time per facet."""
    if facets >= 5_000_000:
        return args.large_runs
    if facets <= 100_000:
        return max(args.runs, 31 if facets <= 10_000 else 11)
    return args.runs


def machine():
    model = "unknown CPU"
    for line in Path("/proc/cpuinfo").read_text().splitlines():
        if line.startswith("model name"):
            model = line.split(":", 1)[1].strip()
            break
    memory = "?"
    for line in Path("/proc/meminfo").read_text().splitlines():
        if line.startswith("MemTotal"):
            memory = f"{int(line.split()[1]) / 1024 / 1024:.1f} GiB"
    return f"{os.cpu_count()} CPUs ({model}), {memory} memory, {platform.platform()}"


def load():
    return " / ".join(f"{value:.1f}" for value in os.getloadavg())


def net_per_facet(runs_of, label, facets, field):
    """The median of a time (wall, user) less that of the same command on
    the empty mesh, per facet, in seconds."""
    empty = median_of(runs_of[f"{label} empty"], field)
    return max(median_of(runs_of[label], field) - empty, 0.0) / facets


def bytes_per_face(runs_of, label, facets):
    empty = median_of(runs_of[f"{label} empty"], "peak")
    return (median_of(runs_of[label], "peak") - empty) * 1024 / facets


BATCH_FACETS = (1_000, 3_000)  # the small models' sizes, spread evenly


def steal_ticks():
    """The machine's stolen and total processor time so far, in ticks."""
    fields = [int(value) for value in Path("/proc/stat").read_text().split("\n", 1)[0].split()[1:]]
    return fields[7], sum(fields)


def measure_batch(build, data, count, rounds):
    """One ./run call over count small models, half ASCII, against admesh
    run on as many at once as there are processors, in pairs; prints the
    median of the per-pair ratios and the share of the time stolen."""
    folder = (data / f"batch-{count}").resolve()
    folder.mkdir(parents=True, exist_ok=True)
    models = []
    for index in range(count):
        kind = FORMATS[index % 2]
        # An even count: the torus is made of cells of two facets.
        facets = (BATCH_FACETS[0] + (BATCH_FACETS[1] - BATCH_FACETS[0]) * index // max(count - 1, 1)) // 2 * 2
        path = folder / f"m{index:03}-{kind}.stl"
        if not path.exists():
            subprocess.run([build / "bench" / "make-mesh", kind, str(facets), path], check=True)
        models.append(path)
    out = (data / f"batch-{count}-out").resolve()
    run = Path(__file__).resolve().parents[1] / "run"
    processors = os.cpu_count()
    environment = {**os.environ, "STLIN_BUILD_DIR": str(build)}
    converter = [run, "-q", "-o", f"{out}/", *models]
    # The peer gets the models by their names in their folder, on standard input.
    names = b"".join(os.fsencode(model.name) + b"\0" for model in models)
    peer = ["sh", "-c", f'cd "$1" && exec xargs -0 -P {processors} -I{{}} admesh -c --write-dxf="$2/{{}}.dxf" {{}}',
            "batch", str(folder), str(out)]

    def timed(command, stdin=None):
        shutil.rmtree(out, ignore_errors=True)
        out.mkdir()
        start = time.perf_counter()
        subprocess.run(command, input=stdin, env=environment, check=True, stdout=subprocess.DEVNULL)
        return time.perf_counter() - start

    timed(converter)  # ./run sets its build up once
    load_before = load()
    stolen_before, total_before = steal_ticks()
    pairs = []
    for _ in range(rounds):
        ours = timed(converter)
        theirs = timed(peer, names)
        pairs.append((ours, theirs))
    stolen_after, total_after = steal_ticks()
    shutil.rmtree(out, ignore_errors=True)
    steal = (stolen_after - stolen_before) / max(total_after - total_before, 1)
    print(f"{count} models of {BATCH_FACETS[0]:,}-{BATCH_FACETS[1]:,} facets, half ASCII, {rounds} pairs, "
          f"{processors} processors, load (1 / 5 / 15 minutes) {load_before} before and {load()} after, "
          f"steal {steal:.1%}; a figure counts only from a quiet machine")
    print(f"  ./run -q -o out/: median {statistics.median(pair[0] for pair in pairs):.3f} s")
    print(f"  xargs -P {processors} admesh -c --write-dxf: median {statistics.median(pair[1] for pair in pairs):.3f} s")
    print("Target (ratio: median of the per-pair ratios, minimum-maximum):")
    ratio = paired([pair[0] for pair in pairs], [pair[1] for pair in pairs])
    Verdicts().check(f"{count} small models, one ./run call x xargs -P {processors} admesh", show(ratio),
                     ratio[0], GOALS["batch"])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", type=Path, required=True)
    parser.add_argument("--data", type=Path, required=True)
    parser.add_argument("--runs", type=int, default=9, help="rounds of the 1,000,000-facet meshes")
    parser.add_argument("--large-runs", type=int, default=3,
                        help="rounds of the 5,000,000-facet meshes")
    parser.add_argument("--sizes", type=int, nargs="+", default=SIZES)
    parser.add_argument("--fuzz-build", type=Path,
                        help="a fuzz build folder whose targets' rates are measured too")
    parser.add_argument("--batch", type=int, metavar="N",
                        help="instead: one ./run call over N small models against admesh in parallel")
    parser.add_argument("--batch-runs", type=int, default=9, help="pairs of the --batch measurement")
    args = parser.parse_args()
    args.data.mkdir(parents=True, exist_ok=True)
    if args.batch:
        measure_batch(args.build, args.data, args.batch, args.batch_runs)
        return

    meshes = make_meshes(args.build, args.data, args.sizes)
    load_before = load()
    rows = []
    results = {}
    for kind in FORMATS:
        for facets in args.sizes:
            rounds = runs_for(facets, args)
            commands = commands_for(args.build, args.data, kind, meshes[kind, facets],
                                    meshes[kind, 0])
            runs_of = measure(commands, rounds)
            results[kind, facets] = runs_of
            walls = {label: of(runs, "wall") for label, runs in runs_of.items()}
            for label, runs in runs_of.items():
                if label.endswith(" empty"):
                    continue
                net = user = per_face = None
                if f"{label} empty" in runs_of:
                    net = net_per_facet(runs_of, label, facets, "wall")
                    user = net_per_facet(runs_of, label, facets, "user")
                    per_face = bytes_per_face(runs_of, label, facets)
                versus = {peer: show(paired(walls[label], walls[peer]))
                          for peer in ("assimp", "from_chars floor", "floor", "cp dxf",
                                       "cp+sync dxf")
                          if peer in walls and peer != label}
                if not label.endswith("+dxf"):
                    versus.pop("cp dxf", None)
                    versus.pop("cp+sync dxf", None)
                rows.append((kind, facets, label, rounds, runs, per_face, net, user, versus))
    load_after = load()

    print(f"Machine: {machine()}")
    print(f"Load (1 / 5 / 15 minutes) before: {load_before}; after: {load_after}")
    print("Every command runs once a round, in turn; the figures are medians over the rounds, "
          "ratios the median of the per-round ratios (minimum-maximum); peak memory is the "
          "child's maximum resident set; user and sys are the child's times; ns/facet net "
          "(wall and user) and bytes/face leave out the same command's run on an empty mesh.")
    print()
    print("| format | facets | command | rounds | wall s | user s | sys s | peak MiB | bytes/face "
          "| ns/facet net | user ns/facet net | x assimp | x from_chars floor | x read floor "
          "| x cp of its DXF | x cp and sync of its DXF |")
    print("|---|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for kind, facets, label, rounds, runs, per_face, net, user, versus in rows:
        def optional(value, scale=1.0):
            return "" if value is None else f"{value * scale:.0f}"
        print(f"| {kind} | {facets:,} | {label} | {rounds} | {median_of(runs, 'wall'):.3f} | "
              f"{median_of(runs, 'user'):.3f} | {median_of(runs, 'system'):.3f} | "
              f"{median_of(runs, 'peak') / 1024:.1f} | {optional(per_face)} | "
              f"{optional(net, 1e9)} | {optional(user, 1e9)} | "
              f"{versus.get('assimp', '')} | {versus.get('from_chars floor', '')} | "
              f"{versus.get('floor', '')} | {versus.get('cp dxf', '')} | "
              f"{versus.get('cp+sync dxf', '')} |")
    verdicts = print_targets(results, args.sizes)
    if args.fuzz_build:
        print_fuzz_targets(Path(__file__).resolve().parent.parent, args.fuzz_build, verdicts)
    print()
    print(f"{verdicts.missed} target(s) missed" if verdicts.missed else "Every target met")


class Verdicts:
    """The targets, each printed with its figure and whether it is met."""

    def __init__(self):
        self.missed = 0

    def check(self, what, figure, value, goal, unit="", at_least=False):
        """A goal is a ceiling, or with at_least a floor; a miss is told as
        the share by which the figure must fall, or rise, to meet it."""
        met = value >= goal if at_least else value <= goal
        self.missed += not met
        miss = goal / value - 1 if at_least else value / goal - 1
        verdict = "met" if met else f"missed by {miss:.0%}" if miss >= 0.005 else f"missed by {miss:.1%}"
        print(f"  {what}: {figure} (goal {'>=' if at_least else '<='} {goal:g}{unit}): {verdict}")


# The goals: the binary import against its peer and its floor at these sizes.
IMPORT_SIZES = [1_000_000, 5_000_000]
GOALS = {
    ("binary", "assimp"): 0.7,
    ("binary", "floor"): 1.6,
    ("binary", "user ns"): 90,
    ("ascii", "assimp"): 0.6,
    ("ascii", "from_chars floor"): 0.85,
    ("binary", "bytes"): 52,
    ("ascii", "bytes"): 90,
    "admesh": 0.12,
    "cp": 3.0,
    "flat": 1.2,
    "modules apart": 1.1,
    "batch": 1.0,
}
PEER_NAMES = {"assimp": "assimp's ReadFile", "floor": "the read-and-widen floor",
              "from_chars floor": "the from_chars floor"}


def print_targets(results, sizes):
    """Every target with its paired figure and its verdict; a target whose
    sizes or peers this run did not measure is said to be so."""
    verdicts = Verdicts()
    print()
    print("Targets (ratios: median of the per-round ratios, minimum-maximum):")
    measured = [size for size in IMPORT_SIZES if size in sizes]
    for size in IMPORT_SIZES:
        if size not in sizes:
            print(f"  the targets at {size:,} facets: not measured in this run")
    for module, _ in MODULES:
        for kind in FORMATS:
            for size in measured:
                runs_of = results[kind, size]
                walls = {label: of(runs, "wall") for label, runs in runs_of.items()}
                for peer in ("assimp", "floor", "from_chars floor"):
                    goal = GOALS.get((kind, peer))
                    if goal is None or peer not in walls:
                        continue
                    ratio = paired(walls[module], walls[peer])
                    verdicts.check(f"{kind} {size:,} {module} x {PEER_NAMES[peer]}", show(ratio),
                                   ratio[0], goal)
                if kind == "binary":
                    user = net_per_facet(runs_of, module, size, "user") * 1e9
                    verdicts.check(f"{kind} {size:,} {module} user time a facet", f"{user:.0f} ns",
                                   user, GOALS[kind, "user ns"], " ns")
            if 1_000_000 not in sizes:
                continue
            runs_of = results[kind, 1_000_000]
            walls = {label: of(runs, "wall") for label, runs in runs_of.items()}
            if kind == "binary":
                converted = walls[f"{module} +dxf"]
                if "admesh dxf" in walls:
                    ratio = paired(converted, walls["admesh dxf"])
                    verdicts.check(f"{kind} 1,000,000 {module} import and DXF save x admesh -c "
                                   "--write-dxf", show(ratio), ratio[0], GOALS["admesh"])
                ratio = paired(converted, walls["cp dxf"])
                verdicts.check(f"{kind} 1,000,000 {module} import and DXF save x cp of its DXF",
                               show(ratio), ratio[0], GOALS["cp"])
                # The save flushes the drawing to the disk before its rename, as
                # cp followed by sync of the copy does.
                ratio = paired(converted, walls["cp+sync dxf"])
                verdicts.check(f"{kind} 1,000,000 {module} import and DXF save x cp and sync "
                               "of its DXF", show(ratio), ratio[0], GOALS["cp"])
            per_face = bytes_per_face(runs_of, module, 1_000_000)
            verdicts.check(f"{kind} 1,000,000 {module} drawing memory a face",
                           f"{per_face:.0f} bytes", per_face, GOALS[kind, "bytes"], " bytes")

    print()
    print("Time per facet (wall, net of the empty-mesh run), "
          f"{' / '.join(f'{size:,}' for size in sizes)} facets:")
    for kind in FORMATS:
        for module, _ in MODULES:
            values = [net_per_facet(results[kind, size], module, size, "wall") for size in sizes]
            spread = max(values) / min(values) if min(values) > 0 else float("inf")
            verdicts.check(f"{kind} {module} {' / '.join(f'{v * 1e9:.0f}' for v in values)} ns,"
                           " largest over smallest", f"{spread:.2f}", spread, GOALS["flat"])
        for size in sizes:
            values = [net_per_facet(results[kind, size], module, size, "wall")
                      for module, _ in MODULES]
            apart = max(values) / min(values) if min(values) > 0 else float("inf")
            verdicts.check(f"{kind} {size:,} facets, the modules' times a facet apart",
                           f"{apart:.2f}", apart, GOALS["modules apart"])
    return verdicts


# The fuzz targets' goals in inputs a second of one core's time.
FUZZ_GOALS = {"fuzz-stlin-r17": 2500, "fuzz-stlin-r16": 2500,
              "fuzz-host-session-r17": 1000, "fuzz-host-session-r16": 1000}


def print_fuzz_targets(root, fuzz_build, verdicts):
    """The inputs a second of every fuzz target with a goal, from fuzz/cost."""
    print()
    print("Fuzzing (fuzz/cost at its defaults, inputs a second of one core's time):")
    if not (fuzz_build / "fuzz").is_dir():
        print(f"  not measured: no fuzz build in {fuzz_build} (fuzz/run makes it)")
        return
    done = subprocess.run([root / "fuzz" / "cost", "20000", fuzz_build], check=True,
                          stdout=subprocess.PIPE, text=True)
    rates = {}
    for line in done.stdout.splitlines()[1:]:
        fields = line.split()
        if len(fields) == 4:
            rates[fields[0]] = float(fields[3])
    for target, goal in FUZZ_GOALS.items():
        if target not in rates:
            print(f"  {target}: not measured (not built)")
            continue
        rate = rates[target]
        verdicts.check(f"{target} inputs a second", f"{rate:,.0f} ({1000 / rate:.3f} ms an input)",
                       rate, goal, at_least=True)


if __name__ == "__main__":
    main()
