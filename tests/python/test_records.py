"""Changing, moving, versioning and counting records."""

import math

import pytest
from support import exported, plant, record

from vesk import Level


def test_records_are_counted_by_level_tier_and_namespace(brain):
    assert (brain.count(), brain.list_namespaces(), brain.namespace_stats()) == (0, ["default"], {})
    plant(
        brain,
        record("w", namespace="b", tags=["t", "u"]),
        record("d", level="Domain", namespace="a-x", tags=["t"], connections={"i": 1, "w": 1}),
        record("i", level="Identity", namespace="a-x", connections={"d": 1}),
    )

    assert (brain.count(), brain.count(Level.Domain), brain.count(Level.Decisions)) == (3, 1, 0)
    assert brain.stats() == {
        "total_records": 3,
        "working": 1,
        "decisions": 0,
        "domain": 1,
        "identity": 1,
        "total_connections": 3,
        "total_tags": 2,
    }
    assert (brain.tier_stats()["cognitive_total"], brain.tier_stats()["core_total"]) == (1, 2)
    assert (brain.list_namespaces(), brain.namespace_stats()) == (["a-x", "b", "default"], {"a-x": 2, "b": 1})


def test_a_record_shows_its_namespace_and_the_start_of_its_text(brain):
    plant(brain, record("a", "é" * 50, namespace="Default"), record("b", "short"))
    assert repr(brain.get("a")) == f"Record(id='a', level=WORKING, strength=1.00, ns='Default', content='{'é' * 40}...')"
    assert repr(brain.get("b")) == "Record(id='b', level=WORKING, strength=1.00, content='short...')"


def test_update_replaces_only_what_is_given(brain, reopen):
    plant(brain, record("a", tags=["old"], metadata={"k": "v"}, activation_count=3))
    assert brain.update("missing", content="x") is None
    brain.update("a", content="", tags=["new"], strength=math.inf, metadata={})

    assert brain.get(brain.store("x", tags=["old"])).connections == {}
    assert "a" in brain.get(brain.store("y", tags=["new"])).connections
    updated = reopen().get("a")
    assert (updated.content, updated.strength, updated.metadata, updated.activation_count) == ("", 1.0, {}, 3)


def test_an_updated_text_merges_by_its_new_content(brain):
    old, new = "The launch is planned for early spring", "Quarterly budgets were frozen without notice"
    updated = brain.store(old)
    brain.update(updated, content=new)
    assert brain.store(new) == updated != brain.store(old)


@pytest.mark.parametrize(
    "call",
    [
        lambda brain: brain.update("a", content="changed", strength=math.nan),
        lambda brain: brain.connect("a", "b", math.nan),
        lambda brain: brain.mark_record_salience("a", math.nan),
        lambda brain: brain.set_credibility_override("example.org", math.nan),
    ],
)
def test_nan_is_refused_before_any_change(brain, call):
    plant(brain, record("a"), record("b"))
    before = exported(brain)
    with pytest.raises(RuntimeError, match="must not be NaN"):
        call(brain)
    assert exported(brain) == before


def test_connect_is_durable_and_stays_inside_a_namespace(brain, reopen):
    plant(brain, record("a"), record("b"), record("c", namespace="other"))
    brain.connect("a", "b", relationship="knows")
    brain.connect("a", "b", weight=2.0)
    with pytest.raises(RuntimeError, match=r"across namespaces \('default' vs 'other'\)"):
        brain.connect("a", "c")
    with pytest.raises(RuntimeError, match="Record z not found"):
        brain.connect("a", "z")

    b = reopen().get("b")
    assert (b.connections, b.connection_types) == ({"a": 1.0}, {"a": "knows"})


def test_a_move_cuts_crossing_links_for_good(brain, reopen):
    plant(
        brain,
        record("moved", connections={"both": 1, "there": 1, "gone": 1}, connection_types={"both": "t"}),
        record("both", connections={"moved": 1}, connection_types={"moved": "t"}),
        record("one-way", connections={"moved": 1}),
        record("there", connections={"moved": 1}, namespace="other"),
    )
    assert brain.move_record("moved", "not valid") is None
    brain.move_record("moved", "default")
    assert brain.get("one-way").connections == {"moved": 1}
    brain.move_record("moved", "other")

    brain = reopen()
    links = {id: (set(each["connections"]), each["connection_types"]) for id, each in exported(brain).items()}
    assert links == {
        "moved": ({"there", "gone"}, {}),
        "both": (set(), {}),
        "one-way": (set(), {}),
        "there": ({"moved"}, {}),
    }
    assert brain.namespace_stats() == {"default": 2, "other": 2}


def test_delete_removes_exactly_the_named_record_and_the_links_it_has_for_good(brain, reopen):
    short, long = "abcdefghijkl", "abcdefghijkl-and-more"
    plant(
        brain,
        record(short, connections={long: 1}, connection_types={long: "t"}),
        record(long, connections={short: 1}, tags=["t"]),
        record("one-way", connections={long: 1}),
    )
    assert (brain.delete(long), brain.delete(long)) == (True, False)
    assert (brain.get(short).connections, brain.stats()["total_tags"]) == ({}, 1)

    brain = reopen()
    links = {id: (each["connections"], each["connection_types"]) for id, each in exported(brain).items()}
    assert links == {short: ({}, {}), "one-way": ({long: 1.0}, {})}
    assert brain.stats()["total_tags"] == 0


def test_versions_form_a_chain(brain, reopen):
    first = brain.store("The office is in Lyon, near the station", tags=["office"], namespace="work")
    with pytest.raises(RuntimeError, match="Content cannot be empty"):
        brain.supersede(first, "")
    assert (brain.get(first).strength, brain.superseded_by(first)) == (1.0, None)

    second = brain.supersede(first, "The office is in Lyon, near the station")
    third = brain.supersede(second, "The office is in Nice", level=Level.Domain)

    brain = reopen()
    assert brain.superseded_by(first) == second
    for member in (first, second, third):
        assert [version.id for version in brain.version_chain(member)] == [first, second, third]
    assert [version.strength for version in brain.version_chain(first)] == [0.5, 0.5, 1.0]
    assert (brain.get(third).tags, brain.get(third).namespace) == (["office"], "work")
    assert second in brain.get(first).connections


def test_a_circle_of_versions_ends(brain):
    plant(
        brain,
        record("a", caused_by_id="b", metadata={"superseded_by": "b"}),
        record("b", caused_by_id="a", metadata={"superseded_by": "a"}),
    )
    assert [version.id for version in brain.version_chain("a")] == ["b", "a"]


def test_salience_is_banded_and_ranked(brain):
    plant(brain, record("low"), record("edge"), record("plain"), record("grand", level="Identity"))
    for id, salience in [("low", 0.29), ("edge", 0.3), ("plain", 0.7), ("grand", 0.7)]:
        brain.mark_record_salience(id, salience, reason="  why \u00a0")

    bands = brain.get_salience_summary().bands
    assert (bands.low, bands.medium, bands.high) == (1, 1, 2)
    assert [each.id for each in brain.get_high_salience_records()] == ["grand", "plain"]
    assert (brain.history("low")["salience_reason"], brain.history("low")["salience"]) == ("why", "0.2900")
    brain.mark_record_salience("low", 0, reason=" ")
    assert len(brain.history("low")) == 14


def test_promotion(brain, reopen):
    plant(
        brain,
        record("ready", activation_count=5, strength=0.7),
        record("busy", activation_count=9, level="Decisions"),
        record("rare", activation_count=4),
        record("core", activation_count=9, level="Domain"),
    )
    assert [each.id for each in brain.promotion_candidates()] == ["busy", "ready"]
    assert [brain.promote_record("busy") for _ in range(3)] == [Level.Domain, Level.Identity, None]
    assert reopen().tier_stats() == {
        "cognitive_total": 2,
        "cognitive_working": 2,
        "cognitive_decisions": 0,
        "core_total": 2,
        "core_domain": 1,
        "core_identity": 1,
        "total": 4,
    }


def test_decay_deletes_faded_records_but_saves_no_strength(brain, reopen):
    plant(
        brain,
        record("fresh", connections={"weak": 0.049, "kept": 0.05}),
        record("used", activation_count=10, salience=1),
        record("faded", strength=0.04, level="Domain"),
        record("identity", strength=0.01, level="Identity"),
        record("scar", strength=0.01, tags=["consequence-refute"]),
    )
    assert brain.decay() == (5, 1)
    assert (brain.get("fresh").strength, brain.get("used").strength) == pytest.approx((0.8, 0.999))
    assert brain.get("fresh").connections == {"kept": pytest.approx(0.0495)}

    brain = reopen()
    assert (set(exported(brain)), brain.get("fresh").strength) == ({"fresh", "used", "identity", "scar"}, 1.0)


def test_many_deletions_compact_the_log(brain, reopen, directory):
    plant(brain, record("kept"), *(record(f"r{n}", strength=0.01) for n in range(101)))
    brain.decay()
    later = brain.store("later")

    assert b"content of r7" not in (directory / "brain.cog").read_bytes()
    assert {id: each["strength"] for id, each in exported(reopen()).items()} == {"kept": 0.8, later: 1.0}


def test_an_old_record_gets_the_confidence_of_its_source_at_open(brain, reopen):
    plant(brain, record("old", source_type="inferred"), record("set", source_type="inferred", confidence=0.8))
    assert {id: each["confidence"] for id, each in exported(reopen()).items()} == {"old": 0.6, "set": 0.8}
