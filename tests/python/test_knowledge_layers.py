"""Stored records grow into beliefs, concepts, causal patterns and policy hints, which outlive the engine and sway
recall."""

import json
import time

import pytest
from vesk import MaintenanceConfig

# Each cold-cache record declares that it led to the warm-cache record beside it.
CAUSES = [f"the build cache is cold after the {when} reboot" for when in ("nightly", "weekly", "kernel", "power")]
EFFECTS = [f"warming the build cache made the {what} a success" for what in ("deploy", "release", "rollout", "upgrade")]

BELIEF_SINGLETON, CONCEPT_STABLE, CAUSAL_EFFECT, CAUSAL_CAUSE, POLICY_PREFER = 1.02, 1.04, 1.03, 1.01, 1.02


def scores(brain, min_strength):
    hits = brain.recall_structured("build cache", top_k=8, min_strength=min_strength)
    return {hit["id"]: hit["score"] for hit in hits}


def sway(brain):
    """How much the layers change each hit's score. A mode change keeps the cached recalls, so the two recalls ask
    for different minimum strengths, which every record here passes."""
    brain.disable_full_cognitive_stack()
    plain = scores(brain, min_strength=0.0)
    brain.enable_full_cognitive_stack()
    swayed = scores(brain, min_strength=0.01)
    return {id: swayed[id] / plain[id] for id in plain}


def layers(brain):
    brain.set_concept_surface_mode("inspect")
    concepts = [(each.state, sorted(each.record_ids)) for each in brain.get_surfaced_concepts(10)]
    hints = [(each.action_kind, each.state, each.recommendation) for each in brain.get_surfaced_policy_hints(10)]
    beliefs = sorted((each["key"], each["state"]) for each in brain.get_low_stability_beliefs(1000.0, 10))
    return beliefs, concepts, hints


def keep_steady(brain):
    """The texts are much alike, and each open draws the hashes that find near duplicates afresh, so now and then two
    would be merged: neither the store nor the cycle may merge them here. Records that keep their full strength score
    alike however often they are recalled, which shows the layers' share of a score alone."""
    config = MaintenanceConfig()
    config.consolidation_enabled = config.decay_enabled = False
    brain.configure_maintenance(config)


def store_records(brain):
    """Returns the ids of the causes and of the effects."""
    keep_steady(brain)
    causes, effects = [], []
    for cause, effect in zip(CAUSES, EFFECTS):
        causes.append(brain.store(cause, tags=["cache-cold", "build-cache"], deduplicate=False))
        effects.append(
            brain.store(effect, tags=["cache-warm", "build-cache"], caused_by_id=causes[-1], deduplicate=False)
        )
    brain.enable_full_cognitive_stack()  # Among other things, it trusts the declared links.
    return causes, effects


def test_records_become_layers_that_survive_a_reopen_and_rerank_recall(reopen):
    brain = reopen()
    causes, effects = store_records(brain)

    first = brain.run_maintenance()
    assert (first.belief.total_beliefs, first.belief.beliefs_created, first.concept.candidates_found) == (2, 2, 0)
    assert (first.causal.explicit_edges_found, first.causal.stable_count, first.policy.stable_hints) == (4, 1, 1)
    assert first.stability.belief_new == 2 and first.feedback.beliefs_touched == 2
    assert (first.hotspots.belief_total_beliefs, first.hotspots.causal_explicit_edges_found) == (2, 4)
    timings = first.timings
    assert min(timings.belief_ms, timings.concept_ms, timings.causal_ms, timings.policy_ms) > 0
    # The concept matures as its beliefs hold from cycle to cycle.
    concept_states = []
    while len(concept_states) < 12 and "Stable" not in concept_states:
        report = brain.run_maintenance()
        assert report.stability.belief_retained == 2 and report.belief.beliefs_created == 0
        concept_states.append("Stable" if report.concept.stable_count else report.concept.candidates_found)
    assert concept_states == [1] * 7 + ["Stable"]

    beliefs, concepts, hints = layers(brain)
    assert beliefs == [("default:build-cache,cache-cold:fact", "singleton"), ("default:build-cache,cache-warm:fact", "singleton")]
    assert concepts == [("stable", sorted(causes + effects))]
    assert [(kind, state) for kind, state, _ in hints] == [("prefer", "stable")]
    assert "positive outcomes" in hints[0][2]

    cause_sway = BELIEF_SINGLETON * CONCEPT_STABLE * CAUSAL_CAUSE * POLICY_PREFER
    effect_sway = BELIEF_SINGLETON * CONCEPT_STABLE * CAUSAL_EFFECT * POLICY_PREFER
    expected = {id: cause_sway for id in causes} | {id: effect_sway for id in effects}
    assert sway(brain) == pytest.approx(expected, rel=1e-5)

    # Recall results name the concept of their records while the surface shows it.
    (concept,) = brain.get_surfaced_concepts(1)

    def recall_now(query, **options):
        return brain.recall_at(query, time.time(), **options)

    recalls = [brain.recall_structured, brain.recall_full, recall_now]
    for recall in recalls:
        named = [[each["id"] for each in hit["concepts"]] for hit in recall("build cache", top_k=8)]
        assert named == [[concept.id]] * 8
    brain.set_concept_surface_mode("off")
    assert not any("concepts" in hit for recall in recalls for hit in recall("build cache", top_k=8))

    reopened = reopen()
    assert layers(reopened) == (beliefs, concepts, hints)
    assert sway(reopened) == pytest.approx(expected, rel=1e-5)


def test_a_deprecation_and_a_retraction_last_until_the_next_cycle(directory, brain):
    store_records(brain)
    brain.run_maintenance()
    settled = layers(brain)
    belief = brain.get_low_stability_beliefs(1000.0, 1)[0]
    (hint,) = json.loads((directory / "policies.cog").read_text())["hints"]

    assert brain.deprecate_belief(belief["id"]) and brain.retract_policy_hint(hint)
    beliefs, _, hints = layers(brain)
    assert (belief["key"], "unresolved") in beliefs and hints == []

    brain.run_maintenance()
    assert layers(brain) == settled


def test_a_belief_follows_the_new_text_of_an_updated_record(directory, reopen):
    brain = reopen()
    keep_steady(brain)
    ids = [brain.store(effect, tags=["cache-warm"], deduplicate=False) for effect in EFFECTS]
    # Bits made by the store are taken up, and those of an open are made anew.
    assert brain.run_maintenance().hotspots.sdr_vectors_reused == 4
    brain = reopen()
    keep_steady(brain)
    assert brain.run_maintenance().hotspots.sdr_vectors_computed == 4

    def believed():
        (hypothesis,) = json.loads((directory / "beliefs.cog").read_text())["hypotheses"].values()
        return sorted(hypothesis["prototype_record_ids"])

    assert believed() == sorted(ids)

    brain.update(ids[0], content="the quarterly report is due on monday morning")
    report = brain.run_maintenance()
    assert (report.hotspots.sdr_vectors_computed, report.hotspots.sdr_vectors_reused) == (1, 3)
    assert believed() == sorted(ids[1:])
