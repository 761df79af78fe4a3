"""Suggested corrections, and the governance status of the namespaces."""

import pytest
from review_files import belief, correction, hint, pattern
from support import plant, record


def settled(id, **fields):
    """A belief that no rule minds unless its fields say otherwise."""
    return belief(id, [f"r-{id}"], **({"stability": 2.0, "volatility": 0.0} | fields))


def summary(suggestions):
    return [
        (each["target_id"], each["reason_kind"], round(each["priority_score"], 5), each["severity"])
        for each in suggestions
    ]


@pytest.mark.parametrize(
    "volatility, expected",
    [(0.19, []), (0.2, [(0.8, "low")]), (0.5, [(2.0, "low")]), (0.6, [(2.4, "medium")]), (0.95, [(3.8, "high")])],
)
def test_a_volatile_belief_is_suggested_for_deprecation(laid_out, volatility, expected):
    brain = laid_out(beliefs=[settled("b1", volatility=volatility, key="ops:b1:fact")])
    suggestions = brain.get_suggested_corrections()
    assert [(round(each["priority_score"], 5), each["severity"]) for each in suggestions] == expected
    for each in suggestions:
        assert list(each) == [
            "target_kind", "target_id", "namespace", "reason_kind", "suggested_action", "reason_detail",
            "priority_score", "severity", "supporting_record_id", "provenance",
        ]  # fmt: skip
        assert (each["target_kind"], each["namespace"], each["suggested_action"]) == ("belief", "ops", "Deprecate")
        assert each["reason_detail"] == f"belief volatility {volatility:.2f} exceeded bounded review threshold"
        assert each["supporting_record_id"] == "r-b1"


@pytest.mark.parametrize(
    "stability, states, expected",
    [
        (1.0, ["Stable", "Candidate"], [("b1", "LowStabilityWithCausalPressure", 3.7, "medium")]),
        (0.0, ["Stable"], [("b1", "LowStabilityWithCausalPressure", 4.1, "high")]),
        (1.0, ["Rejected", "Invalidated"], []),
        (1.01, ["Stable"], []),
    ],
)
def test_an_unstable_belief_is_suggested_while_patterns_lean_on_it(laid_out, stability, states, expected):
    patterns = [pattern(f"p{n}", state, causes=["b1"], effects=["b1"]) for n, state in enumerate(states)]
    brain = laid_out(beliefs=[settled("b1", stability=stability)], patterns=patterns)
    beliefs = [each for each in brain.get_suggested_corrections() if each["target_kind"] == "belief"]
    assert summary(beliefs) == expected
    if expected:
        assert beliefs[0]["reason_detail"] == (
            f"belief stability {stability:.2f} is low while {len(states)} causal patterns still depend on it"
        )


def test_a_belief_that_breaks_both_rules_is_suggested_once_for_the_weightier(laid_out):
    brain = laid_out(
        beliefs=[settled("calm", volatility=0.3, stability=0.0), settled("wild", volatility=0.95, stability=1.0)],
        patterns=[pattern("p", causes=["calm", "wild"])],
    )
    assert summary(brain.get_suggested_corrections()) == [
        ("calm", "LowStabilityWithCausalPressure", 4.1, "high"),
        ("wild", "HighVolatility", 3.8, "high"),
    ]


def test_patterns_that_meet_counterevidence_are_suggested_for_invalidation(laid_out):
    brain = laid_out(
        patterns=[
            pattern("rejected", "Rejected", causal_strength=0.6, cause_record_ids=[], effect_record_ids=["e1"]),
            pattern("contested", "Candidate", counterevidence=2, causal_strength=1.2, cause_record_ids=["c1"]),
            pattern("sound", "Stable", counterevidence=0),
            pattern("invalidated", "Invalidated", counterevidence=5),
        ]
    )
    suggestions = brain.get_suggested_corrections()
    assert summary(suggestions) == [
        ("contested", "InvalidationProne", 2.8, "medium"),
        ("rejected", "InvalidationProne", 0.4, "low"),
    ]
    assert [each["supporting_record_id"] for each in suggestions] == ["c1", "e1"]
    assert suggestions[1]["reason_detail"] == "causal pattern has 0 counterevidence edges with strength 0.60"
    assert suggestions[1]["suggested_action"] == "Invalidate"


@pytest.mark.parametrize(
    "state, corrected, score, severity",
    [("Suppressed", 0, 1.95, "low"), ("Rejected", 0, 2.55, "medium"), ("Rejected", 3, 4.75, "high")],
)
def test_suppressed_and_rejected_hints_are_suggested_for_retraction(laid_out, state, corrected, score, severity):
    brain = laid_out(
        hints=[hint("h", state, policy_strength=0.5, supporting_record_ids=[], cause_record_ids=["c"])],
        corrections=[correction("policy_hint", "h", n, "retract") for n in range(corrected)],
    )
    (suggestion,) = brain.get_suggested_corrections()
    assert summary([suggestion]) == [("h", "RepeatedSuppression", score, severity)]
    assert suggestion["reason_detail"] == (
        f"policy hint is {state} with strength 0.50 and repeat pressure {max(corrected, 1)}"
    )
    assert (suggestion["supporting_record_id"], suggestion["provenance"]) == ("c", None)


def test_past_corrections_in_the_window_raise_a_suggestion(laid_out):
    brain = laid_out(beliefs=[settled("b1", volatility=0.5)], corrections=[correction("belief", "b1")])
    # The review item scores 1.0, a quarter of which is added.
    assert summary(brain.get_suggested_corrections()) == [("b1", "HighVolatility", 2.25, "medium")]


def test_equal_suggestions_come_by_kind_then_id_and_the_limit_cuts(laid_out):
    brain = laid_out(
        beliefs=[settled(name, volatility=0.5) for name in ("b2", "b1")],
        patterns=[pattern("a", "Rejected", causal_strength=-1.0)],
        hints=[hint(name, "Rejected", policy_strength=0.1) for name in ("h1", "h0")],
    )
    assert [each["target_id"] for each in brain.get_suggested_corrections()] == ["b1", "b2", "a", "h0", "h1"]
    assert [each["target_id"] for each in brain.get_suggested_corrections(2)] == ["b1", "b2"]
    assert brain.get_suggested_corrections(0) == []
    with pytest.raises(TypeError, match="limit"):
        brain.get_suggested_corrections("3")


def test_the_report_wraps_the_same_list_with_its_latency(laid_out):
    brain = laid_out(beliefs=[settled("b1", volatility=0.5)], hints=[hint("h", "Suppressed")])
    report = brain.get_suggested_corrections_report()
    assert list(report) == ["scan_latency_ms", "entries"]
    assert report["scan_latency_ms"] >= 0.0
    assert report["entries"] == brain.get_suggested_corrections()
    assert brain.get_suggested_corrections_report(0)["entries"] == []


def test_a_supporting_record_brings_its_provenance(laid_out):
    brain = laid_out(
        beliefs=[settled("b1", volatility=0.5)], hints=[hint("h", "Suppressed", supporting_record_ids=["gone"])]
    )
    plant(brain, record("r-b1", "the deploy failed twice"))
    by_target = {each["target_id"]: each for each in brain.get_suggested_corrections()}
    chain = by_target["b1"]["provenance"]
    assert (chain["record_id"], chain["content_preview"]) == ("r-b1", "the deploy failed twice")
    assert chain["steps"][0] == "record r-b1 in namespace default"
    assert (by_target["h"]["supporting_record_id"], by_target["h"]["provenance"]) == ("gone", None)


def statuses(brain, namespace=None):
    return {each["namespace"]: each for each in brain.get_namespace_governance_status(namespace)}


def test_namespaces_with_records_are_listed_calm_and_by_name(brain):
    plant(brain, record("r1", namespace="b"), record("r2", namespace="a"), record("r3", namespace="a"))
    listed = brain.get_namespace_governance_status()
    assert [each["namespace"] for each in listed] == ["a", "b"]
    assert list(listed[0].items()) == [
        ("namespace", "a"),
        ("record_count", 2),
        ("belief_count", 0),
        ("correction_count", 0),
        ("correction_density", 0.0),
        ("high_volatility_belief_count", 0),
        ("low_stability_belief_count", 0),
        ("instability_score", 0.0),
        ("instability_level", "low"),
        ("policy_pressure_area_count", 0),
        ("suggested_correction_count", 0),
        ("last_maintenance_cycle", None),
        ("latest_dominant_phase", "none"),
    ]


def test_the_namespace_filter(brain):
    plant(brain, record("r1", namespace="a"), record("r2", namespace="b"))
    assert list(statuses(brain, "b")) == ["b"]
    assert list(statuses(brain, ["b", "empty"])) == ["b"]
    assert brain.get_namespace_governance_status([]) == []
    with pytest.raises(TypeError, match="namespace must be a str, list\\[str\\], or None"):
        brain.get_namespace_governance_status(1)


def test_corrections_of_beliefs_count_in_the_belief_namespace(laid_out):
    # The ids hold no namespace: only the beliefs they name do.
    brain = laid_out(
        beliefs=[settled(f"b{n}", key=f"ops:b{n}:fact") for n in range(5)],
        corrections=[correction("belief", f"b{n}") for n in range(5)] + [correction("belief", "gone:b9")],
    )
    plant(brain, *[record(f"r{n}", namespace="ops") for n in range(10)], record("g", namespace="gone"))
    ops, gone = statuses(brain)["ops"], statuses(brain)["gone"]
    assert (ops["belief_count"], ops["correction_count"], ops["correction_density"]) == (5, 5, 0.5)
    assert ops["instability_score"] == pytest.approx(1.5)
    assert gone["correction_count"] == 1


@pytest.mark.parametrize(
    "beliefs, score, level",
    [
        ([dict(volatility=0.2), dict(volatility=0.5)], 3.0, "medium"),
        ([dict(volatility=0.2), dict(volatility=0.5), dict(stability=1.0)], 4.2, "high"),
        ([dict(volatility=0.3, stability=0.0)], 2.7, "medium"),
        ([dict(stability=0.5)], 1.2, "low"),
    ],
)
def test_volatile_and_unstable_beliefs_raise_the_score(laid_out, beliefs, score, level):
    brain = laid_out(beliefs=[settled(f"b{n}", key=f"ops:b{n}", **fields) for n, fields in enumerate(beliefs)])
    plant(brain, record("r", namespace="ops"))
    status = statuses(brain)["ops"]
    assert (status["instability_score"], status["instability_level"]) == (pytest.approx(score), level)


def test_pressure_and_suggestions_count_per_namespace(laid_out):
    brain = laid_out(
        hints=[hint(f"h{n}", "Suppressed", namespace="ops", domain=f"d{n % 2}") for n in range(60)]
        + [hint("x", "Stable", namespace="dev")],
    )
    plant(brain, record("r1", namespace="ops"), record("r2", namespace="dev"))
    ops, dev = statuses(brain)["ops"], statuses(brain)["dev"]
    assert (ops["policy_pressure_area_count"], ops["suggested_correction_count"]) == (2, 50)
    assert (dev["policy_pressure_area_count"], dev["suggested_correction_count"]) == (1, 0)
    assert list(statuses(brain)) == ["ops", "dev"]


def test_the_last_cycle_is_named_in_every_status(brain):
    plant(brain, record("r1", namespace="a"), record("r2", namespace="b"))
    brain.run_maintenance()
    (last,) = brain.get_maintenance_trend_history()[-1:]
    assert {(each["last_maintenance_cycle"], each["latest_dominant_phase"]) for each in statuses(brain).values()} == {
        (last.timestamp, last.dominant_phase)
    }


@pytest.mark.parametrize("limit, score", [(2, 2.55), (3, 3.65), (16, 3.65)])
def test_the_review_window_grows_with_the_limit_from_eight(laid_out, limit, score):
    # Eight corrections of records that hints rest on outrank the two older ones of the rejected hint, which the
    # window sees only from nine places on.
    leaned_on = [correction("record", f"r{n}", 100 + n) for n in range(8)]
    brain = laid_out(
        hints=[hint("h", "Rejected", policy_strength=0.5)]
        + [hint(f"s{n}", supporting_record_ids=[f"r{n}"]) for n in range(8)],
        corrections=[correction("policy_hint", "h", n, "retract") for n in range(2)] + leaned_on,
    )
    assert summary(brain.get_suggested_corrections(limit)) == [("h", "RepeatedSuppression", score, "medium")]
