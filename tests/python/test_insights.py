"""What the insight detectors find in a memory, and which records they name."""

import time

import pytest
from support import plant, record

DAY = 86400
NOW = time.time()
PHASES = {0: "record_health", 1: "relationships", 2: "cross_domain"}
# The only kinds whose ids come in an order of their own rather than the memory's.
ORDERED_KINDS = {"trending", "causal_chain", "serendipity", "coactivation_momentum"}


def chain_of(length):
    return [record("c00")] + [record(f"c{n:02}", caused_by_id=f"c{n - 1:02}") for n in range(1, length)]


CASES = {
    "record health": (
        0,
        [
            record("risk", strength=0.1),
            record("faded", strength=0.04),
            record("earned", activation_count=5, strength=0.7, level="Domain"),
            record("at the top", activation_count=5, strength=0.9, level="Identity"),
            record("too few uses", activation_count=4, strength=0.9),
        ],
        [
            ("decay_risks", "High", ["risk"], "1 records at risk of archival (strength < 0.15)", {"count": "1"}),
            ("promotion_candidates", "Medium", ["earned"], "1 records eligible for promotion", {"count": "1"}),
        ],
    ),
    "tags shared across levels": (
        1,
        [
            record("twice", tags=["t", "t"], level="Working"),
            record("core", tags=["t"], level="Identity"),
            record("domain", tags=["t"], level="Domain"),
            *(record(f"pair-{n}", tags=["pair"]) for n in range(2)),
        ],
        [
            ("cluster", "Low", ["core", "domain", "twice", "twice"], "Cluster around tag 't': 4 records", {}),
            ("conflict", "High", ["core", "domain", "twice", "twice"], None, {"levels": "Working+Identity"}),
        ],
    ),
    "marked, stale and hot records": (
        1,
        [
            record("marked", semantic_type="contradiction", strength=0.05),
            record("capital", semantic_type="Contradiction"),
            record("faint", semantic_type="contradiction", strength=0.04, last_activated=NOW - 30 * DAY),
            record("stale", last_activated=NOW - 14 * DAY - 60, strength=0.05),
            record("nearly stale", last_activated=NOW - 13.9 * DAY),
            record("hot", activation_count=3, strength=0.01),
            record("warm", activation_count=2),
        ],
        [
            ("explicit_contradiction", "Critical", ["marked"], None, {"count": "1", "signal": "semantic_type"}),
            ("stale_topics", "Low", ["stale"], "1 records not accessed in 14+ days", {"threshold_days": "14"}),
            ("hot_topics", "Low", ["hot"], "1 hot records (frequently accessed recently)", {}),
        ],
    ),
    "links": (
        1,
        [
            record("a1", connections={"b2": 0.5}),
            record("b3", connections={"a3": 0.9}),  # Only the smaller id's link counts.
            record("c1", connections={"c0": 0.49, "d": 0.5}),
            record("d", connections={"c1": 0.5}),
            record("hub", connections={f"x{n}": 0.1 for n in range(10)}),
            record("nine", connections={f"y{n}": 0.1 for n in range(9)}),
        ],
        [
            ("coactivation_momentum", "Low", ["a1", "b2"], "Strong co-activation between a1 and b2 (weight=0.50)", {}),
            ("coactivation_momentum", "Low", ["c1", "d"], None, {"connection_weight": "0.50"}),
            ("graph_hubs", "Medium", ["hub"], "1 hub records (10+ connections)", {}),
        ],
    ),
    "causal chains": (
        1,
        [record("R"), record("E1", caused_by_id="R"), record("E2", caused_by_id="E1"), record("x", caused_by_id="?")],
        [("causal_chain", "Low", ["R", "E1", "E2"], "Causal chain of 3 records", {"chain_length": "3"})],
    ),
    "a chain longer than followed": (
        1,
        chain_of(12),
        [("causal_chain", "Low", [each["id"] for each in chain_of(11)], None, {})],
    ),
    "links across topics": (
        2,
        [
            record("A", "a" * 40, tags=["ops"], connections={"B": 0.7}),
            record("B", "b" * 41),
            record("untagged", connections={"other untagged": 0.7}),
            record("other untagged"),
            record("cause", tags=["x"], connections={"effect": 0.7}, connection_types={"effect": "causal"}),
            record("effect"),
            record("weak", tags=["y"], connections={"weakly linked": 0.59}),
            record("weakly linked"),
            record("abroad", tags=["z"], connections={"B": 0.9}, namespace="work"),
        ],
        [
            (
                "serendipity",
                "Medium",
                ["A", "B"],
                f"Cross-domain connection: '{'a' * 40}' (ops) <-> '{'b' * 40}...' (untagged) weight=0.70, jaccard=0.00",
                {"connection_type": "untyped", "importance_a": "0.47", "importance_b": "0.46", "tag_jaccard": "0.00"},
            )
        ],
    ),
    "trending": (
        2,
        [
            record("v2.5", activation_velocity=2.5),
            record("v4.3", activation_velocity=4.3),
            record("v3.0", activation_velocity=3.0),
            record("just in", activation_velocity=2.0, strength=0.05, last_activated=NOW - 2.9 * DAY),
            record("gone quiet", activation_velocity=5.0, last_activated=NOW - 3 * DAY - 60),
        ],
        [
            (
                "trending",
                "Medium",
                ["v4.3", "v3.0", "v2.5", "just in"],
                "4 records trending (velocity >= 2): top velocity 4.3",
                {"top_velocity": "4.3", "threshold": "2.0"},
            )
        ],
    ),
    "a knowledge gap": (
        2,
        [record("a1", tags=["a"], connections={"b1": 0.4})]
        + [record(id, tags=[id[0]]) for id in ["a2", "a3", "b1", "b2", "b3"]],
        [
            (
                "knowledge_gap",
                "Low",
                [],
                "Knowledge gap between 'a' (3 records) and 'b' (3 records): 1 bridge connections",
                {"bridge_count": "1", "avg_bridge_weight": "0.40", "cluster_a_size": "3", "cluster_b_tag": "b"},
            )
        ],
    ),
    "two bridges close a gap": (
        2,
        [record("a1", tags=["a"], connections={"b1": 0.4, "b2": 0.4})]
        + [record(id, tags=[id[0]]) for id in ["a2", "a3", "b1", "b2", "b3"]],
        [],
    ),
    "preferences and decisions": (
        2,
        [
            *(record(f"liked-{n}", semantic_type="preference") for n in range(2)),
            record("alone", semantic_type="preference", tags=["solo"]),
            *(record(f"chosen-{n}", "pick one", semantic_type="decision") for n in range(2)),
            record("d1", "first", semantic_type="decision", tags=["k", "l"], namespace="w"),
            record("d2", "first", semantic_type="decision", tags=["k", "m"], namespace="w"),
            record("d3", "second", semantic_type="decision", tags=["k", "n", "o"], namespace="x"),
            record("d4", "second", semantic_type="decision", tags=["k", "p"], namespace="x"),
        ],
        [
            ("preference_pattern", "Medium", ["liked-0", "liked-1"], None, {"domain": "general"}),
            (
                "decision_conflict",
                "High",
                ["chosen-0", "chosen-1"],
                "Potentially conflicting decisions on []: 'pick one' vs 'pick one'",
                {"shared_tags": ""},
            ),
            (
                "decision_conflict",
                "High",
                ["d1", "d2"],
                "Potentially conflicting decisions on [k]: 'first' vs 'first'",
                {"tag_overlap": "0.33"},
            ),
        ],
    ),
}


def found(insight):
    ids = insight["record_ids"] if insight["insight_type"] in ORDERED_KINDS else sorted(insight["record_ids"])
    return insight["insight_type"], insight["severity"], ids


@pytest.mark.parametrize("phase, records, expected", CASES.values(), ids=CASES.keys())
def test_the_detectors_find_what_their_rules_describe(brain, phase, records, expected):
    plant(brain, *records)
    insights = sorted(brain.insights(phase), key=lambda insight: (insight["insight_type"], found(insight)[2]))
    expected = sorted(expected, key=lambda each: (each[0], each[2]))
    assert [found(insight) for insight in insights] == [each[:3] for each in expected]
    for insight, (_, _, _, description, evidence) in zip(insights, expected):
        assert insight["phase"] == PHASES[phase]
        assert description in (None, insight["description"])
        assert insight["evidence"].items() >= evidence.items()


def test_all_phases_come_in_order_and_an_unknown_phase_is_refused(brain):
    plant(brain, record("risk", strength=0.1), *(record(f"t{n}", tags=["t"]) for n in range(3)))
    plant(brain, *(record(f"liked-{n}", semantic_type="preference") for n in range(2)))
    assert [insight["phase"] for insight in brain.insights()] == ["record_health", "relationships", "cross_domain"]
    assert brain.run_maintenance().insights_found == 3
    with pytest.raises(ValueError, match=r"^Invalid phase 3\. Must be 0, 1, or 2\.$"):
        brain.insights(3)
    with pytest.raises(OverflowError):
        brain.insights(256)
