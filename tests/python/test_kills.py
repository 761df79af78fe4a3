"""A memory killed at a random moment keeps every acknowledged write and brings back nothing it deleted."""

import json
import os
import pathlib
import random
import signal
import subprocess
import sys
import time

import pytest
from churn import imported_records, observe, weak_records

from vesk import Vesk

CHURN = pathlib.Path(__file__).with_name("churn.py")
# VESK_SOAK_KILLS asks for a long run; VESK_SOAK_SEED varies it.
KILLS = int(os.environ.get("VESK_SOAK_KILLS", "4"))
SEED = int(os.environ.get("VESK_SOAK_SEED", "7"))
KILLS_PER_DIRECTORY = 5
LONGEST_RUN_BEFORE_THE_KILL = 0.5  # seconds from the start of the open


def run_until_killed(directory, password, seed, state, delay):
    """Starts a churn over the directory, kills it after `delay` seconds, and gives the lines it wrote."""
    child = subprocess.Popen(
        [sys.executable, str(CHURN), str(directory), password or "-", str(seed)],
        stdin=subprocess.PIPE,
        stdout=subprocess.PIPE,
        env=os.environ | {"PYTHONPATH": os.pathsep.join(sys.path)},
    )
    child.stdin.write(json.dumps(state).encode())
    child.stdin.close()
    assert json.loads(child.stdout.readline()) == {"opening": True}
    time.sleep(delay)
    child.send_signal(signal.SIGKILL)
    output = child.stdout.read().decode()
    child.wait()
    assert child.returncode == -signal.SIGKILL, output
    # A line that the kill cut short was never acknowledged.
    return [json.loads(line) for line in output.splitlines(keepends=True) if line.endswith("\n")]


def acknowledged(lines, state):
    """The records and snapshots after every call that returned, and the call that was under way, if any."""
    records, snapshots = dict(state["records"]), dict(state["snapshots"])
    under_way = None
    for line in lines:
        if "begin" in line:
            under_way = line
        elif "done" in line:
            records.update(line["changed"])
            if under_way["begin"] == "snapshot":
                snapshots[under_way["argument"]] = dict(records)
            under_way = None
    return records, snapshots, under_way


def made_by(call):
    """The records that an import under way brings in."""
    if call and call["begin"] == "import":
        return imported_records(call["argument"])
    if call and call["begin"] == "compact":
        return weak_records(call["argument"], 101)
    return []


def outcomes_of(call, records, snapshots):
    """A test of the records found: whether they are what was acknowledged, give or take the call under way."""
    kind, argument = (call["begin"], call["argument"]) if call else (None, None)

    def acknowledged_or(found, id, *others):
        return found[id] in (records.get(id), *others)

    if kind == "update":
        id, text = argument
        return lambda found: all(acknowledged_or(found, other, *([text] if other == id else [])) for other in found)
    if kind == "delete":
        return lambda found: all(acknowledged_or(found, id, *([None] if id == argument else [])) for id in found)
    if kind == "rollback":
        restored = snapshots[argument]
        return lambda found: found == {id: records.get(id) for id in found} or found == {
            id: restored.get(id) for id in found
        }
    if kind in ("import", "compact"):
        made = {each["id"]: each["content"] for each in made_by(call)}
        # A decay under way may have deleted older records as well.
        older_may_go = [None] if kind == "compact" else []

        def whole_or_nothing(found):
            older = all(acknowledged_or(found, id, *older_may_go) for id in found if id not in made)
            return older and [found[id] for id in made] in (list(made.values()), [None] * len(made))

        return whole_or_nothing
    if kind == "maintain":
        return lambda found: all(acknowledged_or(found, id, None) for id in found)
    return lambda found: all(acknowledged_or(found, id) for id in found)


def describe(found, records, snapshots, under_way):
    """The records that differ from what was acknowledged, and from the snapshot that a rollback under way restores."""
    restored = snapshots[under_way["argument"]] if under_way and under_way["begin"] == "rollback" else {}
    differences = {
        id: {"acknowledged": records.get(id), "restored": restored.get(id), "found": each}
        for id, each in found.items()
        if each != records.get(id)
    }
    return json.dumps({"under way": under_way, "differences": differences}, indent=1)


def check_after_kill(directory, password, records, snapshots, under_way):
    """Opens the killed memory, checks it against what was acknowledged, and gives the state to go on from."""
    records = {each["id"]: None for each in made_by(under_way)} | records

    with Vesk(str(directory), password) as brain:
        (event, *_) = brain.get_startup_validation_report().events
        assert event.surface == "records"
        found = observe(brain, records)
        assert outcomes_of(under_way, records, snapshots)(found), describe(found, records, snapshots, under_way)
        for id, each in found.items():
            if each is not None and not id.startswith("w"):
                hits = brain.recall_structured(each, top_k=10, min_strength=0.0, expand_connections=False)
                assert id in [hit["id"] for hit in hits], (id, each)
    return {"records": found, "snapshots": snapshots}


@pytest.mark.parametrize("password", [None, "open sesame"])
def test_a_killed_memory_keeps_what_it_acknowledged(tmp_path, password):
    chance = random.Random(f"{SEED}-{password}")
    for kill in range(KILLS):
        if kill % KILLS_PER_DIRECTORY == 0:
            directory = tmp_path / f"memory{kill}"
            state = {"records": {}, "snapshots": {}}
        seed = chance.randrange(1 << 30)
        lines = run_until_killed(directory, password, seed, state, chance.uniform(0, LONGEST_RUN_BEFORE_THE_KILL))
        state = check_after_kill(directory, password, *acknowledged(lines, state))
        print(f"kill {kill} (seed {seed}): {sum('done' in line for line in lines)} calls acknowledged")
