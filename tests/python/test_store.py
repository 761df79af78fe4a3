"""The store pipeline: checks, provenance, merging, promotion and the links that a new record gets."""

import json
import re

import pytest
from support import plant, record

from vesk import Level, TrustConfig

SENTENCE = "The staging database is refreshed every Monday morning"


@pytest.mark.parametrize(
    "arguments, message",
    [
        ({"content": "", "namespace": ""}, "Content cannot be empty"),
        ({"content": "é" * 51_201}, "Content exceeds maximum size of 100KB"),
        ({"tags": ["t"] * 51}, "Maximum 50 tags allowed"),
        ({"source_type": "Recorded"}, "Invalid source_type 'Recorded'. Must be one of: recorded, retrieved, inferred,"),
        ({"semantic_type": "Fact"}, "Invalid semantic_type 'Fact'. Must be one of: fact, decision, trend, serendipity"),
        ({"namespace": "a b"}, "Namespace must contain only ASCII alphanumeric, hyphens, or underscores"),
    ],
)
def test_invalid_input_is_refused(brain, arguments, message):
    with pytest.raises(RuntimeError, match=re.escape(message)):
        brain.store(**{"content": "x"} | arguments)
    assert brain.count() == 0


def test_a_new_record_carries_its_provenance(brain):
    trust = TrustConfig()
    trust.source_trust = {"user-voice": 0.875}
    brain.set_trust_config(trust)
    stored = brain.get(
        brain.store("Write to ann@example.org", channel="voice", source_type="inferred", metadata={"timestamp": "mine"})
    )

    assert re.fullmatch("[0-9a-f]{12}", stored.id) and stored.vesk_id == stored.id
    assert (stored.tags, stored.confidence) == (["contact"], pytest.approx(0.6))
    assert stored.metadata == {
        "source": "user-voice",
        "verified": "true",
        "trust_score": "0.88",
        "volatility": "stable",
        "timestamp": "mine",
        "actionable": "true",
    }
    assert repr(stored) == f"Record(id='{stored.id}', level=WORKING, strength=1.00, content='Write to ann@example.org...')"


def test_a_near_duplicate_is_merged_within_its_own_namespace(brain, reopen):
    elsewhere = brain.store(SENTENCE, namespace="other")
    first = brain.store(SENTENCE, tags=["a"])
    assert first != elsewhere
    assert brain.store(SENTENCE.upper() + "!", tags=["b", "a"], level=Level.Identity, metadata={"k": "v"}) == first

    merged = reopen().get(first)
    assert (merged.tags, merged.activation_count, merged.level) == (["a", "b"], 1, Level.Working)
    assert "k" not in merged.metadata


@pytest.mark.parametrize(
    "content, arguments", [(SENTENCE, {"deduplicate": False}), (SENTENCE, {"content_type": "Text"}), ("x" * 19, {})]
)
def test_some_texts_are_never_merged(brain, content, arguments):
    assert brain.store(content, **arguments) != brain.store(content, **arguments)


def test_a_novel_text_is_promoted_once_there_are_five_records(brain):
    plant(brain, *(record(f"r{n}", SENTENCE) for n in range(4)))
    assert brain.process("zebra quartz").endswith("(level=WORKING)")
    assert brain.process("jumpy fox wix").endswith("(level=DECISIONS)")
    assert brain.get(brain.store("kokopuv", auto_promote=False)).level == Level.Working
    assert brain.get(brain.store(SENTENCE, deduplicate=False)).level == Level.Working


def test_shared_tags_link_records_up_to_fifty(brain):
    plant(brain, *(record(f"r{n}", tags=["common"]) for n in range(60)))
    plant(brain, record("close", tags=["common", "rare"]), record("far", tags=["rare"], namespace="other"))
    stored = brain.get(brain.store("x", tags=["common", "rare"], caused_by_id="gone"))

    assert len(stored.connections) == 50 and "far" not in stored.connections
    assert (stored.connections["gone"], stored.connection_types["gone"]) == (pytest.approx(0.7), "causal")
    assert stored.connections["close"] == brain.get("close").connections[stored.id] == pytest.approx(0.5)


def test_a_cause_that_shares_a_tag_is_linked_associatively_while_it_has_room(brain):
    crowded = {f"x{n}": 0.5 for n in range(49)}
    plant(brain, record("roomy", tags=["a"]), record("full", tags=["b"], connections=crowded))
    for cause, tag, type_back in [("roomy", "a", "associative"), ("full", "b", "causal")]:
        effect = brain.store("x", tags=[tag], caused_by_id=cause)
        assert brain.get(effect).connection_types[cause] == "associative"
        assert brain.get(cause).connection_types[effect] == type_back


def test_media_are_stored_as_their_text(brain):
    image = brain.get(brain.store_image("/no/such.png", SENTENCE, tags=["image", "cat"]))
    audio = brain.get(brain.store_audio_transcript(SENTENCE, "call.wav"))
    assert (image.tags, image.content_type, image.metadata["source_path"]) == (["image", "cat"], "image", "/no/such.png")
    assert (audio.tags, audio.content_type, audio.metadata["media_type"]) == (["audio"], "audio_transcript", "audio")


def test_the_audit_log_previews_texts_but_not_secrets(brain, directory):
    brain.store("ж" * 60)
    brain.store("my password: hunter2")
    lines = (directory / "brain.audit").read_text().splitlines()
    assert [json.loads(line)["action"]["store"]["text_preview"] for line in lines] == ["ж" * 50, ""]
