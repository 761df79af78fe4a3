"""Why records are recalled: explanations, answer support, provenance chains and the explainability bundle."""

import json
import struct
import subprocess
import sys

import pytest
from concept_files import concept, write_concepts
from review_files import belief, correction, hint, lay_out, pattern
from support import plant, record, silent

from vesk import Vesk

ITEM_KEYS = (
    "rank record_id score namespace salience salience_reason salience_explanation content_preview because_record_id "
    "because_preview has_unresolved_evidence honesty_note contradiction_dependency reflection_references "
    "answer_support belief concepts causal_patterns policy_hints trace"
).split()
TRACE_KEYS = (
    "sdr ngram tags embedding rrf_score graph_score causal_score pre_trust_score trust_multiplier pre_rerank_score "
    "rerank_delta final_score"
).split()

UNSTABLE = "This memory is linked to unstable or conflicting evidence."
DEPENDS = "This recommendation depends on unresolved evidence."
ACKNOWLEDGE = "This answer should acknowledge conflicting or unresolved evidence."
NOTE_UNCERTAINTY = "State the useful evidence, then explicitly note uncertainty or conflict."
CONFIDENT = "State the answer confidently and note that this memory is high-significance."
PLAIN = "State the answer directly without anthropomorphic language."
NON_ZERO = "This memory carries non-zero significance weighting."


def f32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def finding(title, namespace="default", related=()):
    return {
        "kind": "blocker",
        "namespace": namespace,
        "title": title,
        "detail": f"detail of {title}",
        "related_ids": list(related),
        "score": 0.5,
        "severity": "high",
    }


def summary(*findings):
    report = dict.fromkeys(["jobs_run", "blocker_findings", "contradiction_findings", "trend_findings"], 0)
    return {
        "timestamp": "2026-01-01T00:00:00+00:00",
        "digest": "",
        "dominant_phase": "belief",
        "report": report | {"total_findings": len(findings), "capped": False},
        "findings": list(findings),
    }


@pytest.fixture
def layered(directory, reopen):
    """Opens a memory whose knowledge layers, reflections and audit log are written beforehand."""

    def open_with(beliefs=(), concepts=(), patterns=(), hints=(), summaries=(), corrections=()):
        lay_out(directory, beliefs, patterns, hints, corrections)
        write_concepts(directory, concepts)
        (directory / "reflection_summaries.json").write_text(json.dumps(list(summaries)))
        return reopen()

    return open_with


def test_an_explanation_is_the_recall_with_its_trace(brain, directory):
    plant(
        brain,
        record("both", "alpha beta", tags=["alpha"], connections={"linked": 0.9}),
        silent("tagged", tags=["alpha", "other"]),
        silent("linked"),
    )
    audit_before = (directory / "brain.audit").read_text()

    explained = brain.explain_recall("alpha")

    # An inspection teaches the memory nothing and writes nothing.
    assert brain.get("both").activation_count == 0
    assert (directory / "brain.audit").read_text() == audit_before
    assert list(explained)[:8] == [
        "query",
        "top_k",
        "result_count",
        "latency_ms",
        "belief_rerank_mode",
        "concept_surface_mode",
        "causal_rerank_mode",
        "policy_rerank_mode",
    ]
    assert (explained["query"], explained["top_k"], explained["result_count"]) == ("alpha", 20, 3)
    assert [explained[key] for key in list(explained)[4:8]] == ["limited", "inspect", "limited", "limited"]
    assert explained["latency_ms"] >= 0
    items = explained["items"]
    recalled = brain.recall_structured("alpha")
    assert [(i["rank"], i["record_id"]) for i in items] == list(enumerate((h["id"] for h in recalled), 1))
    assert [i["score"] for i in items] == pytest.approx([h["score"] for h in recalled], rel=1e-6)

    first, second, linked = ({i["record_id"]: i for i in items}[id] for id in ("both", "tagged", "linked"))
    assert list(first) == ITEM_KEYS and list(first["trace"]) == TRACE_KEYS
    assert list(first["trace"]["tags"]) == ["raw_score", "rank", "rrf_share"]
    # Two channels: the n-gram channel finds "both" alone, the tag channel ranks it first.
    assert (first["trace"]["ngram"]["rank"], first["trace"]["tags"]["rank"], first["trace"]["sdr"]) == (0, 0, None)
    assert first["trace"]["rrf_score"] == 1.0
    assert (second["trace"]["tags"]["rank"], second["trace"]["ngram"]) == (1, None)
    assert second["trace"]["rrf_score"] == f32(61 / 62 / 2)
    # Reached along a link only: no channel, and the spread score is where trust weighting starts.
    assert [linked["trace"][c] for c in ("sdr", "ngram", "tags", "embedding")] == [None] * 4
    assert linked["trace"]["rrf_score"] == 0.0 and linked["trace"]["graph_score"] > 0
    assert linked["trace"]["pre_trust_score"] == linked["trace"]["graph_score"]
    for item in items:
        trace = item["trace"]
        assert trace["pre_rerank_score"] == f32(trace["pre_trust_score"] * trace["trust_multiplier"])
        assert trace["final_score"] == item["score"] == trace["pre_rerank_score"]
        assert trace["rerank_delta"] == 0.0


@pytest.mark.parametrize(
    "arguments, expected",
    [
        ({"top_k": 0}, []),
        ({"top_k": 1}, ["both"]),
        ({"expand_connections": False}, ["both", "tagged"]),
        ({"min_strength": 0.6}, ["both", "linked"]),
        ({"namespace": []}, []),
        ({"namespace": "other"}, ["elsewhere"]),
        ({"namespace": ["other", "default"]}, ["both", "elsewhere", "tagged", "linked"]),
    ],
)
def test_the_arguments_reach_the_recall(brain, arguments, expected):
    plant(
        brain,
        record("both", "alpha beta", tags=["alpha"], connections={"linked": 0.9}),
        silent("tagged", tags=["alpha", "other"], strength=0.5),
        silent("linked"),
        silent("elsewhere", tags=["alpha"], namespace="other"),
    )

    items = brain.explain_recall("alpha", **arguments)["items"]

    assert sorted(i["record_id"] for i in items) == sorted(expected)
    if arguments.get("expand_connections") is False:
        assert all(i["trace"]["graph_score"] == i["trace"]["causal_score"] == 0.0 for i in items)


def test_nothing_found_still_reports_the_call(brain):
    brain.disable_full_cognitive_stack()

    explained = brain.explain_recall("", top_k=7)

    assert (explained["top_k"], explained["result_count"], explained["items"]) == (7, 0, [])
    assert isinstance(explained["latency_ms"], float)
    assert [explained[key] for key in list(explained)[4:8]] == ["off"] * 4
    brain.set_belief_rerank_mode("shadow")
    brain.set_concept_surface_mode("limited")
    assert [brain.explain_recall("")[key] for key in list(explained)[4:6]] == ["shadow", "limited"]


def test_a_cause_is_quoted_only_from_the_namespaces_of_the_recall(brain):
    plant(
        brain,
        record("secret", "the private cause", namespace="private"),
        record("effect", "alpha effect", caused_by_id="secret"),
        record("gone", "alpha orphan", caused_by_id="deleted"),
    )

    def cause_of(items, id):
        (item,) = [i for i in items if i["record_id"] == id]
        return item["because_record_id"], item["because_preview"]

    assert cause_of(brain.explain_recall("alpha")["items"], "effect") == ("secret", None)
    assert cause_of(brain.explain_recall("alpha")["items"], "gone") == ("deleted", None)
    both = brain.explain_recall("alpha", namespace=["default", "private"])["items"]
    assert cause_of(both, "effect") == ("secret", "the private cause")
    # Asked for by id, a record's cause is quoted from wherever it lives.
    assert brain.explain_record("effect")["because_preview"] == "the private cause"


def test_previews_count_characters(brain):
    plant(brain, record("cause", "é" * 200), record("effect", "ж" * 200, caused_by_id="cause"))

    item = brain.explain_record("effect")
    chain = brain.provenance_chain("effect")

    assert (item["content_preview"], item["because_preview"]) == ("ж" * 160, "é" * 120)
    assert chain["steps"][1] == 'caused_by cause from "' + "é" * 80 + '"'
    assert chain["because_preview"] == "é" * 120


@pytest.mark.parametrize(
    "fields, unresolved, honesty, contradiction, framing",
    [
        ({"state": "Empty", "volatility": 0.0, "support_mass": 1.0, "conflict_mass": 0.0}, True, UNSTABLE, True, NOTE_UNCERTAINTY),
        ({"support_mass": 3.0, "conflict_mass": 1.0}, False, None, True, PLAIN),
        ({"volatility": 0.2}, True, UNSTABLE, True, NOTE_UNCERTAINTY),
        ({"volatility": 0.19}, False, None, False, PLAIN),
        ({"support_mass": 0.5, "conflict_mass": 0.6}, True, UNSTABLE, True, NOTE_UNCERTAINTY),
        ({"state": "Unresolved"}, True, UNSTABLE, True, NOTE_UNCERTAINTY),
    ],
)
def test_the_belief_decides_how_far_an_answer_may_lean(layered, fields, unresolved, honesty, contradiction, framing):
    brain = layered(beliefs=[belief("b1", ["r1"], **fields)])
    plant(brain, record("r1", "claim"))

    item = brain.explain_record("r1")

    assert (item["has_unresolved_evidence"], item["belief"]["has_unresolved_evidence"]) == (unresolved, unresolved)
    assert (item["honesty_note"], item["answer_support"]["uncertainty_phrase"]) == (honesty, honesty)
    assert item["contradiction_dependency"] == contradiction
    assert item["answer_support"]["contradiction_phrase"] == (ACKNOWLEDGE if contradiction else None)
    assert item["answer_support"]["recommended_framing"] == framing
    assert list(item["belief"]) == (
        "id state confidence support_mass conflict_mass stability volatility has_unresolved_evidence".split()
    )
    assert item["belief"]["state"] == fields.get("state", "Resolved").lower()


def test_a_record_without_a_belief_is_plain(brain):
    plant(brain, record("r1", "claim"))

    item = brain.explain_record("r1")

    assert (item["rank"], item["score"], item["belief"], item["has_unresolved_evidence"]) == (1, 1.0, None, False)
    assert item["answer_support"] == {
        "significance_phrase": None,
        "uncertainty_phrase": None,
        "contradiction_phrase": None,
        "reflection_phrase": None,
        "recommended_framing": PLAIN,
    }
    # Without a trace, the whole score counts as the reranking's.
    assert (item["trace"]["rerank_delta"], item["trace"]["final_score"], item["trace"]["rrf_score"]) == (1.0, 1.0, 0.0)


@pytest.mark.parametrize(
    "salience, metadata, explanation, framing",
    [
        (0.9, {"salience_reason": "the outage"}, "High-significance memory due to the outage.", CONFIDENT),
        (0.7, {}, "High-significance memory due to elevated salience.", CONFIDENT),
        (0.69, {}, NON_ZERO, PLAIN),
        (0.5, {"salience_reason": "the outage"}, NON_ZERO, PLAIN),
        (0.0, {"salience_reason": "the outage"}, None, PLAIN),
    ],
)
def test_salience_sets_the_significance(brain, salience, metadata, explanation, framing):
    plant(brain, record("r1", "claim", salience=salience, metadata=metadata))

    item = brain.explain_record("r1")

    assert (item["salience_explanation"], item["answer_support"]["significance_phrase"]) == (explanation, explanation)
    assert item["salience_reason"] == metadata.get("salience_reason")
    assert item["answer_support"]["recommended_framing"] == framing


def test_the_layers_that_rest_on_a_record_or_its_belief_are_named(layered):
    brain = layered(
        beliefs=[belief("b1", ["r1"], state="Unresolved")],
        concepts=[
            concept("c-by-record", record_ids=["r1"], belief_ids=[]),
            concept("c-by-belief", record_ids=[], belief_ids=["b1"], state="Candidate"),
            concept("c-other", record_ids=["r2"], belief_ids=["b2"]),
        ],
        patterns=[
            pattern("ca-1", cause_record_ids=["r1"]),
            pattern("ca-2", causes=["b1"]),
            pattern("ca-3", cause_record_ids=["r2"]),
        ],
        hints=[
            hint("h-1", supporting_record_ids=["r1"], action_kind="VerifyFirst"),
            hint("h-2", beliefs=["b1"]),
            hint("h-3", supporting_record_ids=["r2"]),
        ],
    )
    plant(brain, record("r1", "claim"), record("r2", "other"))

    item = brain.explain_record("r1")

    assert sorted((c["id"], c["state"]) for c in item["concepts"]) == [("c-by-belief", "candidate"), ("c-by-record", "stable")]
    assert list(item["concepts"][0]) == ["id", "key", "state", "confidence"]
    assert sorted(p["id"] for p in item["causal_patterns"]) == ["ca-1", "ca-2"]
    assert sorted((h["id"], h["action_kind"]) for h in item["policy_hints"]) == [("h-1", "verifyfirst"), ("h-2", "warn")]
    assert list(item["policy_hints"][0]) == ["id", "key", "state", "action_kind", "policy_strength"]
    assert item["honesty_note"] == DEPENDS


def test_reflection_findings_about_the_record_or_its_namespace_are_referenced(layered):
    about = [finding(title, related=["r1"]) for title in "fedcbb"]
    brain = layered(
        summaries=[
            summary(*about[:3]),
            summary(*about[3:], finding("x other namespace", "ops"), finding("a named elsewhere", "ops", ["r1"])),
        ]
    )
    plant(brain, record("r1", "claim"))

    item = brain.explain_record("r1")

    assert item["reflection_references"] == ["a named elsewhere", "b", "c", "d"]
    assert item["answer_support"]["reflection_phrase"] == (
        "Recent reflection findings touching this area: a named elsewhere, b, c, d."
    )


def test_a_plain_record_has_a_one_step_chain(brain):
    plant(brain, record("r1", "claim"))

    chain = brain.provenance_chain("r1")

    assert list(chain) == (
        "record_id namespace content_preview build_latency_ms because_record_id because_preview narrative steps details"
    ).split()
    assert chain["steps"] == ["record r1 in namespace default"]
    assert chain["narrative"] == "Record r1 surfaced in namespace default."
    assert chain["build_latency_ms"] >= 0


def test_a_chain_tells_every_link(layered):
    brain = layered(
        beliefs=[belief("b1", ["r1"], confidence=0.756, volatility=0.25, conflict_mass=0.5, support_mass=1.0)],
        concepts=[concept("c-1", key="deploys", record_ids=["r1"], confidence=0.8)],
        patterns=[
            pattern(
                "ca-1", "Invalidated", cause_record_ids=["r1"], invalidation_reason="stale", invalidated_at=5.0
            ),
        ],
        hints=[hint("h-1", supporting_record_ids=["r1"], action_kind="VerifyFirst")],
        summaries=[summary(finding("blocked deploys"))],
        corrections=[
            correction("causal_pattern", "ca-1", operation="invalidate"),
            correction("causal_pattern", "ca-1", operation="restore"),
        ],
    )
    plant(brain, record("cause", "it began"), record("r1", "claim", caused_by_id="cause", salience=0.8))

    chain = brain.provenance_chain("r1")

    assert chain["steps"] == [
        "record r1 in namespace default",
        'caused_by cause from "it began"',
        "belief b1 is resolved at confidence 0.76",
        "belief b1 carries unresolved evidence (volatility 0.25, conflict 0.50, support 1.00)",
        "concept c-1 (deploys) is stable at confidence 0.80",
        "causal pattern ca-1 (default:ca-1) is invalidated with strength 0.70; invalidated because stale; "
        "last correction restore at 2023-11-14T22:13:20Z",
        "policy hint h-1 (default:h-1) is stable as verifyfirst with strength 0.50",
        "High-significance memory due to elevated salience.",
        "related reflection findings [blocked deploys]",
        DEPENDS,
    ]
    assert chain["narrative"] == (
        "Record r1 surfaced in namespace default; because it points to source record cause; "
        "it maps to belief b1 (resolved, confidence 0.76); "
        "that belief remains epistemically unstable (volatility 0.25, conflict 0.50, support 1.00); "
        "it participates in concepts [deploys]; it appears in causal patterns [default:ca-1[invalidated:stale]]; "
        "it supports policy hints [verifyfirst:default:h-1]; High-significance memory due to elevated salience.; "
        f"recent reflection findings reference it [blocked deploys]; {DEPENDS}."
    )
    (explained,) = brain.explain_record("r1")["causal_patterns"]
    assert [c["operation"] for c in explained["corrections"]] == ["invalidate", "restore"]
    assert (explained["invalidation_reason"], explained["invalidated_at"]) == ("stale", 5.0)

    # The details are what the chain alone supports: no score, significance or findings.
    details = chain["details"]
    assert (details["score"], details["salience"], details["salience_explanation"]) == (0.0, 0.0, None)
    assert (details["reflection_references"], details["trace"]["rerank_delta"]) == ([], 0.0)
    assert (details["because_preview"], details["honesty_note"]) == ("it began", DEPENDS)
    assert details["answer_support"] == {
        "significance_phrase": None,
        "uncertainty_phrase": DEPENDS,
        "contradiction_phrase": ACKNOWLEDGE,
        "reflection_phrase": None,
        "recommended_framing": NOTE_UNCERTAINTY,
    }


def test_the_details_of_a_conflicted_belief_without_doubt_are_framed_plainly(layered):
    brain = layered(beliefs=[belief("b1", ["r1"], conflict_mass=0.5)])
    plant(brain, record("r1", "claim", salience=0.9))

    details = brain.provenance_chain("r1")["details"]

    assert (details["contradiction_dependency"], details["honesty_note"]) == (True, None)
    assert details["answer_support"]["contradiction_phrase"] == ACKNOWLEDGE
    assert details["answer_support"]["recommended_framing"] == PLAIN


def test_the_bundle_gathers_corrections_and_digests(layered):
    brain = layered(
        beliefs=[belief("b1", ["r1"])],
        patterns=[pattern("ca-1", cause_record_ids=["r1"])],
        hints=[hint("h-1", supporting_record_ids=["r1"])],
        summaries=[summary(finding("here"), finding("named", "ops", ["r1"]), finding("elsewhere", "ops", ["r2"]))],
        corrections=[
            correction("record", "r1", operation="first"),
            correction("belief", "b1", operation="deprecate"),
            correction("record", "r2", operation="other"),
            correction("causal_pattern", "ca-1", operation="invalidate"),
            correction("policy_hint", "h-1", operation="reject"),
            correction("record", "r1", operation="second"),
        ],
    )
    plant(brain, record("r1", "claim"))

    bundle = brain.explainability_bundle("r1")

    assert list(bundle) == (
        "record_id explanation provenance record_corrections belief_corrections causal_corrections policy_corrections "
        "reflection_digest related_reflection_findings belief_instability maintenance_trends"
    ).split()
    assert bundle["explanation"] == brain.explain_record("r1")
    assert bundle["provenance"]["steps"] == brain.provenance_chain("r1")["steps"]
    assert [c["operation"] for c in bundle["record_corrections"]] == ["first", "second"]
    assert list(bundle["record_corrections"][0]) == (
        "timestamp time_iso target_kind target_id operation reason session_id".split()
    )
    assert [c["operation"] for c in bundle["belief_corrections"]] == ["deprecate"]
    assert [c["operation"] for c in bundle["causal_corrections"]] == ["invalidate"]
    assert [c["operation"] for c in bundle["policy_corrections"]] == ["reject"]
    assert [f["title"] for f in bundle["related_reflection_findings"]] == ["here", "named"]
    assert list(bundle["related_reflection_findings"][0]) == "kind namespace title detail related_ids score severity".split()
    digest = bundle["reflection_digest"]
    assert (digest["summary_count"], digest["total_findings"]) == (1, 3)
    assert isinstance(digest["kinds"][0], dict) and isinstance(digest["top_findings"][0], dict)
    assert bundle["belief_instability"]["total_beliefs"] == 1
    assert list(bundle["belief_instability"])[-1] == "volatility_bands"
    assert bundle["belief_instability"]["volatility_bands"] == {"low": 1, "medium": 0, "high": 0}
    trends = bundle["maintenance_trends"]
    assert (trends["snapshot_count"], list(trends)[-1], trends["recent"]) == (0, "recent", [])


def test_the_bundle_of_a_record_without_layers_is_empty_where_it_should_be(brain):
    plant(brain, record("r1", "claim"))

    bundle = brain.explainability_bundle("r1")

    assert [bundle[k] for k in ("belief_corrections", "causal_corrections", "policy_corrections")] == [[], [], []]
    assert bundle["related_reflection_findings"] == []
    assert bundle["reflection_digest"]["summary_count"] == 0
    assert bundle["provenance"]["build_latency_ms"] >= 0


def test_the_trends_of_a_cycle_reach_the_bundle(brain):
    plant(brain, record("r1", "claim"))
    brain.run_maintenance()

    recent = brain.explainability_bundle("r1")["maintenance_trends"]["recent"]

    assert len(recent) == 1 and isinstance(recent[0], dict)
    assert list(recent[0])[0] == "timestamp" and list(recent[0])[-1] == "dominant_phase"


@pytest.mark.parametrize("method", ["explain_record", "provenance_chain", "explainability_bundle"])
def test_the_by_id_methods_know_only_records(brain, method):
    assert getattr(brain, method)("nothing") is None
    assert getattr(brain, method)(record_id="nothing") is None
    with pytest.raises(TypeError, match="record_id"):
        getattr(brain, method)(5)
    with pytest.raises(TypeError, match="record_id"):
        getattr(brain, method)()


@pytest.mark.parametrize(
    "arguments, error, name",
    [
        ((5,), TypeError, "query"),
        (("q", "many"), TypeError, "top_k"),
        (("q", -1), OverflowError, ""),
        (("q", None, "low"), TypeError, "min_strength"),
        (("q", None, None, "yes"), TypeError, "expand_connections"),
        (("q", None, None, None, 5), TypeError, "namespace"),
    ],
)
def test_bad_arguments_are_refused_in_order(brain, arguments, error, name):
    with pytest.raises(error, match=name):
        brain.explain_recall(*arguments)


def test_explanations_work_on_a_closed_engine(directory):
    brain = Vesk(str(directory))
    brain.store("alpha beta gamma")
    brain.close()

    assert brain.explain_recall("alpha beta")["result_count"] == 1


BUSY_THREADS = """
import sys, threading
from vesk import Vesk

brain = Vesk(sys.argv[1])
brain.set_embedding_fn(lambda text: [1.0, float(brain.count())])

def write(name):
    for turn in range(40):
        brain.store(f"{name} alpha turn {turn}", tags=["alpha"])
        if turn % 10 == 0:
            brain.run_maintenance()

def explain(name):
    for turn in range(40):
        for item in brain.explain_recall(f"alpha {turn}")["items"][:2]:
            brain.explainability_bundle(item["record_id"])
        brain.build_context_capsule("alpha turn")

threads = [threading.Thread(target=work, args=[name]) for work in (write, explain) for name in "ab"]
for thread in threads:
    thread.start()
for thread in threads:
    thread.join()
print("done")
"""


def test_explanations_beside_writers_and_an_embedding_function_do_not_deadlock(directory):
    # In a process of its own, since a deadlock would hold the interpreter lock.
    run = subprocess.run([sys.executable, "-c", BUSY_THREADS, directory], capture_output=True, timeout=120)

    assert (run.stdout, run.stderr) == (b"done\n", b"")
