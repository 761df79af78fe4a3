"""What a recall changes: activation, links and sessions, and the caches that skip all three."""

import json

import pytest
from support import plant, silent
from vesk import TrustConfig


def activations(brain, id="r"):
    return brain.get(id).activation_count


def test_the_first_ten_hits_are_activated_and_linked(brain):
    plant(brain, *(silent(f"r{i}", tags=["q"], strength=0.5) for i in range(12)))

    hits = brain.recall_full("q")

    assert {hit["strength"] for hit in hits} == {0.5}
    assert [activations(brain, hit["id"]) for hit in hits] == [1] * 10 + [0] * 2
    first = brain.get("r0")
    assert first.strength == pytest.approx(0.7)
    assert first.connections == pytest.approx({f"r{i}": 0.05 for i in range(1, 10)})
    assert first.connection_types == {}

    brain.recall_full("q")
    assert brain.get("r9").connections["r0"] == pytest.approx(0.0975)


def test_recalling_together_neither_weakens_a_one_way_link_nor_crosses_namespaces(brain):
    plant(
        brain,
        silent("a", tags=["q"]),
        silent("b", tags=["q"], connections={"a": 0.9}),
        silent("foreign", tags=["q"], namespace="other"),
    )

    assert len(brain.recall_structured("q", namespace=["default", "other"])) == 3

    assert brain.get("a").connections == pytest.approx({"b": 0.05})
    assert brain.get("b").connections == pytest.approx({"a": 0.9})
    assert brain.get("foreign").connections == {}


def test_ending_a_session_links_what_it_recalled(brain):
    plant(
        brain,
        silent("a", tags=["a"]),
        silent("b", tags=["b"], connections={"a": 0.9}, connection_types={"a": "causal"}),
        silent("deleted", tags=["deleted"]),
        silent("foreign", tags=["foreign"], namespace="other"),
        silent("outside", tags=["outside"]),
    )
    for query in ["a", "b", "deleted", "foreign"]:
        brain.recall(query, expand_connections=False, session_id="s", namespace=["default", "other"])
    brain.recall("outside", session_id="another")
    brain.recall("nothing", session_id="fruitless")
    brain.delete("deleted")

    assert brain.end_session("s") == {"pairs_strengthened": 1, "session_records": 4}

    a, b = brain.get("a"), brain.get("b")
    assert (a.connections, a.connection_types) == (pytest.approx({"b": 0.05}), {"b": "coactivation"})
    assert (b.connections, b.connection_types) == (pytest.approx({"a": 0.9}), {"a": "causal"})
    assert brain.end_session("s") == {}
    assert brain.end_session("fruitless") == {"pairs_strengthened": 0, "session_records": 0}


def test_each_recall_that_ran_is_audited(brain, directory):
    plant(brain, silent("r", tags=["q"]))
    for query in ["q", "q", "é" * 60]:
        brain.recall(query)

    actions = [json.loads(line)["action"] for line in (directory / "brain.audit").read_text().splitlines()]

    recalls = [tuple(action["retrieve"].values()) for action in actions if "retrieve" in action]
    assert recalls == [("q", 1), ("é" * 50, 0)]


def test_a_closed_engine_still_recalls(brain):
    plant(brain, silent("r", tags=["q"]))
    brain.close()

    assert "[q]" in brain.recall("q", session_id="s")
    assert brain.end_session("s")["session_records"] == 1


@pytest.mark.parametrize("method, size", [("recall", "token_budget"), ("recall_structured", "top_k")])
class TestCaches:
    @pytest.fixture
    def recall(self, brain, method, size):
        plant(brain, silent("r", tags=["q"]))
        return getattr(brain, method)

    def test_the_same_question_is_answered_without_bookkeeping(self, brain, recall):
        first = recall("q")

        assert recall("  Q ", min_strength=0.1, session_id="s", namespace="default") == first
        assert activations(brain) == 1
        assert brain.end_session("s") == {}

    def test_other_arguments_are_another_question(self, brain, recall, size):
        for options in [{}, {size: 1000}, {"min_strength": 0.101}, {"expand_connections": False}]:
            recall("q", **options)

        assert activations(brain) == 4

    def test_namespaces_never_share_an_answer(self, brain, recall):
        plant(brain, silent("secret", tags=["q"], namespace="team"))

        assert recall("q", namespace="team") and not recall("q", namespace="Team")
        assert recall("q", namespace=["team", "x"]) and not recall("q", namespace="team,x")

    def test_changes_outdate_the_answer(self, brain, recall):
        plant(brain, silent("other"), silent("old"), silent("faded", strength=0.01))
        changes = [
            lambda: brain.rollback("now"),
            lambda: brain.store("+"),
            lambda: brain.set_trust_config(TrustConfig()),
            lambda: brain.store_embedding("r", [1]),
            lambda: brain.set_embedding_fn(lambda text: [1]),
            brain.clear_embedding_fn,
            lambda: brain.update("r", tags=["q", "more"]),
            lambda: brain.connect("r", "other"),
            lambda: brain.mark_record_salience("r", 0.5),
            lambda: brain.promote_record("r"),
            lambda: brain.move_record("other", "elsewhere"),
            lambda: brain.delete("other"),
            lambda: brain.supersede("old", "newer"),
            lambda: plant(brain, silent("imported")),
            brain.decay,
        ]
        recall("q")
        brain.snapshot("now")
        for change in changes:
            before = activations(brain)
            change()
            recall("q")
            assert activations(brain) == before + 1
