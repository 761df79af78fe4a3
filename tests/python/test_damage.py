"""A damaged directory opens, or fails with OSError: never a crash, a hang or an allocation by an unchecked length."""

import json
import os
import subprocess
import sys

import pytest
from belief_files import belief
from concept_files import concept, write_concepts
from review_files import hint, lay_out, pattern
from support import record

from vesk import Vesk

# One process opens every damaged copy in turn, with too little address space for a length read off the disk to be
# allocated unchecked. It writes a line before and after each open, so that a crash names its case.
OPENER = r"""
import json, resource, shutil, sys
from vesk import Vesk

resource.setrlimit(resource.RLIMIT_AS, (2 << 30, resource.RLIM_INFINITY))
pristine, password, scratch = sys.argv[1], json.loads(sys.argv[2]), sys.argv[3]
for case in json.load(sys.stdin):
    print(json.dumps({"case": case}), flush=True)
    shutil.rmtree(scratch, ignore_errors=True)
    shutil.copytree(pristine, scratch)
    path = f"{scratch}/{case['file']}"
    with open(path, "r+b") as damaged:
        if "cut" in case:
            damaged.truncate(case["cut"])
        else:
            damaged.seek(case["flip"])
            byte = damaged.read(1)[0]
            damaged.seek(case["flip"])
            damaged.write(bytes([byte ^ (1 << case["bit"])]))
    try:
        with Vesk(scratch, password) as brain:
            first = brain.get_startup_validation_report().events[0]
            brain.recall_structured("quartz harbor")
        outcome = "opened" if first.surface == "records" else f"first event {first.surface}"
    except OSError:
        outcome = "OSError"
    except BaseException as error:
        outcome = f"{type(error).__name__}: {error}"
    print(json.dumps({"outcome": outcome}), flush=True)
"""
AT_LENGTH = "VESK_SOAK" in os.environ
SECONDS_PER_CASE = 5


def populate(directory, password):
    """A memory with every one of its files, each holding something."""
    lay_out(directory, [belief("b1", ["r1"]), belief("b2")], [pattern("p1", causes=["b1"])], [hint("h1", beliefs=["b1"])])
    write_concepts(directory, [concept("c1")])
    with Vesk(str(directory), password) as brain:
        ids = [brain.store(f"quartz harbor note {n}", tags=["harbor", f"t{n % 3}"]) for n in range(12)]
        brain.import_json(json.dumps([record(f"weak{n:08}", strength=0.01) for n in range(101)]))
        brain.decay()  # Deletes them and compacts the log, so that the log snapshot holds the others.
        brain.connect(ids[0], ids[1], weight=0.5)
        brain.update(ids[2], content="quartz harbor revised")
        brain.delete(ids[3])
        brain.store("Alice prefers tea. Alice prefers coffee.", tags=["preference"])
        brain.run_maintenance()
        brain.snapshot("kept")
        brain.store("the last record", deduplicate=False)


def positions(size, near_headers):
    """Where to cut or flip: all over the file at length, and otherwise where headers and lengths lie."""
    if AT_LENGTH:
        return range(0, size, max(1, size // 400))
    return sorted({p for p in near_headers if 0 <= p < size})


def cases_for(directory):
    cases = []
    for folder, _, names in os.walk(directory):
        for name in names:
            path = os.path.join(folder, name)
            file, size = os.path.relpath(path, directory), os.path.getsize(path)
            cases += [{"file": file, "cut": p} for p in positions(size, (0, 9, size // 2, size - 1))]
            cases += [{"file": file, "flip": p, "bit": p % 8} for p in positions(size, (5, 17, size // 3))]
    return cases


@pytest.mark.parametrize("password", [None, "open sesame"])
def test_any_damage_opens_or_raises_os_error(tmp_path, password):
    pristine = tmp_path / "memory"
    populate(pristine, password)
    cases = cases_for(pristine)
    names = {case["file"] for case in cases}
    layers = {"beliefs.cog", "concepts.cog", "causal.cog", "policies.cog"}
    assert {"brain.cog", "brain.snap", "brain.vesk", "temporal.bin", "brain.audit"} | layers <= names
    assert ("brain.key" in names) == (password is not None)

    opener = subprocess.run(
        [sys.executable, "-c", OPENER, str(pristine), json.dumps(password), str(tmp_path / "damaged")],
        input=json.dumps(cases),
        capture_output=True,
        text=True,
        timeout=SECONDS_PER_CASE * len(cases),
        env=os.environ | {"PYTHONPATH": os.pathsep.join(sys.path)},
    )
    lines = [json.loads(line) for line in opener.stdout.splitlines()]
    outcomes = [line["outcome"] for line in lines if "outcome" in line]
    assert opener.returncode == 0, (lines[-1], opener.stderr[-2000:])
    failures = [(case, outcome) for case, outcome in zip(cases, outcomes) if outcome not in ("opened", "OSError")]
    assert not failures
    assert outcomes.count("opened") > len(cases) // 2
    print(f"{len(cases)} damaged copies: {outcomes.count('opened')} opened, {outcomes.count('OSError')} raised OSError")
