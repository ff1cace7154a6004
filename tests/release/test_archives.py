"""The release archives in STLIN_DIST_DIR as a user gets them: what each
holds, members laid out alike on every build, and hosts that import the
shipped examples with the archive's files alone (a Windows archive's under
Wine, from a fresh prefix), giving the same drawings on every platform."""
import os
import subprocess
import tarfile
import zipfile
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
WINE = ROOT / "scripts" / "wine"
PLATFORMS = ["linux-x86_64", "windows-x86_64", "windows-i686"]
MODULES = [("Facetra2007", "cadhost-r17"), ("Quorvane2004", "cadhost-r16")]
EXAMPLES = ["sphere.stl", "cube-ascii.stl"]
TIMEOUT = 300  # seconds; Wine's first program in a fresh prefix makes the prefix


@pytest.fixture(scope="module")
def dist():
    value = os.environ.get("STLIN_DIST_DIR")
    if not value:
        pytest.skip("STLIN_DIST_DIR is not set: point it at the folder scripts/release wrote")
    return Path(value)


def archive_of(dist, platform):
    found = sorted(dist.glob(f"stlin-*-{platform}.zip" if platform.startswith("windows") else f"stlin-*-{platform}.tar.gz"))
    assert len(found) == 1, f"{dist} holds {found} for {platform}"
    return found[0]


def expected_files(platform):
    windows = platform.startswith("windows")
    module, program, library = (".dll", ".exe", ".dll") if windows else (".so", "", ".so")
    files = {"README.md", "CONTENTS.txt", "acbr16.dbx", *(f"examples/{name}" for name in EXAMPLES)}
    for name, host in MODULES:
        release = host[-3:]
        files |= {name + module, host + program, f"libstandin-{release}{library}"}
    if windows:
        files |= {"libstdc++-6.dll", "libwinpthread-1.dll",
                  "libgcc_s_seh-1.dll" if platform == "windows-x86_64" else "libgcc_s_dw2-1.dll"}
    return files


def members(archive):
    """(name, is_folder, mode, owner, time) of each member, in the archive's order."""
    if archive.suffix == ".zip":
        with zipfile.ZipFile(archive) as opened:
            for info in opened.infolist():
                assert info.extra == b"", f"{info.filename} has extra fields (owners, times)"
                yield info.filename, info.is_dir(), info.external_attr >> 16 & 0o7777, None, info.date_time
    else:
        with tarfile.open(archive) as opened:
            for info in opened.getmembers():
                yield info.name, info.isdir(), info.mode, (info.uid, info.gid, info.uname, info.gname), info.mtime


@pytest.mark.parametrize("platform", PLATFORMS)
def test_an_archive_holds_one_folder_of_what_its_contents_text_names(dist, platform):
    archive = archive_of(dist, platform)
    folder = archive.name.removesuffix(".zip").removesuffix(".tar.gz")
    listed = list(members(archive))
    names = [name for name, is_folder, *_ in listed if not is_folder]
    assert all(name.rstrip("/") == folder or name.startswith(folder + "/") for name, *_ in listed)
    files = {name[len(folder) + 1:] for name in names}
    licences = {name for name in files if name.startswith("licences/")}
    assert files - licences == expected_files(platform)
    # Boost and CLI11 are compiled in; a Windows archive bundles the compiler's runtime too.
    assert len(licences) >= (3 if platform.startswith("windows") else 2), licences


@pytest.mark.parametrize("platform", PLATFORMS)
def test_an_archive_has_its_members_sorted_with_one_owner_time_and_plain_modes(dist, platform):
    listed = list(members(archive_of(dist, platform)))
    names = [name.rstrip("/").split("/") for name, *_ in listed]
    assert names == sorted(names)
    assert len({time for *_, time in listed}) == 1
    assert {owner for *_, owner, _ in listed} <= {None, (0, 0, "", "")}
    for name, is_folder, mode, *_ in listed:
        executable = is_folder or name.endswith((".exe", ".dll", ".so", ".dbx")) or "/cadhost-r1" in name
        assert mode == (0o755 if executable else 0o644), f"{name}: {mode:o}"


def unpacked(archive, into):
    if archive.suffix == ".zip":
        with zipfile.ZipFile(archive) as opened:
            opened.extractall(into)
            for info in opened.infolist():
                os.chmod(into / info.filename, info.external_attr >> 16 & 0o7777)
    else:
        with tarfile.open(archive) as opened:
            opened.extractall(into)
    (folder,) = into.iterdir()
    return folder


@pytest.fixture(scope="module")
def imported(dist, tmp_path_factory):
    """imported(platform) -> {(module, example): DXF bytes}, imported by the
    unpacked archive's hosts in their folder, each with nothing else."""
    done = {}
    prefixes = []

    def run(platform):
        if platform in done:
            return done[platform]
        folder = unpacked(archive_of(dist, platform), tmp_path_factory.mktemp(platform))
        environment = {key: value for key, value in os.environ.items()
                       if not key.startswith(("STLIN_", "WINE", "LD_"))}
        runner = []
        if platform.startswith("windows"):
            prefix = tmp_path_factory.mktemp(f"{platform}-wine") / "prefix"
            prefixes.append(prefix)
            environment["STLIN_WINEPREFIX"] = str(prefix)
            runner = [str(WINE)]
        drawings = {}
        for name, host in MODULES:
            program, module = (f"{host}.exe", f"{name}.dll") if runner else (f"./{host}", f"{name}.so")
            for example in EXAMPLES:
                output = f"{name}-{example}.dxf"
                process = subprocess.run(
                    [*runner, program, "--import", f"examples/{example}", "--dxf", output, module],
                    cwd=folder, env=environment, capture_output=True, timeout=TIMEOUT)
                assert process.returncode == 0, process.stderr.decode(errors="replace")
                drawings[name, example] = (folder / output).read_bytes()
        done[platform] = drawings
        return drawings

    yield run
    for prefix in prefixes:
        subprocess.run([str(WINE), "--stop-server"], env={**os.environ, "STLIN_WINEPREFIX": str(prefix)})


@pytest.mark.parametrize("platform", PLATFORMS)
def test_the_hosts_of_an_archive_import_the_examples_alone_with_the_same_drawings(imported, platform):
    drawings = imported(platform)
    assert all(b"3DFACE" in drawing for drawing in drawings.values())
    assert drawings == imported("linux-x86_64")
