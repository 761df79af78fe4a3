"""Export, import and labelled snapshots."""

import json
import math
import os

import pytest
from support import beyond_range, exported, plant, record

from vesk import Vesk


def test_an_export_carries_everything_to_another_memory(brain, tmp_path):
    assert brain.export_json() == "[]"
    brain.connect(brain.store('tab\t"quote" \x01 é', tags=["t"]), brain.store("other"), 0.9, "knows")
    text = brain.export_json()
    assert text == json.dumps(json.loads(text), indent=2, ensure_ascii=False)

    with Vesk(str(tmp_path / "copy")) as copy:
        assert copy.import_json(text) == copy.import_json(text) == 2
        assert copy.export_json() == text


def test_import_is_all_or_nothing_and_the_later_record_wins(brain):
    with pytest.raises(RuntimeError, match="missing field `content` at line 1"):
        brain.import_json(json.dumps([record("a"), {"id": "b"}]))
    assert brain.count() == 0
    assert brain.import_json(json.dumps([record("a", "first", tags=["t"]), record("a", "second")])) == 2
    assert (brain.get("a").content, brain.stats()["total_tags"]) == ("second", 0)


def test_a_record_whose_number_is_beyond_its_range_is_imported_and_lasts(reopen):
    brain = reopen()
    assert brain.import_json(beyond_range([record("a", confidence=0.5)], "confidence", "1e39")) == 1
    assert brain.get("a").confidence == math.inf
    assert reopen().get("a").confidence == 0.0  # The log has no form for an infinity.


def test_a_rollback_lasts(brain, reopen):
    kept, changed, deleted = (brain.store(text) for text in ("kept", "changed", "deleted"))
    brain.snapshot("before")
    before = exported(brain)

    brain.update(kept, tags=["only-a-tag"])
    brain.update(changed, content="other")
    brain.delete(deleted)
    added = brain.store("added")
    brain.snapshot("after")
    assert brain.diff("before", "after") == {"added": [added], "removed": [deleted], "modified": [changed]}

    assert brain.rollback("before") == 3
    assert (exported(brain), brain.stats()["total_tags"]) == (before, 0)
    assert exported(reopen()) == before


@pytest.mark.parametrize("path", ["agent.mem", "agent.mem/", "agent/."])
def test_snapshots_lie_beside_the_directory_wherever_the_process_goes(tmp_path, monkeypatch, path):
    monkeypatch.chdir(tmp_path)
    with Vesk(path) as brain:
        monkeypatch.chdir("/")
        written = [brain.snapshot(label) for label in ("é_1", "b-2")]
        assert brain.list_snapshots() == ["b-2", "é_1"]
    assert written == [str(tmp_path.resolve() / name) for name in ("agent_snapshot_é_1.json", "agent_snapshot_b-2.json")]
    assert (tmp_path / "agent_snapshot_b-2.json").read_text() == "[]"


def test_a_label_cannot_lead_to_another_file(brain, tmp_path):
    plant(brain, record("a"))
    os.mkdir(tmp_path / "memory_snapshot_")
    (tmp_path / "outside.json").write_text("[]")
    (tmp_path / "memory_snapshot_x").write_text("[]")
    brain.snapshot("real")
    for label in ("/../outside", "x\0"):
        with pytest.raises(RuntimeError, match="not found"):
            brain.rollback(label)
        with pytest.raises(RuntimeError, match=f"Snapshot '{label}' not found"):
            brain.diff("real", label)
    for label, message in [("", "1-64"), ("é" * 33, "1-64"), ("a.b", "only alphanumeric")]:
        with pytest.raises(RuntimeError, match=message):
            brain.snapshot(label)
    assert brain.count() == 1
