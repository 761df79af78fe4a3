import json
import shutil

import pytest
from support import corrections, full_disk


def hint(id, state="Stable", strength=0.8, kind="Prefer", **fields):
    defaults = {
        "id": id,
        "key": f"key of {id}",
        "namespace": "default",
        "domain": f"domain of {id}",
        "action_kind": kind,
        "recommendation": f"advice of {id}",
        "trigger_causal_ids": ["ca-1"],
        "trigger_concept_ids": ["c-1"],
        "trigger_belief_ids": ["b1"],
        "supporting_record_ids": ["r1", "r2"],
        "cause_record_ids": ["r1"],
        "confidence": 0.75,
        "utility_score": 0.5,
        "risk_score": 0.25,
        "policy_strength": strength,
        "state": state,
        "last_updated": 1.5,
    }
    return defaults | fields


def layer(*hints):
    return {"hints": {h["id"]: h for h in hints}, "key_index": {h["key"]: h["id"] for h in hints}}


@pytest.fixture
def with_hints(directory, reopen):
    def open_with(*hints):
        directory.mkdir(exist_ok=True)
        (directory / "policies.cog").write_text(json.dumps(layer(*hints)))
        return reopen()

    return open_with


def ids(surfaced):
    return [each.id for each in surfaced]


def test_only_sound_hints_are_surfaced_strongest_first(with_hints):
    brain = with_hints(
        hint("weak but stable", strength=0.1, namespace="ops"),
        hint("a candidate", "Candidate", 0.7, confidence=0.55),
        hint("stable twin", "Stable", 0.7, confidence=0.55),
        hint("riskier", "Candidate", 0.7, confidence=0.55, risk_score=0.5),
        hint("surer", "Candidate", 0.7),
        hint("unsure", "Candidate", 0.9, confidence=0.5499),
        hint("weak", "Candidate", 0.6999),
        hint("suppressed", "Suppressed"),
        hint("rejected", "Rejected"),
        hint("no domain", domain=""),
        hint("no advice", recommendation=""),
        hint("no records", supporting_record_ids=[]),
        hint("no pattern", trigger_causal_ids=[]),
    )
    assert ids(brain.get_surfaced_policy_hints()) == ["surer", "riskier", "stable twin", "a candidate", "weak but stable"]
    assert ids(brain.get_surfaced_policy_hints_for_namespace("ops")) == ["weak but stable"]
    assert brain.get_surfaced_policy_hints_for_namespace("Ops") == []


def test_surfaced_hints_are_varied_and_short(with_hints):
    brain = with_hints(
        hint("a", kind="VerifyFirst", domain="deploy", recommendation="é" * 201),
        hint("b", domain="deploy", recommendation="é" * 201),
        *(hint(id, domain="deploy", namespace=id) for id in "cde"),
        hint("f", strength=0.75, recommendation="é" * 200),
    )
    first, *_, last = surfaced = brain.get_surfaced_policy_hints()
    assert ids(surfaced) == ["a", "c", "d", "f"]
    assert (first.recommendation, last.recommendation) == ("é" * 200 + "...", "é" * 200)
    assert (first.action_kind, first.state, first.supporting_record_ids) == ("verify", "stable", ["r1", "r2"])


def test_rejected_and_suppressed_hints_are_listed_as_dicts(with_hints):
    strongest = hint("c", "Rejected", 0.5, "VerifyFirst")
    brain = with_hints(
        hint("a", "Rejected", 0.4, key="z"),
        hint("b", "Rejected", 0.4, namespace="ops"),
        strongest,
        hint("d", "Suppressed"),
    )
    rejected = brain.get_rejected_policy_hints()
    assert [each["id"] for each in rejected] == ["c", "b", "a"]
    assert rejected[0] == strongest | {"state": "rejected", "action_kind": "verify_first"}
    assert list(rejected[0])[4:8] == ["action_kind", "recommendation", "state", "trigger_causal_ids"]
    assert [each["id"] for each in brain.get_rejected_policy_hints("ops")] == ["b"]
    assert [each["id"] for each in brain.get_suppressed_policy_hints()] == ["d"]
    assert brain.get_suppressed_policy_hints("") == []


def test_every_listing_has_a_default_and_a_greatest_length(with_hints):
    brain = with_hints(*(hint(f"{state}{n}", state) for state in ("Stable", "Rejected") for n in range(101)))
    for listing, default, greatest in [
        (brain.get_surfaced_policy_hints, 10, 10),
        (brain.get_rejected_policy_hints, 20, 100),
        (brain.get_policy_pressure_report, 10, 25),
        (lambda limit: brain.get_policy_lifecycle_summary(domain_limit=limit).domain_summaries, 12, 32),
    ]:
        assert [len(listing(limit=limit)) for limit in (None, 0, 3, 2**64 - 1)] == [default, 0, 3, greatest]


@pytest.fixture
def with_areas(with_hints):
    deploy = {"namespace": "ops", "domain": "deploy"}
    return with_hints(
        hint("h1", "Stable", 0.8, "Prefer", **deploy),
        hint("h2", "Candidate", 0.8, "Avoid", **deploy),
        hint("h3", "Suppressed", 0.9, "Warn", **deploy),
        hint("h4", "Stable", 0.5, "Warn", domain="db", risk_score=1.0),
        hint("h5", "Rejected", 0.1, "VerifyFirst", domain=""),
        hint("h6", "Candidate", 0.0, "Recommend", domain="idle"),
    )


def test_pressure_comes_from_active_hints_only(with_areas):
    deploy, db, idle, unnamed = with_areas.get_policy_pressure_report()
    assert [area.domain for area in (deploy, db, idle, unnamed)] == ["deploy", "db", "idle", ""]
    assert (deploy.advisory_pressure, db.advisory_pressure) == pytest.approx((0.75 * 0.8 + 1.3 * 0.8, 1.15 * 0.5))
    assert (deploy.active_hints, deploy.suppressed_hints, deploy.rejected_hints) == (2, 1, 0)
    assert (deploy.strongest_hint_id, deploy.strongest_action_kind) == ("h1", "prefer")
    assert deploy.strongest_policy_strength == pytest.approx(0.8)
    assert (idle.strongest_hint_id, unnamed.strongest_hint_id, unnamed.rejected_hints) == ("", "", 1)
    assert [area.namespace for area in with_areas.get_policy_pressure_report("ops")] == ["ops"]


def test_the_lifecycle_summary_averages_over_every_state(with_areas):
    summary = with_areas.get_policy_lifecycle_summary(action_limit=4)
    assert (summary.total_hints, summary.active_hints, summary.stable_hints, summary.candidate_hints) == (6, 4, 2, 2)
    assert (summary.suppressed_hints, summary.rejected_hints) == (1, 1)
    assert (summary.avg_policy_strength, summary.avg_risk_score) == pytest.approx((3.1 / 6, 2.25 / 6))
    assert [each.action_kind for each in summary.action_summaries] == ["warn", "avoid", "prefer", "verify_first"]
    assert summary.action_summaries[0].avg_policy_strength == pytest.approx(0.7)
    deploy = summary.domain_summaries[0]
    assert (deploy.namespace, deploy.domain, deploy.total_hints, deploy.active_hints) == ("ops", "deploy", 3, 2)
    assert (deploy.avg_policy_strength, deploy.advisory_pressure) == pytest.approx((2.5 / 3, 1.64))


def test_a_retraction_is_saved_and_logged_or_does_not_happen(with_hints, directory):
    kept = hint("kept", kind="VerifyFirst", recommendation='a "dash" — here')
    brain = with_hints(hint("a"), hint("b"), kept)
    with full_disk(), pytest.raises(RuntimeError):
        brain.retract_policy_hint("a")
    assert ids(brain.get_surfaced_policy_hints()) == ["a", "b", "kept"]

    assert [brain.retract_policy_hint("a"), brain.retract_policy_hint("a")] == [True, False]
    assert brain.retract_policy_hint_with_reason("b", "outdated")
    assert ids(brain.get_surfaced_policy_hints()) == ["kept"]
    assert (directory / "policies.cog").read_text() == json.dumps(layer(kept), separators=(",", ":"), ensure_ascii=False)
    first, second = corrections(directory)
    assert all(word in first for word in ('"policy_hint"', '"retract"', '"a"', '"manual_retraction"'))
    assert '"outdated"' in second


def test_a_retraction_makes_the_removed_directory_again(with_hints, directory):
    brain = with_hints(hint("a"), hint("kept"))
    shutil.rmtree(directory)
    assert brain.retract_policy_hint("a")
    assert json.loads((directory / "policies.cog").read_text()) == layer(hint("kept"))
