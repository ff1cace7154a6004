"""Every build imports every model the tests have alike, with both modules: the same
DXF byte for byte, the same transcript and messages, the same exit status.

The Linux build is the reference (STLIN_LINUX_BUILD_DIR, built with its tests);
each Windows build (STLIN_WINDOWS_BUILD_DIRS, separated by the path separator)
runs under Wine. The models: every STL file the Linux unit and end-to-end suites
write (kept through STLIN_FIXTURE_COPIES), the fuzz seed corpora, each seed
vertex line in a facet of its own, and the shipped examples."""
import hashlib
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
WINE = ROOT / "scripts" / "wine"
MODULES = [("Facetra2007", "cadhost-r17"), ("Quorvane2004", "cadhost-r16")]
# Seconds: only guards against a program that hangs, far beyond what an
# import (about one for the largest model) or a suite takes on a loaded
# machine, so that no outcome depends on the load.
IMPORT_TIMEOUT = 1200
SUITE_TIMEOUT = 7200


@dataclass(frozen=True)
class Build:
    name: str
    folder: Path
    windows: bool

    def command(self, host, module, *options):
        if self.windows:
            return [str(WINE), str(self.folder / f"{host}.exe"), *options, str(self.folder / f"{module}.dll")]
        return [str(self.folder / host), *options, str(self.folder / f"{module}.so")]

    def environment(self):
        if not self.windows:
            return None
        return {**os.environ, "STLIN_WINEPREFIX": str(self.folder / "wine-prefix")}


def windows_builds():
    folders = [Path(each) for each in os.environ.get("STLIN_WINDOWS_BUILD_DIRS", "").split(os.pathsep) if each]
    return [Build(folder.name, folder, True) for folder in folders]


LINUX_FOLDER = os.environ.get("STLIN_LINUX_BUILD_DIR", "")


@dataclass(frozen=True)
class Outcome:
    status: int
    transcript: bytes
    messages: bytes
    dxf: bytes  # b"" when nothing was saved

    def difference(self, other):
        """What differs from other, said briefly, or ""."""
        for field in ("status", "messages", "transcript", "dxf"):
            mine, theirs = getattr(self, field), getattr(other, field)
            if mine == theirs:
                continue
            if field == "status":
                return f"status {theirs}, not {mine}"
            mine_lines, their_lines = mine.split(b"\n"), theirs.split(b"\n")
            for number, (a, b) in enumerate(zip(mine_lines, their_lines)):
                if a != b:
                    return f"{field} line {number + 1}: {b!r}, not {a!r}"
            return f"{field}: {len(their_lines)} lines, not {len(mine_lines)}"
        return ""


def vertex_line_model(line):
    """A one-facet ASCII model whose first corner is the seed's vertex line."""
    return (b"solid seed\n  facet normal 0 0 1\n    outer loop\n      " + line +
            b"\n      vertex 1 0 0\n      vertex 0 1 0\n    endloop\n  endfacet\nendsolid seed\n")


def harvest_fixtures(linux, into):
    """Runs the Linux suites with STLIN_FIXTURE_COPIES: every model they write lands in into."""
    environment = {**os.environ, "STLIN_FIXTURE_COPIES": str(into), "STLIN_BUILD_DIR": str(linux)}
    environment.pop("STLIN_WINDOWS_RUNNER", None)
    runs = [[str(linux / "tests" / f"tests-r{release}")] for release in (17, 16)]
    runs.append([sys.executable, "-m", "pytest", "-q", "-p", "no:cacheprovider", str(ROOT / "tests" / "e2e")])
    for command in runs:
        done = subprocess.run(command, env=environment, capture_output=True, timeout=SUITE_TIMEOUT)
        assert done.returncode == 0, f"{command} failed:\n" + done.stdout.decode(errors="replace")[-4000:]


@pytest.fixture(scope="module")
def models(tmp_path_factory):
    """The folder of every model, each once, named after its contents."""
    if not LINUX_FOLDER:
        pytest.skip("STLIN_LINUX_BUILD_DIR is not set: point it at the Linux build tree with its tests")
    kept = tmp_path_factory.mktemp("kept")
    harvest_fixtures(Path(LINUX_FOLDER), kept)
    corpora = tmp_path_factory.mktemp("corpora")
    subprocess.run([sys.executable, str(ROOT / "fuzz" / "make-corpus"), str(corpora)], check=True)
    contents = [path.read_bytes() for path in kept.iterdir()]
    contents += [path.read_bytes() for path in (corpora / "stlin").iterdir()]
    contents += [vertex_line_model(path.read_bytes()) for path in (corpora / "parse-vertex-line").iterdir()]
    contents += [path.read_bytes() for path in (ROOT / "examples").glob("*.stl")]
    folder = tmp_path_factory.mktemp("models")
    for data in contents:
        (folder / f"{hashlib.sha1(data).hexdigest()}.stl").write_bytes(data)
    return sorted(folder.iterdir())


def import_all(build, module, models, into):
    """Imports each model once with the build's one-shot import: {model name: Outcome}."""
    name, host = module

    def one(model):
        dxf = into / f"{model.stem}.dxf"
        done = subprocess.run(build.command(host, name, f"--import={model}", f"--dxf={dxf.name}"),
                              capture_output=True, cwd=into, env=build.environment(), timeout=IMPORT_TIMEOUT)
        return model.name, Outcome(done.returncode, done.stdout, done.stderr,
                                   dxf.read_bytes() if dxf.exists() else b"")

    with ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        return dict(pool.map(one, models))


@pytest.fixture(scope="module")
def outcomes(models, tmp_path_factory):
    """outcomes(build, module) -> {model name: Outcome}, each import run once."""
    made = {}

    def of(build, module):
        key = (build.name, module[0])
        if key not in made:
            made[key] = import_all(build, module, models, tmp_path_factory.mktemp(f"{build.name}-{module[0]}"))
        return made[key]

    return of


@pytest.fixture(scope="module")
def wine_servers():
    """Wine's server kept running for each Windows build while the imports run."""
    builds = windows_builds()
    for build in builds:
        subprocess.run([str(WINE), "--keep-server"], env=build.environment(), check=True)
    yield
    for build in builds:
        subprocess.run([str(WINE), "--stop-server"], env=build.environment())


@pytest.mark.parametrize("module", MODULES, ids=[name for name, _ in MODULES])
@pytest.mark.parametrize("build", windows_builds() or [None], ids=lambda build: build.name if build else "none")
def test_the_build_imports_every_model_as_linux_does(build, module, models, outcomes, wine_servers):
    if build is None:
        pytest.skip("STLIN_WINDOWS_BUILD_DIRS names no Windows build to compare")
    reference = outcomes(Build("linux", Path(LINUX_FOLDER), False), module)
    compared = outcomes(build, module)
    # A reference that refused everything would compare nothing.
    assert sum(outcome.status in (0, 3) for outcome in reference.values()) > len(reference) // 2
    differing = {name: reference[name].difference(compared[name]) for name in reference}
    differing = {name: why for name, why in differing.items() if why}
    shown = "\n".join(f"  {name}: {why}" for name, why in sorted(differing.items())[:20])
    assert not differing, f"{len(differing)} of {len(reference)} models differ from the Linux build's:\n{shown}"
