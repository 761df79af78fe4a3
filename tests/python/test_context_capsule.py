"""The context capsule: a namespace's records chosen for a purpose, the most pressing first, within a token budget."""

import hashlib
import json
import struct

import pytest
from support import plant, record

CAPSULE_KEYS = (
    "namespace purpose token_budget estimated_tokens source_record_count omitted_count refutation_count "
    "evidence_debt_count contradiction_count capsule_hash entries"
).split()
ENTRY_KEYS = (
    "record_id category content source_type semantic_type level confidence strength salience estimated_tokens "
    "selection_reasons"
).split()


def aged(id, content, **fields):
    """A record as old as the others, so that its id decides among equals."""
    return record(id, content, created_at=1.0, **fields)


def categories(capsule):
    return [(entry["record_id"], entry["category"]) for entry in capsule["entries"]]


def shortest_f32(value):
    """The shortest decimal that reads back as the same 32-bit float, in plain notation."""
    assert value == 0 or 1e-6 <= abs(value) < 1e13
    for digits in range(1, 10):
        text = f"{value:.{digits}g}"
        if struct.unpack("f", struct.pack("f", float(text)))[0] == value:
            break
    plain = f"{float(text):f}".rstrip("0")
    return plain + "0" if plain.endswith(".") else plain


def expected_hash(capsule):
    def entry(e):
        level = e["level"].capitalize()
        numbers = {k: shortest_f32(e[k]) for k in ("confidence", "strength", "salience")}
        members = [
            f'"record_id":{json.dumps(e["record_id"], ensure_ascii=False)}',
            f'"category":{json.dumps(e["category"])}',
            f'"content":{json.dumps(e["content"], ensure_ascii=False)}',
            f'"source_type":{json.dumps(e["source_type"])}',
            f'"semantic_type":{json.dumps(e["semantic_type"])}',
            f'"level":"{level}"',
            *(f'"{k}":{v}' for k, v in numbers.items()),
            f'"estimated_tokens":{e["estimated_tokens"]}',
            f'"selection_reasons":{json.dumps(e["selection_reasons"], separators=(",", ":"))}',
        ]
        return "{" + ",".join(members) + "}"

    head = [json.dumps(capsule["namespace"]), json.dumps(capsule["purpose"], ensure_ascii=False)]
    counts = [capsule[k] for k in ("token_budget", "estimated_tokens", "source_record_count")]
    tail = [capsule[k] for k in ("omitted_count", "refutation_count", "evidence_debt_count", "contradiction_count")]
    parts = head + [str(n) for n in counts] + ["[" + ",".join(map(entry, capsule["entries"])) + "]"] + [str(n) for n in tail]
    return hashlib.sha256(("[" + ",".join(parts) + "]").encode()).hexdigest()


def test_records_are_chosen_by_category_then_priority(brain):
    record = aged
    plant(
        brain,
        record("scar", "it broke", tags=["consequence-refute", "active-goal"]),
        record("debt", "unsure yet", tags=["consequence-inconclusive"]),
        record("settled", "known", tags=["consequence-inconclusive", "consequence-support"]),
        record("goal", "ship it", tags=["todo"]),
        record("done goal", "shipped", tags=["goal"], metadata={"status": "DoNe"}),
        record("open goal", "shipping", tags=["goal"], metadata={"status": " done"}),
        record("hidden close", "still open", tags=["task"], metadata={"status": "open", "project_status": "done"}),
        record("conflict", "they disagree", semantic_type="contradiction"),
        record("tagged conflict", "also disagree", tags=["contradiction"]),
        record("outcome", "it worked", tags=["outcome"]),
        record("decision", "we chose", semantic_type="decision"),
        record("decided", "by level", level="Decisions"),
        record("who", "i am", level="Identity"),
        record("domain", "a field", level="Domain"),
        record("relevant", "release notes", salience=0.25),
        record("unrelated", "nothing here"),
        record("other namespace", "release notes", namespace="ops", tags=["consequence-refute"]),
    )

    capsule = brain.build_context_capsule("release notes")

    assert list(capsule) == CAPSULE_KEYS
    assert list(capsule["entries"][0]) == ENTRY_KEYS
    assert categories(capsule) == [
        ("scar", "refutation_scar"),
        ("debt", "evidence_debt"),
        ("goal", "active_goal"),
        ("hidden close", "active_goal"),
        ("open goal", "active_goal"),
        ("conflict", "contradiction"),
        ("tagged conflict", "contradiction"),
        ("outcome", "outcome"),
        ("decided", "decision"),
        ("decision", "decision"),
        ("who", "identity"),
        ("domain", "domain"),
        ("relevant", "purpose_relevant"),
    ]
    assert (capsule["source_record_count"], capsule["omitted_count"]) == (16, 0)
    counts = [capsule[k] for k in ("refutation_count", "evidence_debt_count", "contradiction_count")]
    assert counts == [1, 1, 2]
    relevant = capsule["entries"][-1]
    assert relevant["selection_reasons"] == ["purpose_relevant", "purpose_overlap:2", "salience:0.250"]
    assert (relevant["level"], relevant["confidence"], relevant["estimated_tokens"]) == ("WORKING", 0.8999999761581421, 4)
    assert capsule["estimated_tokens"] == sum(e["estimated_tokens"] + 16 for e in capsule["entries"])
    assert capsule["capsule_hash"] == expected_hash(capsule)


def test_priority_weighs_overlap_salience_and_confidence_then_age_and_id(brain):
    plant(
        brain,
        record("b-old", "alpha", created_at=100.0),
        record("a-old", "alpha", created_at=100.0),
        record("new", "alpha", created_at=200.0),
        record("salient", "alpha", created_at=1.0, salience=0.5),
        record("confident", "alpha", created_at=1.0, confidence=1.0),
        record("two words", "alpha beta", created_at=1.0, confidence=0.001),
        record("clamped", "alpha", created_at=1.0, salience=7.0, confidence=0.0),
    )

    order = [entry["record_id"] for entry in brain.build_context_capsule("alpha beta")["entries"]]

    # A salience of 7 counts as 1, and salience weighs ten times as much as confidence.
    assert order == ["two words", "clamped", "salient", "confident", "new", "a-old", "b-old"]


@pytest.mark.parametrize(
    "metadata, barred",
    [
        ({"admission": " BLOCK "}, True),
        ({"admission": "blocked"}, False),
        ({"answer_permission": "BLOCKED"}, True),
        ({"answer_permission": " block"}, True),
        ({"answer_permission": "cite"}, False),
        ({"verification_status": " Superseded "}, True),
        ({"verification_status": "refuted"}, False),
        ({"superseded_by": ""}, True),
        ({"status": "blocked"}, False),
    ],
)
def test_metadata_can_bar_a_record_from_the_capsule(brain, metadata, barred):
    plant(brain, record("r1", "decided", level="Decisions", metadata=metadata))

    capsule = brain.build_context_capsule("anything")

    assert (capsule["entries"] == [], capsule["omitted_count"], capsule["source_record_count"]) == (barred, 0, 1)


def test_words_of_the_tags_and_the_semantic_type_count_towards_the_purpose(brain):
    plant(
        brain,
        record("typed", "nothing alike"),
        record("tagged", "nothing alike", tags=["σοφος"], semantic_type="note"),
        record("single letters", "a b c", semantic_type="note"),
    )

    assert categories(brain.build_context_capsule("a fact about b")) == [("typed", "purpose_relevant")]
    assert categories(brain.build_context_capsule("ΣΟΦΟΣ")) == [("tagged", "purpose_relevant")]
    assert brain.build_context_capsule("a b c")["entries"] == []


@pytest.mark.parametrize(
    "budget, reported, admitted",
    [(0, 1, 0), (24, 24, 0), (25, 25, 1), (2000, 2000, 3), (10**9, 32768, 3)],
)
def test_the_budget_bounds_the_entries(brain, budget, reported, admitted):
    plant(
        brain,
        record("long", "x" * 100, level="Identity"),
        record("blank", "   ", level="Identity"),
        record("short", "y" * 8, level="Domain"),
        record("third", "z" * 8, level="Domain"),
    )

    capsule = brain.build_context_capsule("purpose", budget)

    assert (capsule["token_budget"], len(capsule["entries"])) == (reported, admitted)
    assert capsule["omitted_count"] == 4 - admitted
    if admitted == 0:
        assert capsule["estimated_tokens"] == 0
    if budget == 25:
        # Cut to exactly the room that is left, so nothing can follow it.
        (entry,) = capsule["entries"]
        assert (entry["content"], entry["estimated_tokens"]) == ("x" * 35 + "…", 9)
        assert capsule["estimated_tokens"] == 25


def test_a_cut_entry_ends_the_capsule(brain):
    plant(
        brain,
        record("first", "a" * 40, level="Identity"),
        record("long", "b" * 400, level="Domain", created_at=2.0),
        record("last", "c", level="Domain", created_at=1.0),
    )

    capsule = brain.build_context_capsule("purpose", 100)

    assert [e["record_id"] for e in capsule["entries"]] == ["first", "long"]
    cut = capsule["entries"][1]["content"]
    # 100 - (10 + 16) tokens were left, which allow 4 * 74 - 64 characters.
    assert (len(cut), cut[-1]) == (232, "…")
    assert capsule["estimated_tokens"] == 100


def test_the_hash_fingerprints_the_selection(brain):
    plant(brain, record("r1", "line\nwith \"quotes\" and é", level="Domain", salience=0.3, strength=0.75))

    capsule = brain.build_context_capsule("purpose")
    padded = brain.build_context_capsule(" purpose ")

    assert brain.build_context_capsule("purpose") == capsule
    assert capsule["capsule_hash"] == expected_hash(capsule)
    assert padded["entries"] == capsule["entries"] and padded["purpose"] == " purpose "
    assert padded["capsule_hash"] != capsule["capsule_hash"]
    empty = brain.build_context_capsule("purpose", namespace="empty")
    assert (empty["namespace"], empty["source_record_count"], empty["entries"]) == ("empty", 0, [])
    assert empty["capsule_hash"] == expected_hash(empty)


def test_the_capsule_changes_nothing(brain, directory):
    plant(brain, record("r1", "decided", level="Decisions"))
    audit = (directory / "brain.audit").read_text()

    brain.build_context_capsule("decided")

    assert brain.get("r1").activation_count == 0
    assert (directory / "brain.audit").read_text() == audit


@pytest.mark.parametrize(
    "arguments, error, message",
    [
        ({"purpose": 5}, TypeError, "purpose"),
        ({"token_budget": None}, TypeError, "token_budget"),
        ({"token_budget": "many"}, TypeError, "token_budget"),
        ({"token_budget": -1}, OverflowError, ""),
        ({"token_budget": 2**64}, OverflowError, ""),
        ({"namespace": ["default"]}, TypeError, "namespace"),
        ({"namespace": ""}, ValueError, "Namespace cannot be empty"),
        ({"namespace": "x" * 65}, ValueError, "Namespace cannot exceed 64 characters"),
        ({"namespace": "a b"}, ValueError, "Namespace must contain only ASCII alphanumeric, hyphens, or underscores"),
        ({"purpose": " \u2003\n"}, ValueError, "context capsule purpose must not be empty"),
        ({"purpose": " ", "namespace": ""}, ValueError, "Namespace cannot be empty"),
    ],
)
def test_bad_arguments_are_refused(brain, arguments, error, message):
    with pytest.raises(error, match=message):
        brain.build_context_capsule(**({"purpose": "p"} | arguments))


def test_the_defaults(brain):
    capsule = brain.build_context_capsule("p", namespace=None)

    assert (capsule["namespace"], capsule["token_budget"]) == ("default", 2000)
    assert brain.build_context_capsule.__text_signature__ == "($self, purpose, token_budget=2000, namespace=None)"
