"""The maintenance cycle and its single steps: what they remove, what they must spare, and what lasts."""

import datetime
import json
import os
import threading

import pytest
from review_files import correction, lay_out
from support import exported, full_disk, plant, record
from vesk import AgentPersona, MaintenanceConfig

OLD = "2001-02-03T04:05:06+00:00"
UNIT = {"kind": "consequence_unit", "cu_situation": "deploy", "cu_action": "restart", "cu_consequence": "worked"}


def twins(case, first=None, second=None, tags=((), ())):
    """Two records of one namespace with the same text, which consolidation sees as near duplicates."""
    text = f"the nightly build for case {case} failed twice on the same step"
    return [
        record(f"{case}-1", text, namespace=case, metadata=first or {}, tags=list(tags[0]), strength=0.9),
        record(f"{case}-2", text, namespace=case, metadata=second or {}, tags=list(tags[1]), strength=0.5),
    ]


CONSOLIDATION_CASES = {
    "plain": ([each | {"activation_count": 2**32 - 1} for each in twins("plain")], True),
    "skip-tag": (twins("skip-tag", tags=(["todo-item"], [])), False),
    "superseded": (twins("superseded", second={"superseded_by": "x"}), False),
    "unit-and-plain": (twins("unit-and-plain", UNIT, tags=(["consequence-unit"], [])), False),
    "same-units": (twins("same-units", UNIT, UNIT, tags=(["consequence-unit"], ["consequence-unit"])), True),
    "other-action": (
        twins("other-action", UNIT, UNIT | {"cu_action": "wait"}, tags=(["consequence-unit"], ["consequence-unit"])),
        False,
    ),
    "other-polarity": (
        twins("other-polarity", UNIT, UNIT | {"cu_consequence": "failed"}, (["consequence-unit"], ["consequence-unit"])),
        False,
    ),
    "other-project": (twins("other-project", {"project_id": "a"}, {"project_id": "b"}), False),
    "one-project": (twins("one-project", {"project_id": "a"}), True),
    "other-entity": (twins("other-entity", {"entity_id": "a"}, {"entity_id": "b"}), False),
}


@pytest.mark.parametrize("through_the_cycle", [False, True])
def test_consolidation_keeps_apart_what_must_stay_apart(reopen, through_the_cycle):
    brain = reopen()
    plant(brain, *(each for pair, _ in CONSOLIDATION_CASES.values() for each in pair))

    merged = {case for case, (_, expected) in CONSOLIDATION_CASES.items() if expected}
    if through_the_cycle:
        assert brain.run_maintenance().consolidation.native_merged == len(merged)
    else:
        assert brain.consolidate() == {"merged": len(merged), "checked": len(CONSOLIDATION_CASES)}
    left = exported(reopen())
    assert left["plain-1"]["activation_count"] == 2**32 - 1  # The sum of the two saturates.
    for case in CONSOLIDATION_CASES:
        assert (f"{case}-2" not in left) == (case in merged), case
        assert f"{case}-1" in left


def faded(id, **fields):
    """A record that the next decay or reflection takes, unless a rule spares it. Its text is its id, so that no two
    are near duplicates."""
    return record(id, id, strength=0.01, **fields)


@pytest.mark.parametrize("step", ["reflect", "run_maintenance"])
def test_reflection_removes_only_what_decay_would_and_the_removal_lasts(reopen, step):
    brain = reopen()
    plant(brain, faded("plain"), faded("identity", level="Identity", tags=["identity"]),
          faded("refutation", tags=["consequence-refute"]))

    result = getattr(brain, step)()

    # In the cycle, decay gets to the faded record first.
    removed = result["archived"] if step == "reflect" else result.decay.archived + result.reflect.archived
    assert removed == 1
    assert set(exported(brain)) == set(exported(reopen())) == {"identity", "refutation"}


def test_the_persona_keeps_its_level_through_a_cycle(brain):
    brain.set_persona(AgentPersona())
    brain.run_maintenance()
    assert brain.get_persona() is not None


def archival_config(max_age_days):
    config = MaintenanceConfig()
    config.archival_rules = (type(config.archival_rules[0])(tag="note", max_age_days=max_age_days, keep_recent=0),)
    config.completed_archival_rules = (type(config.completed_archival_rules[0])(tag="todo", max_age_days=max_age_days),)
    config.consolidation_enabled = False  # The records' texts are much alike.
    return config


def test_archival_deletes_for_good_what_is_old_and_spares_what_is_protected(reopen):
    brain = reopen()
    done = {"status": "done", "completed_at": OLD}
    plant(
        brain,
        record("old note", tags=["note"], metadata={"timestamp": OLD}),
        record("undated note", tags=["note"]),
        record("protected note", tags=["note", "person"], metadata={"timestamp": OLD}),
        record("new note", tags=["note"], metadata={"timestamp": "2999-01-01T00:00:00+00:00"}),
        record("done todo", tags=["todo"], metadata=done),
        record("protected todo", tags=["todo", "contact"], metadata=done),
        record("open todo", tags=["todo"], metadata={"status": "open", "completed_at": OLD}),
    )

    # However long the allowed age, nothing dated is too old; only the undated note counts as older than anything.
    brain.configure_maintenance(archival_config(2**32 - 1))
    assert brain.run_maintenance().records_archived == 1

    brain.configure_maintenance(archival_config(1))
    assert brain.run_maintenance().records_archived == 2
    kept = {"protected note", "new note", "protected todo", "open todo"}
    assert set(exported(brain)) == kept
    # Nobody knows the age of the undated note, so it only left memory.
    assert set(exported(reopen())) == kept | {"undated note"}


def test_a_consolidation_whose_merges_cannot_be_logged_raises_and_merges_nothing(reopen):
    brain = reopen()
    plant(brain, *twins("pair"))
    with full_disk(), pytest.raises(RuntimeError):
        brain.consolidate()
    assert set(exported(brain)) == set(exported(reopen())) == {"pair-1", "pair-2"}


def test_the_links_that_a_merge_cuts_stay_cut_after_a_reopen(reopen):
    brain = reopen()
    text = "the staging database ran out of disk space during the nightly import of the order history"
    link = {"connections": {"c": 0.8}, "connection_types": {"c": "related"}}
    plant(brain, record("s", text), record("a", text, strength=0.2, **link),
          record("c", "an unrelated note", connections={"a": 0.8}, connection_types={"a": "related"}))

    assert brain.consolidate() == {"merged": 1, "checked": 1}
    before = exported(brain)
    after = exported(reopen())
    assert before == after
    assert "a" not in after
    assert (after["c"]["connections"], after["c"]["connection_types"]) == ({}, {})
    assert after["s"]["connection_types"] == {"c": "related"}


def test_cycles_of_one_engine_take_turns(brain):
    plant(brain, *(record(f"r{n}", f"record number {n} of the many", tags=["t"]) for n in range(50)))
    reports = []
    threads = [threading.Thread(target=lambda: reports.append(brain.run_maintenance()), daemon=True) for _ in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join(timeout=60)
    assert len(reports) == 4


def test_decay_counts_cycles_not_days(brain):
    kept = brain.store("a note that nobody ever recalls")
    for _ in range(13):
        brain.run_maintenance()
    assert brain.count() == 1
    assert brain.run_maintenance().decay.archived == 1
    assert brain.count() == 0 and brain.get(kept) is None


def test_the_default_rules_keep_the_newest_summaries_and_what_matters(brain):
    config = MaintenanceConfig()
    config.consolidation_enabled = config.decay_enabled = config.reflect_enabled = False
    brain.configure_maintenance(config)

    def dated(id, tags, day=1, **fields):
        return record(id, tags=tags, metadata={"timestamp": f"2020-01-{day:02}T00:00:00+00:00"}, **fields)

    # Twenty summaries are kept whatever their age: only the five oldest of 25 go.
    plant(brain, *(dated(f"summary {day:02}", ["session-summary"], day) for day in range(1, 26)))
    plant(brain, *(dated(f"cache {n}", ["web-search-cache"]) for n in range(2)))
    plant(brain, dated("salient cache", ["web-search-cache"], salience=0.8))
    plant(brain, dated("related cache", ["web-search-cache", "relationship"]))
    plant(brain, record("done", tags=["todo-item"], metadata={"status": "done"}))
    plant(brain, record("active", tags=["todo-item"], metadata={"status": "active"}))

    assert brain.run_maintenance().records_archived == 8
    gone = {f"summary {day:02}" for day in range(1, 6)} | {"cache 0", "cache 1", "done"}
    assert {"salient cache", "related cache", "active", "summary 06"} <= set(exported(brain))
    assert not gone & set(exported(brain))


def test_route_state_decay_demotes_and_the_record_returns_at_the_next_open(reopen):
    brain = reopen()
    plant(brain, faded("candidate"), faded("refuted", tags=["consequence-refute"]))
    assert brain.decay_by_route_state() == (2, 1)
    assert set(exported(brain)) == {"refuted"}
    assert exported(reopen())["candidate"]["strength"] == pytest.approx(0.008)


def test_a_reflection_finding_may_be_read_as_its_values_in_order(directory, reopen):
    directory.mkdir()
    report = {"jobs_run": 3, "blocker_findings": 1, "contradiction_findings": 0, "trend_findings": 0}
    finding = ["repeated_blocker", "work", "a title", "a detail", ["r1"], 0.5, "high"]
    summary = {"timestamp": "t", "digest": "d", "dominant_phase": "decay", "findings": [finding]}
    summary["report"] = report | {"total_findings": 1, "capped": False}
    (directory / "reflection_summaries.json").write_text(json.dumps([summary]))

    (read,) = reopen().get_reflection_summaries(5)[0].findings
    fields = ("kind", "namespace", "title", "detail", "related_ids", "score", "severity")
    assert [getattr(read, name) for name in fields] == finding


def summary_of(timestamp, *findings):
    """A stored reflection summary; each finding is (kind, namespace, title, score, severity)."""
    report = {"jobs_run": 3, "blocker_findings": 0, "contradiction_findings": 0, "trend_findings": 0}
    stored = [[kind, namespace, title, "", [], score, severity] for kind, namespace, title, score, severity in findings]
    report |= {"total_findings": len(stored), "capped": False}
    summary = {"timestamp": timestamp, "digest": "", "dominant_phase": timestamp + "-phase", "findings": stored}
    return summary | {"report": report}


def test_a_reflection_digest_ranks_the_findings_of_its_newest_summaries(directory, reopen):
    assert reopen().get_latest_reflection_digest() is None
    crowded = summary_of("t0", *((f"kind-{n:02}", f"ns-{n}", "filler", 0.0, "low") for n in range(13)))
    older = summary_of(
        "t1", ("drift", "work", "b", 0.6, "low"), ("trend", "work", "a", 0.6, "low"), ("drift", "beta", "c", 0.6, "low")
    )
    newest = summary_of(
        "t2",
        ("trend", "alpha", "d", 0.0, "low"),
        ("blocker", "work", "e", 0.1, "high"),
        ("trend", "work", "b", 0.6, "low"),
        ("drift", "work", "f", 0.9, "medium"),
    )
    (directory / "reflection_summaries.json").write_text(json.dumps([crowded, older, newest]))
    brain = reopen()

    digest = brain.get_reflection_digest(2)
    assert (digest.summary_count, digest.total_findings, digest.high_severity_findings) == (2, 7, 1)
    assert (digest.latest_timestamp, digest.latest_dominant_phase) == ("t2", "t2-phase")
    # High severity first, then the count, then the average score.
    kinds = [(kind.kind, kind.count, kind.high_severity_count, kind.avg_score) for kind in digest.kinds]
    assert kinds == [
        ("blocker", 1, 1, pytest.approx(0.1)),
        ("drift", 3, 0, pytest.approx(0.7)),
        ("trend", 3, 0, pytest.approx(0.4)),
    ]
    assert digest.namespaces == ["work", "alpha", "beta"]
    # Equal scores go by title; equal titles keep the older summary's finding first.
    top = [(finding.title, finding.kind) for finding in digest.top_findings]
    assert top == [("f", "drift"), ("a", "trend"), ("b", "drift"), ("b", "trend"), ("c", "drift"), ("e", "blocker")]

    newest_only = brain.get_reflection_digest(1)
    assert (newest_only.summary_count, newest_only.total_findings, len(newest_only.kinds)) == (1, 4, 3)
    widest = brain.get_reflection_digest()
    lengths = (len(widest.kinds), len(widest.namespaces), len(widest.top_findings))
    assert (widest.total_findings, lengths) == (20, (12, 8, 6))

    assert [each.timestamp for each in brain.get_reflection_summaries()] == ["t2", "t1", "t0"]
    assert [each.timestamp for each in brain.get_reflection_summaries(0)] == ["t2"]
    assert brain.get_latest_reflection_digest().timestamp == "t2"


def quiet_snapshot(**fields):
    """A stored trend snapshot of a cycle that found nothing."""
    counts = ["total_records", "records_archived", "insights_found", "volatile_records", "feedback_beliefs_touched"]
    counts += ["correction_events", "cumulative_corrections"]
    rates = ["belief_churn", "causal_rejection_rate", "policy_suppression_rate"]
    deltas = ["feedback_net_confidence_delta", "feedback_net_volatility_delta"]
    snapshot = {"timestamp": "t0"} | dict.fromkeys(counts, 0) | dict.fromkeys(rates + deltas, 0.0)
    snapshot |= {"cycle_time_ms": 1000.0, "dominant_phase": "decay"}
    return snapshot | fields


@pytest.mark.parametrize(
    "earlier, corrections_since, label, severity, suppression, score",
    [
        # A suppression rate weighs ten times a volatile record: the pressure falls from 6 to 0. The finding is made
        # because the average suppression is high, not because of the direction.
        (quiet_snapshot(policy_suppression_rate=0.6), 0, "improving", "medium", 0.3, 0.3),
        # Three new corrections raise the pressure by 3.
        (quiet_snapshot(), 3, "worsening", "high", 0.0, 0.5),
    ],
)
def test_a_tense_trend_becomes_a_reflection_finding(
    directory, reopen, earlier, corrections_since, label, severity, suppression, score
):
    lay_out(directory, corrections=[correction("belief", f"b{n}") for n in range(corrections_since)])
    (directory / "maintenance_trends.json").write_text(json.dumps([earlier]))
    report = reopen().run_maintenance()

    (finding,) = report.reflection.findings
    phase = report.hotspots.dominant_phase
    assert (finding.kind, finding.namespace, finding.severity) == ("trend_tension", "default", severity)
    assert finding.title == f"Maintenance trend is {label} with dominant phase {phase}"
    assert finding.score == pytest.approx(score)
    trend = report.trend_summary
    cycle_time = f"{trend.avg_cycle_time_ms:.0f}"
    assert finding.detail == f"Avg belief churn 0.00, policy suppression {suppression:.2f}, cycle time {cycle_time}ms."
    assert report.reflection.digest == "1 reflection finding(s): " + finding.title


def test_the_background_starts_no_thread_and_the_cycle_injects_no_experience(brain):
    threads = len(os.listdir("/proc/self/task"))
    brain.start_background(1)
    assert len(os.listdir("/proc/self/task")) == threads and not brain.is_background_running()
    report = brain.run_maintenance()
    assert report.experience_injected == 0 and report.total_records == 0


def test_tasks_give_reminders_and_an_overdue_one_a_blocker_finding(brain):
    today = datetime.datetime.now(datetime.timezone.utc).date()

    def task(content, days_ahead, status="active", time="", **metadata):
        due = (today + datetime.timedelta(days=days_ahead)).isoformat() + time
        metadata = {"status": status, "due_date": due} | metadata
        brain.store(content, tags=["scheduled-task"], metadata=metadata, deduplicate=False)

    task("call the bank", 0, description="Call the bank")
    task("water the plants", 1)
    task("file the taxes", -3, time="T10:00:00Z")
    task("renew the lease", -1)
    task("two days ahead", 2)
    task("not active", 0, status="Active")

    report = brain.run_maintenance()

    overdue = f"Overdue: file the taxes (was due {today - datetime.timedelta(days=3)})"
    lease = f"Overdue: renew the lease (was due {today - datetime.timedelta(days=1)})"
    # Overdue before due today, by a quarter of salience; due tomorrow after both.
    assert sorted(report.task_reminders[:2]) == sorted([overdue, lease])
    assert report.task_reminders[2:] == ["Due today: Call the bank", "Due tomorrow: water the plants"]
    # Only a due time, not a date alone, makes a blocker.
    (finding,) = report.reflection.findings
    assert (finding.kind, finding.title, finding.severity) == (
        "repeated_blocker",
        "Overdue task remains active: file the taxes",
        "high",
    )
    assert finding.detail == "Task is overdue by 3 day(s), salience 0.00, strength 0.80."
    assert finding.score == pytest.approx(3.2)


def test_the_histories_outlive_the_engine_and_share_the_cycles_timestamp(reopen):
    brain = reopen()
    brain.store("a note")
    for _ in range(2):
        brain.run_maintenance()
    brain = reopen()
    assert len(brain.get_maintenance_trend_history()) == len(brain.get_reflection_summaries(10)) == 2

    report = brain.run_maintenance()
    (latest,) = brain.get_reflection_summaries(1)
    assert report.trend_summary.snapshot_count == 3
    assert report.timestamp == brain.get_maintenance_trend_history()[-1].timestamp == latest.timestamp


def test_the_cycles_changes_of_level_and_strength_live_in_memory_only(reopen):
    brain = reopen()
    plant(brain, record("unearned", level="Identity", connections={"gone": 0.5}))
    brain.run_maintenance()
    changed = exported(brain)["unearned"]
    assert (changed["level"], changed["strength"]) == ("Domain", pytest.approx(0.8))
    assert changed["connections"] == {"gone": pytest.approx(0.495)}

    reopened = exported(reopen())["unearned"]
    assert (reopened["level"], reopened["strength"], reopened["connections"]) == ("Identity", 1.0, {"gone": 0.5})
