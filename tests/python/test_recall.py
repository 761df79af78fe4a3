"""Ranking, and the kinds of recall that are built on it."""

import pytest
from support import plant, record, silent
from vesk import Level

HUGE = 2**64 - 1
UNDATED_TRUST = 0.5 * 0.85


def ids(hits):
    return [hit["id"] for hit in hits]


def fused(hits):
    """The scores of planted records of full strength, before trust."""
    return {hit["id"]: hit["score"] / UNDATED_TRUST for hit in hits}


def test_a_stored_text_is_recalled_after_reopening(brain, reopen):
    wanted = brain.store("Deploy to staging before production", tags=["ops"], channel="desktop")
    brain.store("The cat sleeps on the warm windowsill")

    best = reopen().recall_structured("deploy to staging")[0]

    assert list(best) == "id content score level strength salience tags source_type trust source".split()
    assert (best["id"], best["level"], best["tags"], best["source"]) == (wanted, "WORKING", ["ops"], "user-desktop")


def test_channels_are_fused_by_reciprocal_rank(brain):
    # Imported records have no SDR bits, which leaves the n-gram and tag channels.
    plant(brain, record("both", "alpha", tags=["alpha"]), silent("tagged", tags=["alpha", "other"]))

    assert fused(brain.recall_structured("alpha")) == pytest.approx({"both": 1.0, "tagged": 61 / 62 / 2})


def test_tags_rank_by_their_overlap_with_the_words_of_the_query(brain):
    plant(
        brain,
        silent("one of four", tags=["a", "b", "c"]),
        silent("one of three", tags=["a", "b", "b", "b"]),
        silent("one of two", tags=["a", "A", "X"]),
        silent("two of two", tags=["x", "a"]),
        silent("capital", tags=["A"]),
    )

    assert ids(brain.recall_structured("A \t x  a")) == ["two of two", "one of two", "one of three", "one of four"]


def test_strength_and_trust_reorder_the_fused_hits(brain):
    plant(
        brain,
        silent("weak", tags=["q"], strength=0.5),
        silent("trusted", tags=["q", "r"], metadata={"trust_score": "1.0"}),
        silent("faded", tags=["q", "r", "s"], strength=0.09),
    )

    scores = {hit["id"]: hit["score"] for hit in brain.recall_structured("q")}

    assert list(scores) == ["trusted", "weak"]
    assert scores == pytest.approx({"trusted": 61 / 62 * 0.85, "weak": 0.5 * UNDATED_TRUST})
    assert "faded" in ids(brain.recall_structured("q", min_strength=0.05))


def test_connections_spread_for_two_hops_within_the_namespace(brain):
    links = {"near": 1.0, "faint": 0.08, "faded": 1.0, "foreign": 1.0, "missing": 1.0}
    plant(
        brain,
        silent("hit", tags=["q"], connections=links),
        silent("near", connections={"hit": 1.0, "far": 0.5}),
        silent("far", connections={"too far": 1.0}),
        silent("too far"),
        silent("faint"),
        silent("faded", strength=0.05),
        silent("foreign", namespace="other"),
    )

    assert ids(brain.recall_structured("q", expand_connections=False)) == ["hit"]
    assert fused(brain.recall_structured("q")) == pytest.approx({"hit": 1.0, "near": 0.6, "far": 0.18})


def test_only_the_thirty_strongest_connections_join(brain):
    weights = {f"n{i}": 0.5 + i / 100 for i in range(40)}
    plant(brain, silent("hub", tags=["q"], connections=weights), *map(silent, weights))

    assert ids(brain.recall_structured("q", top_k=100)) == ["hub"] + [f"n{i}" for i in range(39, 9, -1)]


def test_causes_are_followed_for_three_steps(brain):
    chain = [silent(effect, caused_by_id=cause) for effect, cause in ["bc", "cd", "de", "ea"]]
    plant(brain, silent("a", tags=["q"], caused_by_id="b"), *chain)

    assert fused(brain.recall_structured("q")) == pytest.approx({"a": 1.0, "b": 0.8, "c": 0.72, "d": 0.648})


def test_other_namespaces_do_not_crowd_out_a_match(brain):
    text = "the quarterly report is due on monday"
    for _ in range(30):
        crowd = brain.store(text, namespace="crowd", deduplicate=False)
        brain.store_embedding(crowd, [1, 0])
    mine = brain.store(text + " morning", auto_promote=False, metadata={"trust_score": "2"})
    brain.store_embedding(mine, [1, 1])
    plant(brain, silent("tagged", tags=["report"]))
    brain.set_embedding_fn(lambda text: [1, 0])

    (hit,) = brain.recall_structured(text, top_k=1)

    # It is first in three of the four channels.
    assert (hit["id"], hit["score"]) == (mine, pytest.approx(3 / 4))
    assert brain.recall_structured(text, namespace=[]) == []


def test_an_imported_record_answers_for_the_bits_of_the_vesk_id_it_took_over(brain):
    original = brain.store("an unmistakable sentence")
    plant(brain, record(original, "an unmistakable sentence", namespace="old"), silent("heir", vesk_id=original))

    assert ids(brain.recall_structured("an unmistakable sentence")) == ["heir"]


def test_limits_at_both_extremes(brain):
    brain.store("a note about deploys", tags=["deploys"])
    with_limit = {
        brain.recall_structured: "top_k",
        brain.recall_provenance_ranked: "top_k",
        brain.recall_cognitive: "limit",
        brain.search: "limit",
    }
    for method, name in with_limit.items():
        assert [len(method("deploys", **{name: limit})) for limit in (0, HUGE, 2**63)] == [0, 1, 1]
    assert len(brain.recall_full("note", top_k=HUGE)) == 1
    assert "a note" in brain.recall("deploys", token_budget=HUGE)


def test_recall_at_sees_nothing_later_not_even_through_links(brain):
    later = [silent(f"later{i}", tags=["q"], created_at=101) for i in range(5)]
    then = silent("then", tags=["q", "r"], created_at=100, connections={"later0": 1.0}, caused_by_id="later1")
    plant(brain, *later, then, silent("foreign", tags=["q"], created_at=1, namespace="other"))

    (hit,) = brain.recall_at("q", 100, top_k=2)

    assert list(hit) == "id content score level strength tags created_at source_type".split()
    assert (hit["id"], hit["created_at"]) == ("then", 100.0)
    assert brain.get("then").activation_count == 1
    assert brain.recall_at("q", 99.9) == brain.recall_at("q", float("nan")) == []

    plant(brain, then | {"created_at": 50})
    assert ids(brain.recall_at("q", 99.9)) == ["then"]


def test_recall_full_adds_text_matches_without_activating_them(brain):
    failure = ["outcome-failure"]
    plant(
        brain,
        record("match", "The ÜBER Build broke"),
        record("failed match", "über build failed", tags=failure),
        record("failed word", "a build went wrong", tags=failure),
        record("short word", "the end", tags=failure),
        record("faded", "über build", strength=0.05),
        record("foreign", "über build", namespace="other"),
    )

    def scores(query, **options):
        return [(hit["id"], round(hit["score"], 3)) for hit in brain.recall_full(query, top_k=0, **options)]

    assert scores("Über build") == [("failed match", 0.8), ("failed word", 0.8), ("match", 0.6)]
    assert scores("Über build", include_failures=False) == [("failed match", 0.8), ("match", 0.6)]
    assert scores("the gap") == []
    assert brain.get("match").activation_count == 0


def test_recall_full_merges_by_score_and_keeps_fifteen_more(brain):
    strong = record("strong", "+++", tags=["+++"], metadata={"trust_score": "2"})
    plant(brain, *(record(f"m{i}", "+++") for i in range(30)), strong, silent("weak", tags=["+++"]))

    hits = brain.recall_full("+++", top_k=5)

    assert ids(hits) == ["strong"] + [f"m{i}" for i in range(19)]
    assert list(hits[0]) == "id content score level strength tags source_type metadata trust".split()
    assert ids(brain.recall_full("+++"))[-2:] == ["m29", "weak"]


@pytest.mark.parametrize(
    "fields, provenance",
    [
        ({"tags": ["q", "consequence-refute"], "source_type": "generated"}, "lived_consequence"),
        ({"tags": ["q", "consequence-inconclusive"]}, "external_source"),
        ({"metadata": {"cu_provenance": "llm\r\n Tool : model"}}, "lived_consequence"),
        ({"metadata": {"cu_provenance": "model|shell/EXEC"}}, "lived_consequence"),
        ({"metadata": {"cu_provenance": "a model\nsome tool"}}, "external_source"),
        ({"metadata": {"cu_provenance": "a model\n:/"}}, "model_generated"),
        ({"metadata": {"cu_provenance": " \n"}, "source_type": "retrieved"}, "external_source"),
        ({"source_type": "inferred"}, "model_generated"),
    ],
)
def test_provenance_of_a_hit(brain, fields, provenance):
    plant(brain, silent("r", **{"tags": ["q"]} | fields))

    (hit,) = brain.recall_provenance_ranked("q")

    multiplier = {"model_generated": 0.7, "external_source": 1.0, "lived_consequence": 1.3}[provenance]
    assert hit["provenance"] == provenance
    assert hit["score"] == hit["effective_score"] == pytest.approx(hit["base_score"] * multiplier)


def test_lived_knowledge_overtakes_and_is_capped(brain):
    sure = {"trust_score": "2"}
    plant(
        brain,
        silent("guess", tags=["q"], metadata=sure, source_type="generated"),
        silent("lived", tags=["q", "consequence-support"], metadata=sure),
    )

    assert ids(brain.recall_structured("q")) == ["guess", "lived"]
    hits = brain.recall_provenance_ranked("q")
    assert (ids(hits), hits[0]["score"]) == (["lived", "guess"], 1.0)


def test_tier_recalls_filter_the_hits_or_list_by_importance(brain):
    plant(
        brain,
        silent("domain", level="Domain", tags=["q"], strength=0.3),
        silent("working", tags=["q", "r"]),
        silent("decision", level="Decisions"),
        silent("identity", level="Identity"),
        silent("foreign", level="Identity", namespace="other"),
    )

    def found(method, *arguments, **options):
        return [each.id for each in method(*arguments, **options)]

    assert found(brain.recall_cognitive) == ["decision", "working"]
    assert found(brain.recall_core_tier, limit=1) == ["identity"]
    assert found(brain.recall_core_tier, namespace="other") == ["foreign"]
    assert found(brain.recall_core_tier, "q", limit=1) == ["domain"]
    assert found(brain.recall_cognitive, "q") == ["working"]
    assert found(brain.recall_cognitive, "") == []


@pytest.mark.parametrize(
    "filters, expected",
    [
        ({}, "cab"),
        ({"limit": 2}, "ca"),
        ({"query": "ÉCOLE"}, "a"),
        ({"level": Level.Domain}, "c"),
        ({"tags": ["x", "y", "x"]}, "ab"),
        ({"tags": ["X"]}, ""),
        ({"tags": []}, ""),
        ({"content_type": "code"}, "b"),
        ({"source_type": "inferred"}, "b"),
        ({"semantic_type": "trend"}, "c"),
        ({"namespace": ["other", "default", "other"], "level": Level.Working}, "adb"),
        ({"namespace": []}, ""),
    ],
)
def test_search_filters_and_orders_by_importance(brain, filters, expected):
    plant(
        brain,
        record("a", "une école", tags=["x", "y"], created_at=1),
        record("b", tags=["y"], content_type="code", source_type="inferred", strength=0.5),
        record("c", level="Domain", semantic_type="trend"),
        record("d", tags=["x"], namespace="other"),
    )

    assert "".join(each.id for each in brain.search(**filters)) == expected


def test_counters_count_cached_and_empty_answers(brain):
    plant(brain, silent("r", tags=["q"]))
    for query in ["q", "q", "nothing"]:
        brain.recall(query)
        brain.recall_structured(query)
    brain.recall_core_tier()
    brain.recall_full("q")
    brain.recall_at("q", 0)
    brain.search()
    brain.search("nothing")
    with pytest.raises(TypeError, match="semantic_type"):
        brain.search(namespace=1, semantic_type=1)

    assert brain.recall_hit_stats() == {"recall_total": 7, "recall_empty": 3, "search_total": 2, "search_empty": 1}
    brain.reset_recall_hit_stats()
    assert set(brain.recall_hit_stats().values()) == {0}
