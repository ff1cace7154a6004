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
from pathlib import Path

SIZES = [10_000, 100_000, 1_000_000, 5_000_000]
FORMATS = ["binary", "ascii"]
MODULES = [("Facetra2007", "cadhost-r17"), ("Quorvane2004", "cadhost-r16")]


def run_once(command, output=None):
    """Wall time in seconds and peak resident memory in KiB of one run. GNU
    time reports the memory: a child forked from this interpreter would
    count the interpreter's own pages in its peak. The file a run writes is
    removed first, so that no run pays for replacing the last one's."""
    if output is not None:
        output.unlink(missing_ok=True)
    start = time.perf_counter()
    done = subprocess.run(["/usr/bin/time", "-f", "peak %M", *command],
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    wall = time.perf_counter() - start
    errors = done.stderr.decode(errors="replace")
    if done.returncode != 0:
        sys.exit(f"bench: {' '.join(map(str, command))} failed:\n{errors}")
    return wall, int(errors.strip().splitlines()[-1].split()[1])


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
    if kind == "ascii":
        commands["from_chars floor"] = ([build / "bench" / "read-floor", "ascii-parse", mesh], None)
    return commands


def measure(commands, runs):
    """Every command once a round, for the given number of rounds: the wall
    times and peak memories of each, round by round, so that each round
    pairs a command with its peers. Each round starts one command later than
    the last: on this virtual machine a command that follows one which freed
    much memory gets its own memory faster, so no command always follows
    the same one."""
    walls = {label: [] for label in commands}
    peaks = {label: [] for label in commands}
    labels = list(commands)
    for round_ in range(runs):
        start = round_ % len(labels)
        for label in labels[start:] + labels[:start]:
            command, output = commands[label]
            wall, peak = run_once(command, output)
            walls[label].append(wall)
            peaks[label].append(peak)
    for _, output in commands.values():
        if output is not None:
            output.unlink(missing_ok=True)
    return walls, peaks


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


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", type=Path, required=True)
    parser.add_argument("--data", type=Path, required=True)
    parser.add_argument("--runs", type=int, default=9, help="rounds of the 1,000,000-facet meshes")
    parser.add_argument("--large-runs", type=int, default=3,
                        help="rounds of the 5,000,000-facet meshes")
    parser.add_argument("--sizes", type=int, nargs="+", default=SIZES)
    args = parser.parse_args()
    args.data.mkdir(parents=True, exist_ok=True)

    meshes = make_meshes(args.build, args.data, args.sizes)
    load_before = load()
    rows = []
    results = {}
    net_per_facet = {}
    for kind in FORMATS:
        for facets in args.sizes:
            runs = runs_for(facets, args)
            commands = commands_for(args.build, args.data, kind, meshes[kind, facets],
                                    meshes[kind, 0])
            walls, peaks = measure(commands, runs)
            results[kind, facets] = (walls, peaks)
            for label in walls:
                if label.endswith(" empty"):
                    continue
                wall = statistics.median(walls[label])
                peak = statistics.median(peaks[label])
                per_face = None
                if f"{label} empty" in walls:
                    net = max(wall - statistics.median(walls[f"{label} empty"]), 0.0) / facets
                    net_per_facet[kind, label, facets] = net
                    per_face = (peak - statistics.median(peaks[f"{label} empty"])) * 1024 / facets
                versus = {peer: show(paired(walls[label], walls[peer]))
                          for peer in ("assimp", "from_chars floor", "floor")
                          if peer in walls and peer != label}
                rows.append((kind, facets, label, runs, wall, peak, per_face, versus))
    load_after = load()

    print(f"Machine: {machine()}")
    print(f"Load (1 / 5 / 15 minutes) before: {load_before}; after: {load_after}")
    print("Every command runs once a round, in turn; the figures are medians over the rounds, "
          "ratios the median of the per-round ratios (minimum-maximum); peak memory is the "
          "child's maximum resident set; ns/facet net and bytes/face leave out the same "
          "command's run on an empty mesh.")
    print()
    print("| format | facets | command | rounds | wall s | peak MiB | bytes/face | ns/facet net "
          "| x assimp | x from_chars floor | x read floor |")
    print("|---|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|")
    for kind, facets, label, runs, wall, peak, per_face, versus in rows:
        net = net_per_facet.get((kind, label, facets))
        print(f"| {kind} | {facets:,} | {label} | {runs} | {wall:.3f} | {peak / 1024:.1f} | "
              f"{'' if per_face is None else f'{per_face:.0f}'} | "
              f"{'' if net is None else f'{net * 1e9:.0f}'} | "
              f"{versus.get('assimp', '')} | {versus.get('from_chars floor', '')} | "
              f"{versus.get('floor', '')} |")

    print()
    print("Time per facet (net of the empty-mesh run), largest over smallest of the sizes:")
    for kind in FORMATS:
        for module, _ in MODULES:
            values = [net_per_facet[kind, module, facets] for facets in args.sizes]
            spread = max(values) / min(values) if min(values) > 0 else float("inf")
            print(f"  {kind} {module}: {' / '.join(f'{v * 1e9:.0f}' for v in values)} ns, "
                  f"spread {spread:.2f} (goal <= 1.15)")

    if 1_000_000 in args.sizes:
        print_targets(results, 1_000_000)
    if 5_000_000 in args.sizes:
        print()
        for module, _ in MODULES:
            peak = statistics.median(results["binary", 5_000_000][1][module]) / 1024
            print(f"  binary {module}: 5,000,000 faces in {peak:.0f} MiB (goal <= 600)")


def print_targets(results, facets):
    """The goals, each with its paired figure."""
    print()
    print(f"Targets at {facets:,} facets (median of the per-round ratios, minimum-maximum):")
    for module, _ in MODULES:
        for kind in FORMATS:
            walls, peaks = results[kind, facets]
            if "assimp" in walls:
                goal = "1.00" if kind == "binary" else "0.80"
                print(f"  {kind} {module}: {show(paired(walls[module], walls['assimp']))} x "
                      f"assimp's time (goal <= {goal})")
            if "from_chars floor" in walls:
                print(f"  {kind} {module}: {show(paired(walls[module], walls['from_chars floor']))}"
                      " x the from_chars floor (goal <= 1.20)")
            saves = [both - alone for both, alone in zip(walls[f"{module} +dxf"], walls[module])]
            print(f"  {kind} {module}: DXF save {show(paired(saves, walls[module]))} x the import "
                  "(goal <= 1.00)")
            if "admesh dxf" in walls:
                converted = show(paired(walls[f"{module} +dxf"], walls["admesh dxf"]))
                print(f"  {kind} {module}: import and save {converted} x admesh -c --write-dxf "
                      "(goal <= 0.60)")
            empty = statistics.median(peaks[module]) - statistics.median(peaks[f"{module} empty"])
            print(f"  {kind} {module}: {empty * 1024 / facets:.0f} bytes of drawing a face "
                  "(goal <= 100)")


if __name__ == "__main__":
    main()
