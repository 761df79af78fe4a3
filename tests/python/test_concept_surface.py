"""The concept file, and what callers see of the concepts in it."""

import pytest

from concept_files import concept, write_concepts
from support import beyond_range


@pytest.fixture
def open_with(directory, reopen):
    def open_with_concepts(concepts):
        write_concepts(directory, concepts)
        return reopen()

    return open_with_concepts


def surfaced_ids(brain, *arguments):
    return [each.id for each in brain.get_surfaced_concepts(*arguments)]


@pytest.mark.parametrize(
    "content, status, detail, recovered",
    [
        (None, "missing_fallback", "concept store missing; started with empty concept engine", False),
        ("", "empty_fallback", "concept store file was empty; started with empty concept engine", False),
        ("{}", "load_error_fallback", "missing field `concepts` at line 1 column 2", True),
        ('{"concepts":{},"key_index":{}}', "loaded", "loaded 0 concepts", False),
        (beyond_range({"concepts": {"c": concept("c")}, "key_index": {"c": "c"}}, "support_mass", "1e39"), "loaded",
         "loaded 1 concepts", False),
    ],
    ids=range(5),
)
def test_the_open_reports_what_it_found(directory, reopen, content, status, detail, recovered):
    directory.mkdir()
    if content is not None:
        (directory / "concepts.cog").write_text(content)
    [event] = [each for each in reopen().get_startup_validation_report().events if each.surface == "concept"]
    assert (event.status, event.detail, event.recovered) == (status, detail, recovered)


def test_one_bad_concept_drops_the_whole_file(open_with):
    brain = open_with([concept("good"), concept("bad", state="stable")])
    assert surfaced_ids(brain) == []


def test_only_established_concepts_with_evidence_and_a_name_are_shown(open_with):
    concepts = [
        concept("stable", abstraction_score=0.1),
        concept("strong", state="Candidate", abstraction_score=0.7),
        concept("named by tags", core_terms=[], tags=["ops"]),
        concept("weak", state="Candidate", abstraction_score=0.69),
        concept("rejected", state="Rejected"),
        concept("nameless", core_terms=[]),
        concept("no records", record_ids=[]),
        concept("no beliefs", belief_ids=[]),
    ]
    shown = open_with(concepts).get_surfaced_concepts()
    assert [(each.id, each.state) for each in shown] == [
        ("named by tags", "stable"),
        ("strong", "candidate"),
        ("stable", "stable"),
    ]
    assert (shown[0].tags, shown[0].cluster_size, shown[0].record_ids) == (["ops"], 2, ["r1"])


def test_order_is_by_score_confidence_size_state_and_key(open_with):
    best_first = [
        concept("z", abstraction_score=0.9, confidence=0.1),
        concept("y", confidence=0.95),
        concept("x", belief_ids=["b1", "b2", "b3"], state="Candidate"),
        concept("w", key="m"),
        concept("v", key="mm"),
        concept("u", key="a", state="Candidate"),
    ]
    concepts = [each | {"namespace": each["id"]} for each in best_first]
    repeated_key = concept("t", key="m", abstraction_score=0.75)
    assert surfaced_ids(open_with([*concepts, repeated_key])) == list("zyxwvu")


def test_the_surface_holds_ten_concepts_and_five_of_a_namespace(open_with):
    concepts = [concept(f"{name}{number}", namespace=name) for name in "abc" for number in range(7)]
    brain = open_with(concepts)
    top_ten = [f"{name}{number}" for name in "ab" for number in range(5)]
    assert surfaced_ids(brain) == surfaced_ids(brain, 50) == top_ten
    assert surfaced_ids(brain, 3) == top_ten[:3]
    assert surfaced_ids(brain, 0) == []

    of_namespace = brain.get_surfaced_concepts_for_namespace
    assert [each.id for each in of_namespace("c")] == [f"c{number}" for number in range(5)]
    assert len(of_namespace("c", 2)) == 2
    assert of_namespace("C") == []


@pytest.mark.parametrize("mode, count", [("inspect", 1), ("limited", 1), ("off", 0), ("Inspect", 0)])
def test_any_other_mode_name_turns_the_surface_off(open_with, reopen, mode, count):
    brain = open_with([concept("c")])
    brain.set_concept_surface_mode(mode)
    assert len(brain.get_surfaced_concepts()) == len(brain.get_surfaced_concepts_for_namespace("default")) == count
    assert surfaced_ids(reopen()) == ["c"]


def test_a_cycle_reports_the_surface_use_since_the_last_one(directory, reopen):
    first = reopen().store("deploy the web tier", tags=["deploy"])
    write_concepts(directory, [concept("a", record_ids=[first]), concept("b", namespace="ops", record_ids=[first])])
    brain = reopen()
    brain.set_concept_surface_mode("inspect")

    used = (brain.get_surfaced_concepts(0), brain.get_surfaced_concepts(), brain.get_surfaced_concepts_for_namespace("ops"))
    assert [len(each) for each in used] == [0, 2, 1]
    (hit,) = brain.recall_structured("deploy the web tier", top_k=1)
    assert [each["id"] for each in hit["concepts"]] == ["a", "b"]

    telemetry = brain.run_maintenance().concept_surface
    counts = (telemetry.global_calls_since_last_cycle, telemetry.namespace_calls_since_last_cycle)
    assert (telemetry.mode,) + counts + (telemetry.record_calls_since_last_cycle,) == ("Inspect", 2, 1, 1)
    assert telemetry.concepts_returned_since_last_cycle == 0 + 2 + 1 + 2
    assert telemetry.record_annotations_returned_since_last_cycle == 2
    shown = brain.get_surfaced_concepts()  # Counted by the next cycle, which the calls below add nothing to.
    assert telemetry.surfaced_concepts_available == len(shown)
    assert telemetry.surfaced_namespaces == len({each.namespace for each in shown})

    brain.set_concept_surface_mode("off")
    assert brain.get_surfaced_concepts_for_namespace("ops") == []
    brain.recall_structured("deploy the web tier", top_k=1)
    quiet = brain.run_maintenance().concept_surface
    assert (quiet.mode, quiet.surfaced_concepts_available, quiet.global_calls_since_last_cycle) == ("Off", 0, 1)
    assert quiet.namespace_calls_since_last_cycle == quiet.record_calls_since_last_cycle == 0
    assert quiet.concepts_returned_since_last_cycle == len(shown)
