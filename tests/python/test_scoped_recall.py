"""Recalls that are confined to an entity, a record's relations, the family or a project."""

import pytest
from support import plant, record

QUERY = "the garden needs water"


@pytest.fixture
def memory(brain):
    """Every record matches the query, and hundreds outside every scope match it better."""

    def member(id, **fields):
        return record(id, f"{QUERY}, says {id}", **fields)

    plant(
        brain,
        *(record(f"noise{n}", QUERY) for n in range(300)),
        member("a1", metadata={"entity_id": "A"}, connections={"noise0": 1.0}),
        member("a2", metadata={"entity_id": "A"}),
        member("a-elsewhere", metadata={"entity_id": "A"}, namespace="other"),
        member("b1", metadata={"entity_id": "B"}),
        member("b2", metadata={"entity_id": "B"}),
        member("me", tags=["user-profile"]),
        member("mother", metadata={"family_relation": "family.mother"}),
        member("son", metadata={"family_relation": "family.son"}),
        member("anchor", tags=["research-project"], metadata={"project_id": "P"}),
        member("note", metadata={"project_id": "P"}),
        member("note-elsewhere", metadata={"project_id": "P"}, namespace="other"),
    )
    brain.link_records("a2", "b2", "knows", 0.5)
    brain.store("A store brings the structural links up to date")
    return brain


@pytest.mark.parametrize(
    "method, arguments, expected",
    [
        ("recall_entity_context", {"entity_id": "A"}, "a1 a2"),
        ("recall_entity_context_for_record", {"record_id": "a-elsewhere"}, "a-elsewhere"),
        ("recall_entity_graph_context", {"entity_id": "A"}, "a1 a2 b1 b2"),
        ("recall_entity_graph_context", {"entity_id": "A", "limit": 0}, "a1 a2"),
        ("recall_relation_context", {"record_id": "a2"}, "a2 b2"),
        ("recall_family_context", {}, "me mother son"),
        ("recall_person_context", {"record_id": "son"}, "me son"),
        ("recall_project_context", {"project_id": "P"}, "anchor note"),
    ],
)
def test_a_scope_gives_all_of_its_records_and_no_others(memory, method, arguments, expected):
    hits = getattr(memory, method)(query=QUERY, session_id="s", **arguments)

    assert sorted(hit["id"] for hit in hits) == expected.split()
    assert list(hits[0]) == ["id", "content", "score", "level", "strength", "tags", "source_type", "metadata"]
    assert memory.get(hits[0]["id"]).activation_count == 1
    assert memory.end_session("s")["session_records"] == len(hits)


@pytest.mark.parametrize(
    "method, arguments, message",
    [
        ("recall_entity_context", {"entity_id": "Z"}, "Entity Z not found"),
        ("recall_entity_context_for_record", {"record_id": "me"}, "Record me has no entity_id"),
        ("recall_relation_context", {"record_id": "z"}, "Relation digest not found for z"),
        ("recall_family_context", {"namespace": "other"}, "Family graph not found"),
        ("recall_person_context", {"record_id": "me"}, "Person digest not found for me"),
        ("recall_project_context", {"project_id": "Z"}, "Project Z not found"),
    ],
)
def test_a_missing_scope_raises(memory, method, arguments, message):
    with pytest.raises(RuntimeError, match=f"^{message}$"):
        getattr(memory, method)(query=QUERY, **arguments)
