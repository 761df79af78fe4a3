"""How the knowledge layers' modes sway the ranking of a recall."""

import json

import pytest
from belief_files import belief, layer
from support import plant, silent


@pytest.fixture
def believed(directory, reopen):
    """Five hits for "q", the last of which a resolved belief backs."""
    plant(reopen(), *(silent(f"r{n}", tags=["q"] + ["x"] * (5 - n)) for n in range(5)))
    (directory / "beliefs.cog").write_text(json.dumps(layer(belief("b", ["r4"]))))
    return reopen()


def score_of_r4(brain, min_strength=0.0):
    """Each min_strength is a key of its own in the recall caches, and every record is stronger than all of them."""
    hits = brain.recall_structured("q x", top_k=5, min_strength=min_strength)
    return {hit["id"]: hit["score"] for hit in hits}["r4"]


def test_a_mode_change_keeps_the_cached_recalls(believed):
    believed.set_belief_rerank_mode("off")
    plain = score_of_r4(believed)
    believed.set_belief_rerank_mode("limited")
    assert score_of_r4(believed) == plain
    assert score_of_r4(believed, min_strength=0.01) == pytest.approx(plain * 1.05, rel=1e-6)
    believed.store("Anything written clears the caches")
    assert score_of_r4(believed) == pytest.approx(plain * 1.05, rel=1e-6)


def test_only_a_limited_belief_mode_reranks(believed, reopen):
    believed.set_belief_rerank_mode("off")
    plain = score_of_r4(believed)
    steps = [
        (lambda brain: None, plain),
        (lambda brain: brain.set_belief_rerank_mode("shadow"), plain),
        (lambda brain: brain.set_belief_rerank_mode("limited"), plain * 1.05),
        (lambda brain: brain.set_belief_rerank_mode("Limited"), plain),
        (lambda brain: brain.enable_full_cognitive_stack(), plain * 1.05),
        (lambda brain: brain.disable_full_cognitive_stack(), plain),
    ]
    for step, (change, expected) in enumerate(steps, start=1):
        change(believed)
        assert score_of_r4(believed, min_strength=step / 100) == pytest.approx(expected, rel=1e-6)
    with pytest.raises(TypeError, match="mode"):
        believed.set_belief_rerank_mode(2)
    assert score_of_r4(believed, min_strength=0.5) == pytest.approx(plain, rel=1e-6)
    # No mode is saved.
    assert score_of_r4(reopen()) == pytest.approx(plain * 1.05, rel=1e-6)




def test_an_explanation_ranks_as_the_recall_does(believed):
    scores = {}
    for min_strength, mode in [(0.0, "off"), (0.01, "limited")]:
        believed.set_belief_rerank_mode(mode)
        recalled = believed.recall_structured("q x", top_k=5, min_strength=min_strength)
        explained = believed.explain_recall("q x", top_k=5, min_strength=min_strength)["items"]
        assert [item["record_id"] for item in explained] == [hit["id"] for hit in recalled]
        assert [item["score"] for item in explained] == pytest.approx([hit["score"] for hit in recalled])
        scores[mode] = {item["record_id"]: item["score"] for item in explained}["r4"]
    assert scores["limited"] == pytest.approx(scores["off"] * 1.05)
