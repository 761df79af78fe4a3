"""Many threads on one engine whose embedding function calls back into it: no deadlock, no crash, no internal fault.

VESK_RACE_ROUNDS runs it for longer; the seeds stay fixed.
"""

import json
import os
import subprocess
import sys
from pathlib import Path

import pytest

ROUNDS = int(os.environ.get("VESK_RACE_ROUNDS", "3"))
# A deadlock shows as the child's stacks after this long.
SECONDS_PER_ROUND = 20


@pytest.mark.parametrize("seed", [1, 2])
def test_every_method_at_once_with_a_function_that_calls_back(tmp_path, seed):
    timeout = SECONDS_PER_ROUND * ROUNDS
    child = subprocess.run(
        [sys.executable, str(Path(__file__).with_name("race.py")), str(tmp_path / "memory"), f"--seed={seed}",
         f"--rounds={ROUNDS}", f"--timeout={timeout}"],
        capture_output=True, text=True, timeout=timeout + 30, env=os.environ | {"PYTHONFAULTHANDLER": "1"})
    assert child.returncode == 0, child.stderr[-20000:]
    summary = json.loads(child.stdout.splitlines()[-1])

    assert summary["faults"] == []
    assert summary["reentered"]["recall"] > 0 and summary["reentered"]["store"] > 0
    # Before the close, at least, the plain calls went through.
    for name in ["store", "recall", "recall_structured", "run_maintenance", "deprecate_belief", "get_entity_digest"]:
        assert summary["succeeded"].get(name, 0) > 0, name
