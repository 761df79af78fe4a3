"""Consequence units, and the verdicts that follow from them."""

import json
import re
import time

import pytest
from belief_files import belief, layer
from support import exported, full_disk, plant, record

from vesk import Level, world_fact_from_output


def unit_record(id, created_at=5, namespace="default", **metadata):
    metadata = {"kind": "consequence_unit"} | {f"cu_{key}": value for key, value in metadata.items()}
    return record(id, tags=["consequence-unit"], created_at=created_at, namespace=namespace, metadata=metadata)


def test_a_capture_is_stored_as_a_record_and_read_back(brain):
    unit = brain.capture_consequence(" deploy ", "push\n", " broke", -2, [" a ", "", "b"], None, {"why": "x"}, "ops")
    id, captured_at = unit["record_id"], unit["captured_at"]
    assert captured_at == pytest.approx(time.time(), abs=60)
    assert list(unit.items()) == [
        ("record_id", id),
        ("situation", "deploy"),
        ("action", "push"),
        ("consequence", "broke"),
        ("trust", -2),
        ("scope", [" a ", "", "b"]),
        ("provenance", ["sdk:capture_consequence"]),
        ("links", {"why": "x"}),
        ("namespace", "ops"),
        ("captured_at", captured_at),
        ("polarity", "refutes"),
        ("readout", "state `deploy` action `push` consequence `broke` trust -2 scope [ a , , b]"),
    ]

    stored = brain.get(id)
    line = "[CONSEQUENCE] situation=deploy | action=push | consequence=broke | trust=-2 | scope= a ,,b"
    assert stored.content == line
    assert stored.tags == ["consequence-unit", "outcome", "consequence-refute", "scope:a", "scope:b"]
    assert (stored.level, stored.content_type, stored.semantic_type) == (Level.Decisions, "json", "decision")
    assert (stored.metadata["cu_scope"], stored.metadata["cu_links"]) == (" a \n\nb", '{"why":"x"}')

    readout = "state `deploy` action `push` consequence `broke` trust -2 scope [a, b]"
    normalised = {"scope": ["a", "b"], "captured_at": float(f"{captured_at:.6f}"), "readout": readout}
    assert brain.get_consequence_unit(id) == unit | normalised
    assert brain.explain_consequence_unit(id) == readout


@pytest.mark.parametrize(
    "consequence, trust, polarity, tag",
    [
        (" FAILED ", 0, "refutes", "consequence-refute"),
        ("Passed", 0, "supports", "consequence-support"),
        ("it failed", 0, "inconclusive", "consequence-inconclusive"),
        ("ok", -1, "supports", "consequence-support"),
        ("fail", 5, "supports", "consequence-support"),
    ],
)
def test_polarity(brain, consequence, trust, polarity, tag):
    unit = brain.capture_consequence("s", "a", consequence, trust)
    assert (unit["polarity"], brain.get(unit["record_id"]).tags[2]) == (polarity, tag)
    assert brain.consequence_verdict("s", "a")["verdict"] == polarity


@pytest.mark.parametrize(
    "texts, message",
    [
        ((" ", "", ""), "Consequence situation cannot be empty"),
        (("s", "\u2003", ""), "Consequence action cannot be empty"),
        (("s", "a", ""), "Consequence result cannot be empty"),
        (("s", "a", "c"), "Namespace must contain only"),
    ],
)
def test_a_capture_is_refused_for_its_first_fault(brain, texts, message):
    with pytest.raises(RuntimeError, match=message):
        brain.capture_consequence(*texts, namespace=" ops")
    assert brain.count() == 0


def test_unreadable_values_take_defaults(brain):
    plant(
        brain,
        unit_record("odd", trust=" 7", links='{"a": 1}', captured_at="nan"),
        unit_record("signed", trust="+7", provenance="a\r\n\n b"),
        record("tagged", tags=["consequence-unit"]),
    )
    odd, signed = brain.get_consequence_units()
    assert (odd["situation"], odd["trust"], odd["links"], odd["captured_at"]) == ("", 0, {}, 5)
    assert (signed["trust"], signed["provenance"], signed["captured_at"]) == (7, ["a", "b"], 5)
    for id in ["tagged", "missing"]:
        assert brain.get_consequence_unit(id) is brain.explain_consequence_unit(id) is None


def test_links_to_records_are_written_with_the_unit(brain, reopen):
    plant(brain, record("plan", tags=["outcome"]), record("foreign", namespace="ops"))
    links = {"tested": "plan", "across": "foreign", "dangling": "missing", "padded": " plan"}
    before = exported(brain)
    with full_disk(), pytest.raises(RuntimeError):
        brain.capture_consequence("s", "a", "ok", links=links)
    assert exported(brain) == before

    id = brain.capture_consequence("s", "a", "ok", links=links)["record_id"]
    records = exported(reopen())
    assert (records[id]["connections"], records[id]["connection_types"]) == ({"plan": 0.8}, {"plan": "tested"})
    assert (records["plan"]["connections"], records["plan"]["connection_types"]) == ({id: 0.8}, {id: "tested"})
    assert records["foreign"]["connections"] == {}


def test_one_refutation_outweighs_any_support(brain):
    def advice():
        hint = brain.policy_hint(" Deploy ", "push")
        assert (hint["situation"], hint["action"]) == ("Deploy", "push")
        flags = [flag for flag in ["requires_evidence", "should_block", "scar"] if hint[flag]]
        return hint["hint"], hint["verdict"], flags, brain.should_abstain_on("deploy", "push")

    brain.capture_consequence("deploy", "push", "unclear")
    assert advice() == ("verify_first", "inconclusive", ["requires_evidence"], True)
    refutation = brain.record_world_fact("deploy", "push", "refutes")
    assert advice() == ("avoid", "refutes", ["should_block"], False)
    for _ in range(3):
        brain.capture_consequence("DEPLOY", "Push", "ok")
    assert advice() == ("avoid", "refutes", ["should_block", "scar"], False)
    assert list(brain.consequence_verdict("deploy", " push").items()) == [
        ("verdict", "refutes"),
        ("supports", 3),
        ("refutes", 1),
        ("inconclusive", 1),
        ("abstain", False),
    ]
    brain.delete(refutation)
    assert advice() == ("prefer", "supports", [], False)


def test_a_verdict_counts_only_its_own_pair_and_namespace(brain):
    for situation, action, namespace in [("é", "ab", None), ("é", "ab", "ops"), ("É", "ab", None), ("éa", "b", None)]:
        brain.capture_consequence(situation, action, "ok", namespace=namespace)
    counts = [brain.consequence_verdict("é", "ab", name)["supports"] for name in [None, "default", "ops", "other"]]
    assert counts == [2, 1, 1, 0]


def test_units_are_listed_newest_first(brain):
    fields = ["situation", "action", "consequence", "scope", "provenance"]
    plant(brain, *(unit_record(key, captured_at=str(-n), **{key: "a NEEDLE"}) for n, key in enumerate(fields)))
    plant(brain, *(unit_record(f"u{n}", created_at=n + 1, namespace="ops") for n in range(510)))

    def listed(*arguments, **options):
        return [unit["record_id"] for unit in brain.get_consequence_units(*arguments, **options)]

    assert listed(" Needle ") == listed(" ", namespace="default") == fields
    assert listed() == [f"u{509 - n}" for n in range(20)]
    assert (listed(limit=0), len(listed(limit=1000))) == (["u509"], 500)


@pytest.mark.parametrize(
    "exit_code, stdout, stderr, fact",
    [
        (0, "done", "", "inconclusive"),
        (-1, "done", "", "refutes"),
        (2, "", "all passed", "supports"),
        (0, "PASSED", "an ERROR", "refutes"),
        (0, "errors: none, passed", "", "supports"),
    ],
)
def test_world_fact_from_output(exit_code, stdout, stderr, fact):
    assert world_fact_from_output(exit_code, stdout, stderr, ["green", "Passed"], [" error"]) == fact


def test_only_a_conclusive_world_fact_is_recorded(brain):
    assert brain.record_world_fact("", "", "inconclusive") is brain.record_world_fact("s", "a", "ok") is None
    assert brain.count() == 0
    for fact, consequence, trust in [(" SUPPORT ", "world fact: supports", 1), ("refute", "world fact: refutes", -1)]:
        unit = brain.get_consequence_unit(brain.record_world_fact("s", "a", fact, "ops"))
        assert (unit["consequence"], unit["trust"], unit["namespace"]) == (consequence, trust, "ops")
        assert unit["provenance"] == ["world:executable_judge"]


@pytest.fixture
def believing(directory, reopen):
    beliefs = layer(belief("debt", ["r1"]), belief("sure", world_verdict="Confirmed"), belief("bystander"))
    directory.mkdir()
    (directory / "beliefs.cog").write_text(json.dumps(beliefs))
    return reopen()


def world_verdicts(brain):
    return {each["id"]: each["world_verdict"] for each in brain.get_high_volatility_beliefs(0.0)}


def test_a_unit_moves_the_world_verdict_of_the_beliefs_that_it_reaches(believing, reopen, directory):
    links = {"a": "r1", "b": " belief:debt ", "c": "sure", "d": "belief:", "e": "belief: bystander"}

    def capture(consequence):
        reason = "consequence_unit:" + believing.capture_consequence("s", "a", consequence, links=links)["record_id"]
        logged = [line for line in (directory / "brain.audit").read_text().splitlines() if reason in line]
        verdicts = world_verdicts(believing)
        return verdicts["debt"], verdicts["sure"], [re.search(r"world_\w+", line)[0] for line in logged]

    assert capture("unclear") == ("evidencedebt", "confirmed", [])
    assert capture("ok") == ("confirmed", "confirmed", ["world_confirm"])
    assert capture("failed") == ("refuted", "refuted", ["world_refute"] * 2)
    assert capture("ok") == capture("failed") == ("refuted", "refuted", [])
    assert world_verdicts(reopen()) == {"debt": "refuted", "sure": "refuted", "bystander": "evidencedebt"}


def test_a_unit_of_another_namespace_moves_a_verdict_too(believing):
    believing.capture_consequence("s", "a", "failed", links={"about": "belief:debt"}, namespace="ops")
    assert world_verdicts(believing)["debt"] == "refuted"


def test_a_verdict_that_cannot_be_saved_is_taken_back_and_the_unit_stays(believing, directory):
    (directory / "beliefs.cog").unlink()
    (directory / "beliefs.cog").mkdir()
    with pytest.raises(RuntimeError):
        believing.capture_consequence("s", "a", "failed", links={"about": "r1"})
    assert world_verdicts(believing)["debt"] == "evidencedebt"
    assert believing.consequence_verdict("s", "a")["refutes"] == 1

    (directory / "beliefs.cog").rmdir()
    believing.capture_consequence("s", "a", "failed", links={"about": "r1"})
    assert world_verdicts(believing)["debt"] == "refuted"
