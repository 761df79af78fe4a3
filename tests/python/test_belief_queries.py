"""The belief file, and the methods that read and correct what it held."""

import json
import math

import pytest
from belief_files import belief, layer
from support import beyond_range, corrections, full_disk, plant, record


@pytest.fixture
def with_file(directory, reopen):
    def open_with(content):
        directory.mkdir(exist_ok=True)
        if content is not None:
            (directory / "beliefs.cog").write_text(content if isinstance(content, str) else json.dumps(content))
        return reopen()

    return open_with


def ids(beliefs):
    return [each["id"] for each in beliefs]


@pytest.mark.parametrize(
    "content, status, detail",
    [
        (None, "missing_fallback", "belief store missing; started with empty belief engine"),
        ("", "empty_fallback", "belief store file was empty; started with empty belief engine"),
        ("{}", "load_error_fallback", "missing field `beliefs` at line 1 column 2"),
        (layer(belief("a"), belief("b", score=None)), "load_error_fallback", "invalid type: null"),
        (layer(belief("a")) | {"coarse_key_mode": "standard"}, "load_error_fallback", "unknown variant `standard`"),
        ("[{},{},{},{}]", "loaded", "loaded 0 beliefs"),
    ],
)
def test_no_state_of_the_file_fails_the_open_or_loads_half(with_file, content, status, detail):
    brain = with_file(content)
    event = brain.get_startup_validation_report().events[1]
    assert (event.surface, event.status, event.recovered) == ("belief", status, status != "loaded")
    assert event.detail.startswith(detail)
    summary = brain.get_belief_instability_summary()
    assert (summary.total_beliefs, summary.avg_stability) == (0, 0)


def test_a_belief_from_an_older_file_takes_the_defaults(with_file):
    old = belief("a", stability=1.0, score=0.5, confidence=0.25)
    for name in ["winner_id", "volatility", "world_verdict"]:
        del old[0][name]
    (shown,) = with_file(layer(old)).get_low_stability_beliefs()
    assert list(shown.items()) == [
        ("id", "a"),
        ("key", "default:a:fact"),
        ("state", "resolved"),
        ("winner_id", None),
        ("hypothesis_ids", ["h-a"]),
        ("score", 0.5),
        ("confidence", 0.25),
        ("support_mass", 1.0),
        ("conflict_mass", 0.0),
        ("stability", 1.0),
        ("volatility", 0.0),
        ("world_verdict", "evidencedebt"),
        ("should_abstain", True),
        ("last_updated", 1.5),
    ]


def test_listings_select_order_and_bound(with_file):
    shaky = [("a", 0.2, 3.0), ("b", 0.2, 1.0), ("c", 1.0, 1.0), ("d", 0.1, 0.0)]
    calm = [belief(f"z{n}", stability=9.0) for n in range(120)]
    brain = with_file(layer(*calm, *(belief(id, volatility=v, stability=s) for id, v, s in shaky)))

    assert ids(brain.get_high_volatility_beliefs()) == ["c", "b", "a"]
    assert ids(brain.get_high_volatility_beliefs(1.5)) == ["c"]
    assert brain.get_high_volatility_beliefs(float("nan")) == []
    assert [len(brain.get_high_volatility_beliefs(-3, limit)) for limit in [None, 0, 500]] == [20, 0, 100]
    assert ids(brain.get_low_stability_beliefs()) == ["d", "c", "b"]
    assert ids(brain.get_low_stability_beliefs(7)) == ["d", "c", "b", "a"]
    assert ids(brain.get_low_stability_beliefs(-1)) == ids(brain.get_low_stability_beliefs(float("nan"))) == ["d"]


def test_clusters_chain_through_records_and_tags_within_a_namespace(with_file):
    brain = with_file(
        layer(
            belief("a", ["r1", "gone"], state="Unresolved", stability=4.0),
            belief("b", ["gone", "r2"], conflict_mass=2.0, stability=3.0),
            belief("c", ["r3"], volatility=0.3),
            belief("settled", ["r3", "r4"], volatility=0.05),
            belief("apart", ["r4"], stability=1.0, state="Singleton"),
            belief("abroad", ["r1"], key="work:x:fact", volatility=0.2, state="Empty"),
        )
    )
    plant(brain, *(record(id, tags=tags) for id, tags in [("r1", ["x", "x"]), ("r2", ["y"]), ("r3", ["y"]), ("r4", [])]))

    abroad, chain, apart = brain.get_contradiction_clusters()
    assert (abroad.namespace, abroad.belief_ids, apart.belief_ids) == ("work", ["abroad"], ["apart"])
    assert (chain.belief_ids, chain.record_ids) == (["a", "b", "c"], ["gone", "r1", "r2", "r3"])
    assert (chain.shared_tags, chain.unresolved_belief_count, chain.high_volatility_belief_count) == (["y"], 1, 1)
    assert (chain.avg_volatility, chain.avg_stability, chain.max_conflict_mass) == pytest.approx((0.1, 3, 2))
    assert [cluster.id for cluster in brain.get_contradiction_clusters("default", 1)] == [chain.id]

    summary = brain.get_belief_instability_summary()
    assert (summary.resolved, summary.unresolved, summary.singleton, summary.empty) == (3, 1, 1, 1)
    assert (summary.contradiction_cluster_count, summary.high_volatility_count, summary.low_stability_count) == (3, 2, 1)
    assert (summary.volatility_bands.low, summary.volatility_bands.medium, summary.volatility_bands.high) == (3, 1, 2)
    assert summary.avg_stability == pytest.approx(14 / 6)


@pytest.mark.parametrize("confidence, halved, score", [(0.8, 0.4, 0.3), (0.06, 0.05, 0.5), (0.0, 0.05, 0.05)])
def test_deprecation_is_saved_and_logged(with_file, reopen, directory, confidence, halved, score):
    brain = with_file(layer(belief("a", confidence=confidence, world_verdict="Refuted")))
    assert brain.deprecate_belief("missing") is False
    assert brain.deprecate_belief("a") is True

    (shown,) = reopen().get_low_stability_beliefs(0)
    assert (shown["state"], shown["winner_id"], shown["world_verdict"]) == ("unresolved", None, "refuted")
    assert (shown["confidence"], shown["score"]) == pytest.approx((halved, score))
    (logged,) = corrections(directory)
    assert "manual_deprecation" in logged


def test_a_deprecation_that_cannot_be_saved_did_not_happen(with_file, directory):
    brain = with_file(layer(belief("a")))
    with full_disk(), pytest.raises(RuntimeError):
        brain.deprecate_belief("a")
    assert brain.deprecate_belief_with_reason("a", "second try")
    assert brain.get_low_stability_beliefs()[0]["confidence"] == pytest.approx(0.4)
    (logged,) = corrections(directory)
    assert "second try" in logged

    brain.close()
    with pytest.raises(RuntimeError, match="Cognitive store is closed"):
        brain.deprecate_belief("a")


def test_saving_keeps_the_form_of_the_file_and_leaves_it_readable(with_file, directory):
    content = layer(belief("a", score=3e38, confidence=0.001), belief("b", ["r"], volatility=0.15))
    content |= {"coarse_key_mode": "DualKey", "claim_similarity_override": 0.5}
    with_file(content).deprecate_belief("a")  # The score overflows.

    text = (directory / "beliefs.cog").read_text()
    content["beliefs"]["a"] = json.loads(text)["beliefs"]["a"] | {"score": 0.0}
    assert text == json.dumps(content, separators=(",", ":"))


def test_a_number_beyond_its_fields_range_reads_as_an_infinity_and_the_layer_lasts(with_file, directory, reopen):
    content = layer(belief("a"), belief("b")) | {"claim_similarity_override": 0.5}
    text = beyond_range(content, "claim_similarity_override", "1e39")
    text = text.replace('"last_updated": 1.5', '"last_updated": -1e400', 1)
    brain = with_file(text)
    assert brain.get_startup_validation_report().events[1].detail == "loaded 2 beliefs"
    shown = {each["id"]: each for each in brain.get_low_stability_beliefs(1000.0, 10)}
    assert shown["a"]["last_updated"] == -math.inf

    brain.deprecate_belief("b")
    saved = json.loads((directory / "beliefs.cog").read_text())
    assert (saved["claim_similarity_override"], saved["beliefs"]["a"]["last_updated"]) == (None, 0.0)
    assert reopen().get_startup_validation_report().events[1].detail == "loaded 2 beliefs"
