"""Measures the import side by side with its peer and its floor: generates
the meshes, runs every command in turn, and prints one table of medians."""

import argparse
import os
import platform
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


def commands_for(build, data, kind, mesh, empty):
    """Every command measured on one mesh, by label, with the file it
    writes; and each module's import of the empty mesh, the fixed cost of a
    run (process start, module load, drawing set-up) that the time per
    facet leaves out."""
    commands = {}
    for module, host in MODULES:
        commands[f"{module} empty"] = ([build / host, "--script", script_for(data, empty, None),
                                        build / f"{module}.so"], None)
    for module, host in MODULES:
        for drawing in (None, data / f"{mesh.stem}-{module}.dxf"):
            label = f"{module}{' +dxf' if drawing else ''}"
            script = script_for(data, mesh, drawing)
            commands[label] = ([build / host, "--script", script, build / f"{module}.so"], drawing)
    peer = build / "bench" / "assimp-read"
    if peer.exists():
        commands["assimp"] = ([peer, mesh], None)
    commands["floor"] = ([build / "bench" / "read-floor", kind, mesh], None)
    return commands


def measure(commands, runs):
    """Medians of wall time and peak memory; the commands alternate."""
    walls = {label: [] for label in commands}
    peaks = {label: [] for label in commands}
    for _ in range(runs):
        for label, (command, output) in commands.items():
            wall, peak = run_once(command, output)
            walls[label].append(wall)
            peaks[label].append(peak)
    for _, output in commands.values():
        if output is not None:
            output.unlink(missing_ok=True)
    return ({label: statistics.median(values) for label, values in walls.items()},
            {label: statistics.median(values) for label, values in peaks.items()})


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


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", type=Path, required=True)
    parser.add_argument("--data", type=Path, required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--large-runs", type=int, default=3,
                        help="runs of the 5,000,000-facet meshes")
    parser.add_argument("--sizes", type=int, nargs="+", default=SIZES)
    args = parser.parse_args()
    args.data.mkdir(parents=True, exist_ok=True)

    meshes = make_meshes(args.build, args.data, args.sizes)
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
                rows.append((kind, facets, label, runs, walls[label], peaks[label],
                             walls.get("assimp"), walls["floor"]))
                if f"{label} empty" in walls:
                    net = max(walls[label] - walls[f"{label} empty"], 0.0) / facets
                    net_per_facet[kind, label, facets] = net
            for module, _ in MODULES:
                save = walls[f"{module} +dxf"] - walls[module]
                rows.append((kind, facets, f"{module} dxf save only", runs, save, None, None, None))

    print(f"Machine: {machine()}")
    print("Medians of the runs given per row, commands alternating; peak memory is the "
          "child's maximum resident set; ns/facet net leaves out the fixed cost of a run "
          "(the same command on an empty mesh, measured alongside).")
    print()
    header = ("| format | facets | command | runs | wall s | peak MiB | facets/s "
              "| ns/facet net | x assimp | x floor |")
    print(header)
    print("|---|---:|---|---:|---:|---:|---:|---:|---:|---:|")
    for kind, facets, label, runs, wall, peak, peer, floor in rows:
        net = net_per_facet.get((kind, label, facets))
        print(f"| {kind} | {facets:,} | {label} | {runs} | {wall:.3f} | "
              f"{'' if peak is None else f'{peak / 1024:.1f}'} | "
              f"{facets / wall if wall > 0 else 0:,.0f} | "
              f"{'' if net is None else f'{net * 1e9:.0f}'} | "
              f"{'' if not peer else f'{wall / peer:.2f}'} | "
              f"{'' if not floor else f'{wall / floor:.2f}'} |")

    print()
    print("Time per facet (net of the empty-mesh run), largest over smallest of the sizes:")
    for kind in FORMATS:
        for module, _ in MODULES:
            values = [net_per_facet[kind, module, facets] for facets in args.sizes]
            spread = max(values) / min(values) if min(values) > 0 else float("inf")
            print(f"  {kind} {module}: {' / '.join(f'{v * 1e9:.0f}' for v in values)} ns, "
                  f"spread {spread:.2f}")

    if (1_000_000 in args.sizes):
        print_targets(results)


def print_targets(results):
    """The goals at 1,000,000 facets, each with the figure measured."""
    print()
    print("Targets at 1,000,000 facets:")
    for module, _ in MODULES:
        walls, peaks = results["binary", 1_000_000]
        if "assimp" in walls:
            print(f"  binary {module}: {walls[module] / walls['assimp']:.2f} x assimp's time "
                  f"(goal <= 1.00), {peaks[module] / peaks['assimp']:.2f} x its memory (<= 1.00)")
        print(f"  binary {module}: {walls[module] / walls['floor']:.2f} x the floor (goal <= 2.50)")
        save = walls[f"{module} +dxf"] - walls[module]
        print(f"  binary {module}: DXF save {save:.3f} s = {save / walls[module]:.2f} x the import "
              "(goal <= 1.00)")
        walls, peaks = results["ascii", 1_000_000]
        if "assimp" in walls:
            print(f"  ascii {module}: {walls[module] / walls['assimp']:.2f} x assimp's time "
                  f"(goal <= 0.80), {peaks[module] / peaks['assimp']:.2f} x its memory (<= 0.50)")


if __name__ == "__main__":
    main()
