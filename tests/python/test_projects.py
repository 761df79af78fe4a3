"""The members of a project, and the views of it."""

import pytest
from support import plant, record

from vesk import Level

VIEWS = ["graph", "status", "timeline", "digest"]


def member(id, tags=(), created_at=100, namespace="work", **metadata):
    metadata = {"project_id": "p"} | metadata
    return record(id, tags=list(tags), created_at=created_at, namespace=namespace, metadata=metadata)


@pytest.fixture
def anchored(brain):
    plant(brain, member("anchor", ["research-project"], created_at=1, project_topic="sun"))
    return brain


def test_members_are_stored_beside_their_anchor(anchored):
    given = {"project_id": "other", "due_date": "soon"}
    tied = {"project_id": "p", "entity_id": "project:p", "anchor_record_id": "anchor"}
    text = "the same text, long enough to be merged"
    for id, tag, level, semantic_type, due_date in [
        (anchored.store_project_note("p", text, given), "project-note", Level.Domain, "fact", "soon"),
        (anchored.store_project_todo("p", text), "todo-item", Level.Working, "decision", None),
        (anchored.store_project_task("p", text, None, given), "scheduled-task", Level.Working, "decision", "soon"),
        (anchored.store_project_task("p", text, "May", given), "scheduled-task", Level.Working, "decision", "May"),
    ]:
        stored = anchored.get(id)
        assert (stored.tags, stored.level, stored.semantic_type) == ([tag], level, semantic_type)
        assert stored.namespace == "work"
        assert tied.items() <= stored.metadata.items() and "status" not in stored.metadata
        assert stored.metadata.get("due_date") == due_date
        assert stored.connection_types["anchor"] == "belongs_to_project"


def test_a_research_project_gets_its_anchor_with_its_first_member(brain, reopen):
    project = brain.start_research("sun")["id"]
    task = brain.store_project_task(project, "measure it")
    brain = reopen()
    brain.store_project_note(project, "it is round")
    status = brain.get_project_status_for_record(task)
    assert (status.project_status, status.total_members, brain.count()) == ("active", 2, 3)
    assert brain.get(task).metadata["anchor_record_id"] == status.project_record_id


def test_without_an_anchor_there_is_no_project(brain):
    plant(brain, member("orphan"), record("untied", tags=["research-project"]))
    with pytest.raises(RuntimeError, match="^Project p not found$"):
        brain.store_project_note("p", "a note")
    assert brain.count() == 2
    for view in VIEWS:
        assert getattr(brain, f"get_project_{view}")("p") is None
        for id in ["orphan", "untied", "missing"]:
            assert getattr(brain, f"get_project_{view}_for_record")(id) is None


def test_the_graph_has_every_record_of_the_project_but_the_oldest_anchor(anchored):
    plant(
        anchored,
        member("c", ["x", "x"], namespace="default"),
        member("a", ["research-project", "x"]),
        member("b", project_id="P"),
    )
    for graph in [
        anchored.get_project_graph("p"),
        anchored.get_project_graph_for_record("anchor"),
        anchored.get_project_digest_for_record("c").graph,
    ]:
        assert (graph.project_id, graph.project_record_id) == ("p", "anchor")
        assert (graph.project_topic, graph.namespace) == ("sun", "work")
        assert (graph.member_record_ids, graph.relation_count) == (["a", "c"], 2)
        assert graph.member_tags == {"x": 3, "research-project": 1}


def test_the_status_counts_members_by_tag_and_completion(anchored):
    task, todo = ["scheduled-task"], ["todo-item"]
    plant(
        anchored,
        member("t1", task, status="Done", due_date=""),
        member("t2", task, completed="TRUE"),
        member("t3", task, completed="yes", due_date="whenever"),
        member("t4", task, completed="no", status="closed", priority="high"),
        member("both", task + todo, priority="high "),
        member("d1", todo, priority="HIGH", status="done", due_date="2020-01-01"),
        member("d2", todo),
        member("note", ["project-note", "research-report"]),
        member("report", ["research-report"]),
        member("plain"),
    )
    status = anchored.get_project_status("p")
    assert (status.project_status, status.total_members, status.reports, status.notes) == ("unknown", 10, 2, 1)
    assert (status.scheduled_tasks, status.open_tasks, status.completed_tasks, status.due_tasks) == (5, 3, 2, 2)
    assert (status.todos, status.open_todos, status.completed_todos, status.high_priority_todos) == (3, 2, 1, 1)


def test_the_timeline_goes_by_due_instant_and_then_by_age(anchored):
    plant(
        anchored,
        member("undated", created_at=9),
        member("vague", ["project-note", "todo-item"], created_at=8, due_date="soon", status=""),
        member("future", ["research-report"], due_date="2999-01-01"),
        member("evening", ["todo-item", "scheduled-task"], due_date="2020-03-01T23:30:00-05:00", completed="1"),
        member("day", ["project-note"], created_at=7, due_date="2020-03-02"),
        member("midnight", created_at=6, due_date="2020-03-02T00:00:00Z"),
    )
    timeline = anchored.get_project_timeline("p")
    assert [(each.record_id, each.kind, each.status, each.overdue) for each in timeline.entries] == [
        ("midnight", "project-record", "open", True),
        ("day", "project-note", "open", True),
        ("evening", "scheduled-task", "completed", False),
        ("future", "research-report", "open", False),
        ("vague", "todo-item", "", False),
        ("undated", "project-record", "open", False),
    ]
    assert [each.due_date for each in timeline.entries[-2:]] == ["soon", None]
    assert (timeline.total_entries, timeline.open_entries, timeline.overdue_entries) == (6, 5, 2)
