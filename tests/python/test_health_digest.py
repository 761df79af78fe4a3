"""The memory health digest."""

import pytest
from review_files import belief, correction, hint
from support import plant, record

import vesk
from vesk import MemoryHealthDigest, OperatorReviewIssue


def issues(digest):
    return [
        (each.kind, each.target_id, each.namespace, each.title, round(each.score, 5), each.severity)
        for each in digest.top_issues
    ]


def test_a_fresh_memory_is_calm(brain):
    digest = brain.get_memory_health_digest()
    assert (digest.total_records, digest.reflection_summary_count, digest.recent_correction_count) == (0, 0, 0)
    assert (digest.maintenance_trend_direction, digest.latest_dominant_phase, digest.top_issues) == (
        "insufficient_data",
        "",
        [],
    )


def test_the_classes_are_read_only_snapshots(laid_out):
    names = vesk.__all__
    assert names.index("OperatorReviewIssue") == names.index("StartupValidationReport") + 1
    assert names.index("MemoryHealthDigest") == names.index("OperatorReviewIssue") + 1
    digest = laid_out(corrections=[correction("experience", "e")]).get_memory_health_digest()
    first, second = digest.top_issues, digest.top_issues
    assert first is not second and first[0] is not second[0]
    first.clear()
    assert len(digest.top_issues) == 1
    with pytest.raises(AttributeError):
        digest.total_records = 3
    with pytest.raises(AttributeError):
        digest.top_issues[0].score = 2.0
    for cls in (MemoryHealthDigest, OperatorReviewIssue):
        with pytest.raises(TypeError, match=f"No constructor defined for {cls.__name__}"):
            cls()


def test_every_source_gives_its_issues_in_one_ranking(laid_out):
    brain = laid_out(
        beliefs=[
            belief("wild", ["r-wild"], key="ops:wild", volatility=0.5, stability=2.0),
            belief("torn", ["r-torn"], key="ops:torn", state="Unresolved", conflict_mass=1.0, stability=2.0),
        ],
        hints=[hint("h", namespace="ops", domain="deploys", policy_strength=0.8, action_kind="Warn")],
        corrections=[
            correction("belief", "wild", 2),
            correction("experience", "lived:x", 3),
            correction("experience", "whole", 1),
        ],
    )
    plant(
        brain,
        record("bright", "x" * 48 + "cut", salience=0.95),
        record("dim", "noticed", salience=0.75, namespace="ops"),
    )
    digest = brain.get_memory_health_digest()
    torn = brain.get_contradiction_clusters()
    cluster_of = {tuple(each.belief_ids): each.id for each in torn}
    assert issues(digest) == [
        ("contradiction_cluster", cluster_of[("torn",)], "ops", "Contradiction cluster with 1 beliefs", 1.0, "medium"),
        ("recent_correction", "lived:x", "lived", "Recent deprecate experience", 1.0, "medium"),
        ("recent_correction", "whole", "whole", "Recent deprecate experience", 1.0, "medium"),
        ("recent_correction", "wild", "ops", "Recent deprecate belief", 1.0, "medium"),
        ("high_salience_record", "bright", "default", "High-salience record " + "x" * 48, 0.95, "high"),
        ("policy_pressure", "h", "ops", "Policy pressure in ops:deploys", 0.92, "medium"),
        ("high_salience_record", "dim", "ops", "High-salience record noticed", 0.75, "medium"),
        ("belief_instability", "wild", "ops", "High-volatility belief ops:wild", 0.5, "high"),
    ]  # fmt: skip
    assert (digest.total_records, digest.high_salience_record_count, digest.recent_correction_count) == (2, 2, 3)
    assert (digest.contradiction_cluster_count, digest.policy_pressure_area_count) == (2, 1)
    assert (digest.high_volatility_belief_count, digest.low_stability_belief_count) == (1, 0)
    # The ninth issue, cut from the default eight.
    assert issues(brain.get_memory_health_digest(9))[-1] == (
        "contradiction_cluster", cluster_of[("wild",)], "ops", "Contradiction cluster with 1 beliefs", 0.5, "low"
    )  # fmt: skip


def test_the_limit_bounds_the_issues_and_every_list_source(laid_out):
    brain = laid_out(corrections=[correction("experience", f"e{n:02}", n) for n in range(30)])
    brain.run_maintenance()
    assert [len(brain.get_memory_health_digest(limit).top_issues) for limit in (None, 3, 100)] == [8, 3, 20]
    assert brain.get_memory_health_digest(100).recent_correction_count == 20
    empty = brain.get_memory_health_digest(0)
    assert (empty.top_issues, empty.recent_correction_count, empty.contradiction_cluster_count) == ([], 0, 0)
    assert (empty.policy_pressure_area_count, empty.reflection_summary_count) == (0, 1)
    newest = brain.get_memory_health_digest(3).top_issues
    assert [each.target_id for each in newest if each.kind == "recent_correction"] == ["e27", "e28", "e29"]
    with pytest.raises(OverflowError):
        brain.get_memory_health_digest(-1)


def test_the_direction_needs_two_cycles(brain):
    plant(brain, record("r1"))
    brain.run_maintenance()
    assert brain.get_memory_health_digest().maintenance_trend_direction == "insufficient_data"
    brain.run_maintenance()
    digest = brain.get_memory_health_digest()
    assert digest.maintenance_trend_direction in {"improving", "worsening", "stable"}
    assert digest.latest_dominant_phase == brain.get_maintenance_trend_history()[-1].dominant_phase != ""


def test_an_open_that_recovered_says_so(laid_out, directory, reopen):
    brain = laid_out()
    plant(brain, record("r1"))
    brain.run_maintenance()
    assert not reopen().get_memory_health_digest().startup_has_recovery_warnings
    (directory / "beliefs.cog").write_text("{")
    assert reopen().get_memory_health_digest().startup_has_recovery_warnings
