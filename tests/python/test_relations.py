"""Typed relations between records, entities and the family graph."""

import math

import pytest
from support import exported, full_disk, plant, record

from vesk import neighbor_mass_role_similarity


def of_entity(entity, id, **fields):
    return record(id, metadata={"entity_id": entity}, **fields)


def ends(edges):
    return [(edge.source_record_id, edge.target_record_id, edge.relation_type) for edge in edges]


@pytest.mark.parametrize(
    "arguments, message",
    [
        (("z", "z", " "), "Cannot link record to itself"),
        (("y", "z", " "), "Relation type must not be empty"),
        (("y", "z", "t"), "Source record y not found"),
        (("a", "z", "t"), "Target record z not found"),
        (("a", "c", "t"), "Cannot link records across namespaces: default vs other"),
        (("a", "b", "t", math.nan), "weight must not be NaN"),
        (("a", "b", "t"), "os error"),
    ],
)
def test_a_refused_link_changes_nothing(brain, arguments, message):
    plant(brain, record("a"), record("b"), record("c", namespace="other"))
    before = exported(brain)
    with full_disk(), pytest.raises(RuntimeError, match=message):
        brain.link_records(*arguments)
    assert exported(brain) == before


def test_edges_are_listed_once_and_structural_ones_start_at_their_hub(brain, reopen):
    plant(brain, record("b"), record("a"), record("me", tags=["user-profile"]))
    plant(brain, record("loose", connections={"a": 1, "gone": 1}, connection_types={"gone": "knows"}))
    assert brain.link_records("b", "a", "knows", 1.7).weight == 1.0
    assert brain.link_records("b", "me", "family.son").structural

    brain = reopen()
    assert ends(brain.get_relations()) == [("a", "b", "knows"), ("me", "b", "family.son")]
    assert ends(brain.get_relations_for_record("b")) == [("b", "a", "knows"), ("me", "b", "family.son")]
    assert ends(brain.get_structural_relations_for_record("b")) == [("me", "b", "family.son")]
    assert brain.get_relations(0) == brain.get_structural_relations(0) == brain.get_relation_digest("b", 0).edges == []
    assert brain.get_relations_for_record("b", 0) == brain.get_structural_relations_for_record("b", 0) == []

    digest = brain.get_relation_digest("b")
    assert (digest.linked_record_ids, digest.structural_relations, digest.non_structural_relations) == (["a", "me"], 1, 1)
    assert brain.get_relation_digest("gone") is None


@pytest.mark.parametrize("weight, anchors_linked", [(None, True), (0.79, False)])
def test_a_strong_link_joins_the_anchors_of_its_own_namespace(brain, weight, anchors_linked):
    plant(brain, of_entity("A", "stranger", level="Identity"))
    members = [("A", "a", "Working"), ("A", "a-anchor", "Domain"), ("B", "b-anchor", "Working"), ("B", "b", "Working")]
    plant(brain, *(of_entity(*member[:2], level=member[2], namespace="work", created_at=n) for n, member in enumerate(members)))
    brain.link_records("a", "b", "knows", weight)

    assert ("b-anchor" in brain.get("a-anchor").connections) == anchors_linked
    assert brain.get("stranger").connections == {}
    assert brain.get_entity_digest("A").record_ids == ["stranger"]
    assert brain.get_entity_digest_for_record("a").levels == {"WORKING": 1, "DOMAIN": 1}
    neighbor = brain.get_entity_graph_neighbors("B")[0]
    assert (neighbor.entity.namespace, neighbor.anchor_record_id) == ("work", "a-anchor")
    assert ends(brain.get_entity_relations("B")) == [("b-anchor", "a-anchor", "knows") if anchors_linked else ("b", "a", "knows")]


def test_neighbours_are_ranked_and_filtered_by_the_edges_that_survive_the_limit(brain):
    plant(brain, *(of_entity(name, name.lower()) for name in "ABC"), of_entity("C", "c2", created_at=4e9))
    brain.link_entities("A", "B", "work.with", 0.9)
    brain.link_entities("A", "C", "likes", 0.95)
    brain.link_records("a", "c2", "knows", 0.5)
    with pytest.raises(RuntimeError, match="Target entity D not found"):
        brain.link_entities("A", "D", "")

    rows = brain.get_entity_graph_digest("A").neighbors
    assert [(row.entity_id, row.record_count, row.relation_count) for row in rows] == [("C", 2, 2), ("B", 1, 1)]
    assert brain.get_entity_graph_digest_for_record("a", 1).relation_types == {"likes": 1}
    for arguments, expected in [({"min_weight": 0.95}, "C"), ({"relation_type_filter": "work."}, "B"), ({"top_n": 0}, "")]:
        assert [each.entity.entity_id for each in brain.get_entity_graph_neighbors("A", **arguments)] == list(expected)


def test_a_relative_is_stored_beside_the_profile_and_joins_the_family(brain):
    assert brain.get_family_graph() is None
    plant(brain, *(record(f"me-{name}", tags=["user-profile"], namespace=name) for name in ("work", "home")))
    sister = brain.store_family_person("family.sister", "She paints", {"name": "Big Sis, No. 2"})
    brother = brain.store_family_person("family.brother", "Ян", {"entity_id": " "})
    with pytest.raises(RuntimeError, match="Invalid family relation type: Family.aunt"):
        brain.store_family_person("Family.aunt", "x")

    graph = brain.get_family_graph()
    assert (graph.profile_record_id, [member.record_id for member in graph.members]) == ("me-home", [brother, sister])
    assert brain.get(sister).metadata["entity_id"] == "person:family.sister:big-sis-no-2"
    assert brain.get(brother).metadata["entity_id"] == " "
    assert brain.get_person_digest(sister).relation_type == "family.sister"
    assert brain.get_person_digest("me-home") is None
    assert brain.get_family_graph_for_record("me-work").members == []


def test_role_similarity_is_the_overlap_of_hashed_footprints():
    def footprint(ids):
        bits = set()
        for data in (bytes([k]) + id.to_bytes(8, "little") for id in ids for k in range(3)):
            state = 0xCBF29CE484222325
            for byte in data:
                state = (state ^ byte) * 0x100000001B3 % 2**64
            bits.add(state % 512)
        return bits

    a, b = [*range(40), 2**64 - 1], tuple(range(20, 90))
    overlap = len(footprint(a) & footprint(b)) / len(footprint(a) | footprint(b))
    assert neighbor_mass_role_similarity(a, b) == pytest.approx(overlap)
    assert neighbor_mass_role_similarity([], []) == 0
