"""Research projects, their findings and their reports."""

import hashlib
import uuid

import pytest
from support import exported, full_disk

from vesk import Level

SOURCE = b"the sun is a star"


@pytest.fixture
def project(brain):
    return brain.start_research("sun", "quick")["id"]


def add_evidence(brain, project, result="r", source=SOURCE, span=(4, 7), **options):
    document = ("doc", "rev", "https://a.org", source)
    return brain.add_research_evidence_finding(project, "q", result, *document, *span, **options)


def anchor_of(brain, project):
    return brain.get(brain.get_project_graph(project).project_record_id)


@pytest.mark.parametrize("depth, count", [("quick", 2), ("deep", 7), ("Deep", 4), (None, 4)])
def test_starting_suggests_queries_and_stores_nothing(brain, depth, count):
    plan = brain.start_research("sun", depth)
    id = plan.pop("id")
    assert (str(uuid.UUID(id)), uuid.UUID(id).version) == (id, 4)
    queries = [f"sun query {n + 1}" for n in range(count)]
    assert plan == {"topic": "sun", "depth": depth or "standard", "queries": queries}
    assert brain.count() == 0


def test_completing_writes_a_report_and_ends_the_findings(brain, project, reopen):
    brain.add_research_finding(project, "size", "large", url="https://a.org")
    brain.add_research_finding(project, "age", "old")
    report = brain.get(brain.complete_research(project))
    assert report.content == "Research: sun\n\nFindings:\n- size: large\n- age: old"
    assert (report.level, report.tags, report.source_type) == (Level.Domain, ["research-report"], "retrieved")
    expected = {"entity_id": f"project:{project}", "project_status": "completed", "evidence_aware": "false"}
    assert expected.items() <= report.metadata.items()

    with pytest.raises(RuntimeError, match="^Project is not active$"):
        brain.add_research_finding(project, "late", "finding")
    assert brain.get(brain.complete_research(project, "It is hot.")).content == "Research: sun\n\nIt is hot."

    brain = reopen()
    anchor = anchor_of(brain, project)
    assert anchor.content == f"Research Project: sun\nDepth: quick\nStatus: completed\nProject ID: {project}"
    assert (brain.count(), anchor.connection_types[report.id]) == (3, "belongs_to_project")
    with pytest.raises(RuntimeError, match=f"^Project {project} not found$"):
        brain.complete_research(project)


def test_completing_keeps_the_other_metadata_of_the_anchor(brain, project):
    anchor = anchor_of(brain, project)
    assert anchor.metadata["project_status"] == "active" and "timestamp" in anchor.metadata
    brain.update(anchor.id, metadata=anchor.metadata | {"owner": "Ann", "project_topic": "moon"})
    brain.complete_research(project)
    assert brain.get(anchor.id).metadata == anchor.metadata | {"owner": "Ann", "project_status": "completed"}


def test_a_failed_completion_leaves_the_project_active(brain, project):
    with full_disk(), pytest.raises(RuntimeError):
        brain.complete_research(project)
    assert anchor_of(brain, project).metadata["project_status"] == "active"

    before = exported(brain)
    with pytest.raises(RuntimeError, match="100KB"):
        brain.complete_research(project, "long " * 30_000)
    with full_disk(), pytest.raises(RuntimeError):
        brain.complete_research(project)
    assert exported(brain) == before

    brain.add_research_finding(project, "size", "large")
    assert brain.get(brain.complete_research(project)).metadata["finding_count"] == "1"


@pytest.mark.parametrize("source", [SOURCE, bytearray(SOURCE), list(SOURCE)])
def test_evidence_is_hashed(brain, project, source):
    assert list(add_evidence(brain, project, source=source, page_start=3, page_end=3).items()) == [
        ("admission", "context_only"),
        ("integrity_valid", True),
        ("document_id", "doc"),
        ("revision_id", "rev"),
        ("content_hash", hashlib.sha256(SOURCE).hexdigest()),
        ("span_hash", hashlib.sha256(b"sun").hexdigest()),
        ("byte_start", 4),
        ("byte_end", 7),
    ]


def test_the_admission_of_evidence_decides_how_it_is_reported(brain, project):
    brain.add_research_finding(project, "q", "plain")
    for result, status, permission, admission in [
        ("a", " VERIFIED ", "CITE", "cite"),
        ("b", "corroborated", "cite", "cite"),
        ("c", "candidate", "cite", "context_only"),
        ("d", "verified", "Context-Only", "context_only"),
        ("e", "candidate", "context_only", "context_only"),
        ("f", "verified", "blocked", "block"),
        ("g", "candidate", "block", "block"),
        ("h", "contested", "cite", "block"),
        ("i", "superseded", "context_only", "block"),
        ("j", "refuted", "cite", "block"),
    ]:
        receipt = add_evidence(brain, project, result, verification_status=status, answer_permission=permission)
        assert receipt["admission"] == admission, result

    report = brain.get(brain.complete_research(project, "A synthesis that repeats f."))
    assert report.content == (
        "Research: sun\n\nAdmitted findings:\n- q: plain\n- [citable] q: a\n- [citable] q: b\n"
        "- [context only] q: c\n- [context only] q: d\n- [context only] q: e"
    )
    expected = {
        "finding_count": "11",
        "admitted_finding_count": "2",
        "context_only_finding_count": "3",
        "blocked_finding_count": "5",
        "evidence_aware": "true",
        "synthesis_omitted_for_evidence_safety": "true",
    }
    assert expected.items() <= report.metadata.items()


@pytest.mark.parametrize(
    "options, error, message",
    [
        ({"verification_status": "", "answer_permission": ""}, ValueError, "invalid verification_status"),
        ({"answer_permission": "verified"}, ValueError, "invalid answer_permission"),
        ({"verification_status": None}, TypeError, "argument 'verification_status'"),
        ({"source": "text"}, TypeError, "argument 'source_bytes'"),
        ({"source": [256]}, OverflowError, "out of range"),
        ({"span": (0, len(SOURCE) + 1)}, RuntimeError, "outside document bounds"),
        ({"span": (5, 4)}, RuntimeError, "outside document bounds"),
        ({"span": (4, 4)}, RuntimeError, "must not be empty"),
        ({"page_end": 3}, RuntimeError, "present together and ordered"),
        ({"page_start": 5, "page_end": 4}, RuntimeError, "present together and ordered"),
        ({"span": (0, len(SOURCE))}, RuntimeError, "Project p9 not found"),
    ],
)
def test_malformed_evidence_is_refused_before_its_project_is_looked_up(brain, options, error, message):
    with pytest.raises(error, match=message):
        add_evidence(brain, "p9", **options)
