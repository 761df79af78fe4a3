"""The contradiction and correction review queues."""

import pytest
from review_files import belief, correction, hint, pattern
from support import plant, record


def unstable(id, records=("r1",), **fields):
    return belief(id, records, state="Unresolved", stability=0.0, **fields)


def calm(id, records=("r1",), **fields):
    """A singleton that counts as unstable only through its stability of 1."""
    return belief(id, records, state="Singleton", stability=1.0, **fields)


def test_an_unsettled_cluster_is_scored_from_its_members(laid_out):
    brain = laid_out(
        beliefs=[unstable("b1", volatility=0.9, conflict_mass=1.0), unstable("b2", volatility=0.1, conflict_mass=2.0)]
    )
    (item,) = brain.get_contradiction_review_queue()
    assert list(item) == [
        "cluster_id", "namespace", "title", "belief_ids", "belief_keys", "record_ids", "shared_tags",
        "unresolved_belief_count", "high_volatility_belief_count", "dependent_causal_patterns",
        "dependent_policy_hints", "downstream_impact", "total_conflict_mass", "avg_volatility", "avg_stability",
        "priority_score", "severity",
    ]  # fmt: skip
    assert item["title"] == "Review contradiction cluster in default (2 beliefs, 1 records)"
    assert (item["belief_ids"], item["unresolved_belief_count"], item["high_volatility_belief_count"]) == (
        ["b1", "b2"],
        2,
        1,
    )
    assert item["priority_score"] == pytest.approx(7.7, rel=1e-6)
    assert item["severity"] == "high"


@pytest.mark.parametrize("hints, score, severity", [(0, 0.5, "low"), (1, 1.4, "low"), (3, 3.2, "medium")])
def test_each_dependent_hint_raises_a_cluster(laid_out, hints, score, severity):
    brain = laid_out(beliefs=[calm("b1")], hints=[hint(f"h{n}", "Candidate", ["b1"]) for n in range(hints)])
    (item,) = brain.get_contradiction_review_queue()
    assert (item["dependent_policy_hints"], item["downstream_impact"]) == (hints, hints)
    assert (item["priority_score"], item["severity"]) == (pytest.approx(score, rel=1e-6), severity)


def test_only_live_knowledge_leans_on_a_cluster_and_each_piece_once(laid_out):
    brain = laid_out(
        beliefs=[calm("b1"), calm("b2")],
        patterns=[
            pattern("both", causes=["b1"], effects=["b2"]),
            pattern("candidate", "Candidate", causes=["b2"]),
            pattern("rejected", "Rejected", causes=["b1"]),
            pattern("invalidated", "Invalidated", effects=["b1"]),
        ],
        hints=[hint("suppressed", "Suppressed", ["b1", "b2"]), hint("rejected", "Rejected", ["b1"])],
    )
    (item,) = brain.get_contradiction_review_queue()
    assert (item["dependent_causal_patterns"], item["dependent_policy_hints"]) == (2, 1)


def test_the_cluster_score_stops_at_ten(laid_out):
    brain = laid_out(beliefs=[calm("b1")], hints=[hint(f"h{n}", beliefs=["b1"]) for n in range(20)])
    assert brain.get_contradiction_review_queue()[0]["priority_score"] == 10.0


def test_clusters_alike_come_by_id_and_the_limit_cuts(laid_out):
    brain = laid_out(beliefs=[calm(f"b{n}", [f"r{n}"]) for n in range(12)])
    queue = brain.get_contradiction_review_queue()
    ids = [each["cluster_id"] for each in queue]
    assert len(ids) == 10 and ids == sorted(ids)
    assert len(brain.get_contradiction_review_queue(limit=100)) == 12
    assert brain.get_contradiction_review_queue(limit=0) == []
    assert brain.get_contradiction_review_queue("elsewhere") == []
    with pytest.raises(TypeError, match="namespace"):
        brain.get_contradiction_review_queue(namespace=3)


def test_a_queue_is_chosen_from_the_first_clusters_only(laid_out):
    # The listing ranks volatile clusters first; the queue ranks dependents higher, but sees only the first three.
    volatile = [unstable(f"v{n}", [f"rv{n}"], volatility=0.9 - n / 10) for n in range(3)]
    leaned_on = calm("quiet", ["rq"])
    brain = laid_out(beliefs=[*volatile, leaned_on], hints=[hint(f"h{n}", beliefs=["quiet"]) for n in range(9)])
    assert [each["belief_ids"] for each in brain.get_contradiction_review_queue(limit=1)] == [["v0"]]
    assert brain.get_contradiction_review_queue(limit=2)[0]["belief_ids"] == ["quiet"]


def test_no_corrections_make_no_queue(brain):
    assert brain.get_correction_review_queue() == []


def test_a_target_corrected_thrice_gives_three_items_that_differ_in_recency(laid_out):
    brain = laid_out(
        beliefs=[belief("b1", key="ops:b1:fact")],
        patterns=[pattern("p", causes=["b1"]), pattern("gone", "Rejected", causes=["b1"])],
        hints=[hint("h", "Suppressed", ["b1"]), hint("no", "Rejected", ["b1"])],
        corrections=[correction("belief", "b1", at) for at in (1, 3, 2)],
    )
    queue = brain.get_correction_review_queue()
    assert [each["timestamp"] for each in queue] == [3, 2, 1]
    first = queue[0]
    assert list(first)[7:] == [
        "namespace", "title", "repeat_count", "dependent_causal_patterns", "dependent_policy_hints",
        "downstream_impact", "priority_score", "severity",
    ]  # fmt: skip
    assert {(each["namespace"], each["repeat_count"], each["downstream_impact"]) for each in queue} == {("ops", 3, 2)}
    assert first["title"] == "Review deprecate belief (why)"
    recency = [1.0, 1 - 0.85 / 3, 1 - 0.85 * 2 / 3]
    assert [each["priority_score"] for each in queue] == pytest.approx([3.2 + 1.8 + r for r in recency], rel=1e-6)
    assert {each["severity"] for each in queue} == {"high"}


def test_one_correction_of_a_belief_leaned_on_twice(laid_out):
    brain = laid_out(
        beliefs=[belief("b1")],
        patterns=[pattern("p", causes=["b1"])],
        hints=[hint("h", "Suppressed", ["b1"])],
        corrections=[correction("belief", "b1")],
    )
    (item,) = brain.get_correction_review_queue()
    assert (item["priority_score"], item["severity"]) == (pytest.approx(4.2, rel=1e-6), "medium")


@pytest.mark.parametrize("count, oldest", [(20, 0.1925), (200, 0.15425)])
def test_recency_falls_with_the_place_to_a_floor(laid_out, count, oldest):
    # The oldest correction is of a record that a hint rests on, which lifts it to the top.
    brain = laid_out(
        hints=[hint("h", supporting_record_ids=["r-old"])],
        corrections=[correction("record", "r-old", 0)]
        + [correction("experience", f"e{n}", n) for n in range(1, count)],
    )
    top, newest = brain.get_correction_review_queue()[:2]
    assert (top["target_id"], top["priority_score"]) == ("r-old", pytest.approx(1.6 + oldest, rel=1e-6))
    assert (newest["target_id"], newest["priority_score"]) == (f"e{count - 1}", 1.0)


def test_the_limit_of_the_correction_queue(laid_out):
    brain = laid_out(corrections=[correction("experience", f"e{n}", n) for n in range(60)])
    assert [len(brain.get_correction_review_queue(limit)) for limit in (None, 0, 3, 100)] == [10, 0, 3, 50]
    with pytest.raises(OverflowError):
        brain.get_correction_review_queue(-1)


def test_every_kind_of_target_finds_its_namespace(laid_out):
    brain = laid_out(
        beliefs=[belief("b1", key="beliefs:b1:fact")],
        patterns=[pattern("p1", namespace="patterns")],
        hints=[hint("h1", namespace="hints")],
        corrections=[
            correction("belief", "b1"),
            correction("causal_pattern", "p1"),
            correction("policy_hint", "h1"),
            correction("record", "r1"),
            correction("record", "gone:r2"),
            correction("record", ":r3"),
            correction("experience", "lived:x"),
            correction("experience", "whole"),
            correction("belief", "missing:b1"),
            correction("causal_pattern", "h1"),
        ],
    )
    plant(brain, record("r1", namespace="records"))
    queue = brain.get_correction_review_queue(50)
    found = {(each["target_kind"], each["target_id"]): each["namespace"] for each in queue}
    assert found == {
        ("belief", "b1"): "beliefs",
        ("causal_pattern", "p1"): "patterns",
        ("policy_hint", "h1"): "hints",
        ("record", "r1"): "records",
        ("record", "gone:r2"): "gone",
        ("record", ":r3"): "default",
        ("experience", "lived:x"): "lived",
        ("experience", "whole"): "whole",
        ("belief", "missing:b1"): "missing",
        ("causal_pattern", "h1"): "h1",
    }
