import json

import pytest
from support import plant, silent
from vesk import Level, Vesk


def fragment(*records):
    return json.dumps({"format": "vesk_context", "records": records})


def test_an_export_is_sorted_indented_json(brain, directory):
    fields = {"tags": ["é"], "created_at": 12.5, "namespace": "team"}
    plant(brain, silent("r", strength=0.8, level="Domain", metadata={"shared_from": "earlier", "z": "1"}, **fields))
    shared = fields | {
        "id": "r",
        "content": "...",
        "content_type": "text",
        "level": "DOMAIN",
        "metadata": {"shared_from": str(directory), "shared_score": "0.3400", "z": "1"},
        "source_type": "recorded",
        "strength": 0.800000011920929,
    }

    for namespace, records in [("team", [shared]), (None, [])]:
        expected = dict(format="vesk_context", version="1.0", query="É", record_count=len(records), records=records)
        text = json.dumps(expected, indent=2, sort_keys=True, ensure_ascii=False)
        assert brain.export_context("É", namespace=namespace) == text
    assert brain.get("r").metadata["shared_from"] == "earlier"


def test_an_import_is_second_hand_knowledge_and_is_saved(brain, reopen, tmp_path):
    with Vesk(str(tmp_path / "sender")) as sender:
        sender.store("Deploy to staging first", Level.Decisions, ["ops"], metadata={"k": "v"}, namespace="team")
        text = sender.export_context("deploy to staging", namespace="team")

    assert brain.import_context(text) == 1

    (taken,) = reopen().search()
    assert (taken.content, taken.level, taken.tags) == ("Deploy to staging first", Level.Decisions, ["ops", "shared"])
    assert (taken.strength, taken.source_type) == (0.5, "retrieved")
    assert taken.metadata.items() >= {("k", "v"), ("trust_external", "true"), ("shared_from", str(tmp_path / "sender"))}


def test_an_import_does_not_weaken_the_record_that_it_merges_into(brain):
    own = brain.store("Deploy to staging before production")

    assert brain.import_context(brain.export_context("deploy to staging")) == 1

    assert (brain.count(), brain.get(own).strength) == (1, 1.0)


@pytest.mark.parametrize(
    "members, level, tags, kept",
    [
        ({"level": "domaın", "tags": ["shared", "a"], "metadata": {"k": "v"}}, Level.Domain, ["shared", "a"], "v"),
        ({"level": 4, "tags": ["a", 1], "metadata": {"k": "v", "n": [1]}}, Level.Working, ["shared"], None),
        ({"level": "core", "tags": "a", "metadata": {"trust_external": "false"}}, Level.Working, ["shared"], None),
    ],
)
def test_members_of_the_wrong_shape_count_as_absent(brain, members, level, tags, kept):
    brain.import_context(fragment({"content": "a note"} | members))

    (taken,) = brain.search()
    assert (taken.level, taken.tags, taken.metadata.get("k")) == (level, tags, kept)
    assert taken.metadata["trust_external"] == "true"


@pytest.mark.parametrize(
    "text, message, stored",
    [
        (fragment({"content": "a"}) + "!", "trailing characters at line 1", 0),
        ("[]", "Unknown format: ''. Expected 'vesk_context'", 0),
        ('{"format": 5}', "Unknown format: ''", 0),
        ('{"records": [{"content": "a"}], "format": "other"}', "Unknown format: 'other'", 0),
        ('{"format": "vesk_context"}', "Missing 'records' field", 0),
        ('{"format": "vesk_context", "records": {}}', "'records' must be an array", 0),
        (fragment({"content": "a"}, "b", {"content": "c"}), "Record missing 'content'", 1),
        (fragment({"content": 1}), "Record missing 'content'", 0),
        (fragment({"content": "a"}, {"content": ""}), "Content cannot be empty", 1),
    ],
)
def test_a_refused_fragment_keeps_only_the_records_before_the_fault(brain, text, message, stored):
    with pytest.raises(RuntimeError, match=message):
        brain.import_context(text)

    assert brain.count() == stored
