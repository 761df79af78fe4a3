"""The cross-namespace digest: a profile of each namespace, and how alike each two are."""

import math
import struct
from fractions import Fraction

import pytest
from concept_files import concept, write_concepts
from review_files import belief, correction, hint, lay_out, pattern
from support import plant, record

DIGEST_KEYS = ["namespace_count", "latency_ms", "compact_summary", "included_dimensions", "namespaces", "pairs"]
ALL_DIMENSIONS = ["concepts", "tags", "structural", "causal", "belief_states", "corrections"]
PROFILE_KEYS = [
    "namespace",
    "record_count",
    "concept_count",
    "stable_concept_count",
    "concept_signatures",
    "tags",
    "structural_relation_types",
    "causal_signatures",
    "belief_state_summary",
    "correction_count",
    "correction_density",
    "top_concepts",
]
TOP_CONCEPT_KEYS = ["concept_id", "key", "confidence", "state", "record_count", "belief_count"]
PAIR_KEYS = [
    "namespace_a",
    "namespace_b",
    "shared_concept_signatures",
    "concept_signature_similarity",
    "shared_tags",
    "tag_jaccard",
    "shared_structural_relation_types",
    "structural_similarity",
    "shared_causal_signatures",
    "causal_signature_similarity",
]


def f32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def linked(id, namespace, tags, types=None, **fields):
    """A record whose links to other records carry the given relation types."""
    types = types or {}
    return record(
        id,
        namespace=namespace,
        tags=tags,
        connections={target: 0.5 for target in types},
        connection_types=types,
        **fields,
    )


RECORDS = [
    linked(
        "w1",
        "work",
        ["Deploy", "ops"],
        {"w2": "family.sister", "w3": "Family.sister", "h1": "belongs_to_project"},
    ),
    linked("w2", "work", ["deploy", " deploy "], {"w1": "family.", "w3": "belongs_to"}),
    linked("w3", "work", [], {"w1": "family"}, content_type="text/plain", semantic_type="decision"),
    linked("h1", "home", ["ops", "garden"], {"h2": "family.sister"}),
    linked("h2", "home", ["Garden"]),
    linked("o1", "wor", ["alpha"]),
]
CONCEPTS = [
    concept(
        "c-pg",
        key="k-pg",
        namespace="work",
        core_terms=["Postgres DB", "release"],
        tags=["ops", "zeta", "alpha"],
        confidence=0.9,
        record_ids=["w1", "w2"],
        belief_ids=["b-w1"],
    ),
    # Two of equal confidence, which go by key, and of the same signature.
    concept("c-1", key="k-b", namespace="work", semantic_type="decision", core_terms=[], state="Candidate"),
    concept("c-2", key="k-a", namespace="work", semantic_type="decision", core_terms=[], state="Rejected"),
    concept(
        "c-h",
        key="k-h",
        namespace="home",
        core_terms=["release", "Postgres-DB"],
        tags=["alpha", "ops"],
        state="Rejected",
        confidence=0.3,
    ),
]
PATTERNS = [
    pattern("p1", namespace="work", cause_record_ids=["w1", "w3"], effect_record_ids=["w2"]),
    pattern("p2", "Invalidated", namespace="work", cause_record_ids=["gone"], effect_record_ids=["w3"]),
    pattern("p3", namespace="home", cause_record_ids=["gone"], effect_record_ids=["w3"]),
]
BELIEFS = [
    belief("b-w1", key="work:deploy:fact", state="Resolved", volatility=0.3),
    belief("b-w2", key="work:ops:fact", state="Unresolved", volatility=0.1),
    belief("b-ws", key="workshop:x:fact", state="Singleton", volatility=0.9),
    belief("b-h", key="home:garden:fact", state="Empty"),
    # Its id reads like a key of work, but the belief is one of home.
    belief("work:odd", key="home:odd:fact", state="Resolved"),
]
# Corrections that the engine does not write in these words, as the audit log holds them. A retraction takes the
# hint away, so a correction of a hint that still stands has to be written out.
LOGGED_CORRECTIONS = [
    correction("record", "o1"),
    correction("policy_hint", "hint-h"),
    correction("experience", "home:gone"),
    correction("experience", "Work-Item-7"),
    correction("belief", "gone-belief"),
    correction("experience", "plain12"),
]


@pytest.fixture
def memory(directory, reopen):
    """Three namespaces: work and home with much in common, and wor, whose name begins that of work."""
    write_concepts(directory, CONCEPTS)
    lay_out(directory, BELIEFS, PATTERNS, [hint("hint-h", namespace="home")], LOGGED_CORRECTIONS)
    brain = reopen()
    plant(brain, *RECORDS)
    assert brain.deprecate_belief("b-w1")
    assert brain.deprecate_belief("work:odd")
    assert brain.invalidate_causal_pattern("p3")
    return brain


def top_concept(id, key, confidence, state, records, beliefs):
    return dict(zip(TOP_CONCEPT_KEYS, [id, key, confidence, state, records, beliefs]))


def profiles(digest):
    return {profile["namespace"]: profile for profile in digest["namespaces"]}


def pairs(digest):
    return {(pair["namespace_a"], pair["namespace_b"]): pair for pair in digest["pairs"]}


def test_a_profile_sums_up_the_records_and_layers_of_its_namespace(memory):
    digest = memory.cross_namespace_digest()
    assert list(digest) == DIGEST_KEYS
    assert (digest["namespace_count"], digest["compact_summary"]) == (3, False)
    assert digest["included_dimensions"] == ALL_DIMENSIONS
    assert [profile["namespace"] for profile in digest["namespaces"]] == ["home", "wor", "work"]

    work = profiles(digest)["work"]
    assert list(work) == PROFILE_KEYS
    assert work == {
        "namespace": "work",
        "record_count": 3,
        "concept_count": 3,
        "stable_concept_count": 1,
        "concept_signatures": ["decision:", "fact:alpha+ops+postgres db+release"],
        "tags": [" deploy ", "deploy", "ops"],
        "structural_relation_types": ["belongs_to_project", "family.", "family.sister"],
        "causal_signatures": ["=>decision+text plain", "decision+deploy+fact+ops=>deploy+fact+text"],
        "belief_state_summary": {
            "resolved": 0,
            "unresolved": 2,
            "singleton": 0,
            "empty": 0,
            "high_volatility_count": 1,
            "avg_volatility": f32((f32(0.3) + f32(0.1)) / 2),
        },
        "correction_count": 2,
        "correction_density": f32(2 / 3),
        "top_concepts": [
            top_concept("c-pg", "k-pg", f32(0.9), "stable", 2, 1),
            top_concept("c-2", "k-a", f32(0.8), "rejected", 1, 2),
            top_concept("c-1", "k-b", f32(0.8), "candidate", 1, 2),
        ],
    }
    home = profiles(digest)["home"]
    assert (home["concept_count"], home["stable_concept_count"]) == (1, 0)
    assert home["top_concepts"][0]["state"] == "rejected"
    assert home["concept_signatures"] == ["fact:alpha+ops+postgres db+release"]
    assert home["causal_signatures"] == ["=>decision+text plain"]
    assert home["belief_state_summary"]["empty"] == 1
    wor = profiles(digest)["wor"]
    assert wor["belief_state_summary"] == dict.fromkeys(["resolved", "unresolved", "singleton", "empty"], 0) | {
        "high_volatility_count": 0,
        "avg_volatility": 0.0,
    }


def test_a_correction_counts_for_the_namespace_of_the_target_it_names(memory):
    # The belief, pattern, hint or record named decides; an id's text speaks only for a target that is not found.
    digest = memory.cross_namespace_digest()
    found = {name: (p["correction_count"], p["correction_density"]) for name, p in profiles(digest).items()}
    assert found == {"work": (2, f32(2 / 3)), "home": (4, 2.0), "wor": (1, 1.0)}


@pytest.mark.parametrize(
    "target, counted",
    [
        ("work:abc", ["work"]),
        ("Work:abc", ["Work"]),
        ("Work-Item-7", ["work"]),
        ("my-WORK-and-wor-", ["wor", "work"]),
        ("work:work-7", ["work"]),
        ("workshop:abc", []),
        ("abc123", []),
    ],
)
def test_a_correction_of_nothing_that_exists_counts_by_its_id(directory, reopen, target, counted):
    lay_out(directory, corrections=[correction("experience", target)])
    brain = reopen()
    plant(brain, *(record(name, namespace=name) for name in ["Work", "work", "wor"]))
    digest = brain.cross_namespace_digest(include_dimensions=["corrections"])
    assert {p["namespace"]: p["correction_count"] for p in digest["namespaces"]} == {
        name: int(name in counted) for name in ["Work", "wor", "work"]
    }


def test_pairs_compare_each_profile_with_every_later_one(memory):
    digest = memory.cross_namespace_digest()
    assert list(pairs(digest)) == [("home", "wor"), ("home", "work"), ("wor", "work")]
    assert list(digest["pairs"][0]) == PAIR_KEYS
    assert pairs(digest)[("home", "work")] == {
        "namespace_a": "home",
        "namespace_b": "work",
        "shared_concept_signatures": ["fact:alpha+ops+postgres db+release"],
        "concept_signature_similarity": 0.5,
        "shared_tags": ["ops"],
        "tag_jaccard": 0.25,
        "shared_structural_relation_types": ["family.sister"],
        "structural_similarity": f32(1 / 3),
        "shared_causal_signatures": ["=>decision+text plain"],
        "causal_signature_similarity": 0.5,
    }
    nothing_shared = pairs(digest)[("home", "wor")]
    assert [nothing_shared[key] for key in PAIR_KEYS[2:]] == [[], 0.0] * 4


@pytest.mark.parametrize(
    "tags_a, tags_b, shared, similarity",
    [
        (["alpha", "beta"], ["beta", "gamma"], ["beta"], f32(1 / 3)),
        (["beta", "alpha"], ["alpha", "beta"], ["alpha", "beta"], 1.0),
        ([], [], [], 0.0),
    ],
)
def test_tags_are_compared_by_their_jaccard_index(brain, tags_a, tags_b, shared, similarity):
    plant(brain, record("a1", namespace="a", tags=tags_a), record("b1", namespace="b", tags=tags_b))
    (pair,) = brain.cross_namespace_digest(include_dimensions=["tags"])["pairs"]
    assert (pair["shared_tags"], pair["tag_jaccard"]) == (shared, similarity)
    assert len(brain.cross_namespace_digest(pairwise_similarity_threshold=2)["pairs"]) == (similarity == 1.0)


@pytest.mark.parametrize(
    "threshold, listed",
    [
        (None, 3),
        (-3, 3),
        (math.nan, 3),
        (0.5, 1),
        (Fraction(1, 2), 1),
        (0.51, 0),
        (2, 0),
    ],
)
def test_a_pair_is_listed_when_one_similarity_reaches_the_threshold(memory, threshold, listed):
    # home and work are alike by 0.5 at most; the other two pairs share nothing.
    assert len(memory.cross_namespace_digest(pairwise_similarity_threshold=threshold)["pairs"]) == listed


@pytest.mark.parametrize(
    "arguments, selected",
    [
        ({}, ["home", "wor", "work"]),
        ({"namespace": "work"}, ["work"]),
        ({"namespace": ["work", "work"]}, ["work"]),
        ({"namespace": ("home", "missing")}, ["home"]),
        ({"namespace": []}, []),
        ({"namespace": "WORK"}, []),
        ({"min_record_count": 0}, ["home", "wor", "work"]),
        ({"min_record_count": 2}, ["home", "work"]),
        ({"min_record_count": 3, "namespace": ["home", "work"]}, ["work"]),
        ({"min_record_count": 4}, []),
    ],
)
def test_namespaces_are_selected_by_exact_name_and_size(memory, arguments, selected):
    digest = memory.cross_namespace_digest(**arguments)
    assert [profile["namespace"] for profile in digest["namespaces"]] == selected
    assert digest["namespace_count"] == len(selected)
    assert len(digest["pairs"]) == len(selected) * (len(selected) - 1) // 2


@pytest.mark.parametrize("limit, shown", [(None, 5), (0, 1), (3, 3), (50, 10)])
def test_top_concepts_are_the_most_confident_up_to_the_limit(directory, reopen, limit, shown):
    write_concepts(directory, [concept(f"c{n:02}", confidence=n / 20) for n in range(12)])
    brain = reopen()
    plant(brain, record("r1"))
    (profile,) = brain.cross_namespace_digest(top_concepts_limit=limit)["namespaces"]
    assert [each["concept_id"] for each in profile["top_concepts"]] == [f"c{n:02}" for n in range(11, 11 - shown, -1)]
    assert profile["concept_count"] == 12


def filled_dimensions(profile):
    filled = {
        "concepts": bool(profile["concept_signatures"] and profile["top_concepts"]),
        "tags": bool(profile["tags"]),
        "structural": bool(profile["structural_relation_types"]),
        "causal": bool(profile["causal_signatures"]),
        "belief_states": profile["belief_state_summary"] is not None,
        "corrections": profile["correction_count"] is not None and profile["correction_density"] is not None,
    }
    return [name for name in ALL_DIMENSIONS if filled[name]]


@pytest.mark.parametrize(
    "include, included",
    [
        (None, ALL_DIMENSIONS),
        ([], []),
        ([" Beliefs ", "CORRECTION_DENSITY", "labels", ""], ["belief_states", "corrections"]),
        (["tags", "concepts", "tags"], ["concepts", "tags"]),
        (("belief_state", "beliefs"), ["belief_states"]),
        (["\u3000Structural\n", "causal"], ["structural", "causal"]),
    ],
)
def test_dimensions_are_switched_on_by_name(memory, include, included):
    digest = memory.cross_namespace_digest(include_dimensions=include)
    assert digest["included_dimensions"] == included
    work = profiles(digest)["work"]
    assert filled_dimensions(work) == included
    assert (work["record_count"], work["concept_count"], work["stable_concept_count"]) == (3, 3, 1)
    home_and_work = pairs(digest)[("home", "work")]
    assert (home_and_work["tag_jaccard"] > 0, home_and_work["concept_signature_similarity"] > 0) == (
        "tags" in included,
        "concepts" in included,
    )


def test_a_compact_digest_keeps_the_figures_and_drops_every_list(memory):
    full = profiles(memory.cross_namespace_digest())
    compact = memory.cross_namespace_digest(compact_summary=True)
    assert compact["compact_summary"] is True
    lists = ["concept_signatures", "tags", "structural_relation_types", "causal_signatures", "top_concepts"]
    for name, profile in profiles(compact).items():
        assert profile == full[name] | dict.fromkeys(lists, [])
    # Nothing is compared in compact form, so every pair is listed at 0 and none above.
    assert all([pair[key] for key in PAIR_KEYS[2:]] == [[], 0.0] * 4 for pair in compact["pairs"])
    assert len(compact["pairs"]) == 3
    assert memory.cross_namespace_digest(compact_summary=True, pairwise_similarity_threshold=0.01)["pairs"] == []


def test_an_empty_memory_gives_an_empty_digest(brain):
    digest = brain.cross_namespace_digest(include_dimensions=["causal"])
    assert digest.pop("latency_ms") >= 0.0
    assert digest == {
        "namespace_count": 0,
        "compact_summary": False,
        "included_dimensions": ["causal"],
        "namespaces": [],
        "pairs": [],
    }


def test_the_digest_repeats_itself_and_changes_nothing(memory, directory):
    files = {path.name: path.read_bytes() for path in directory.iterdir()}
    first = memory.cross_namespace_digest()
    first["namespaces"][0]["tags"].append("changed")
    first["pairs"].clear()

    second, third = memory.cross_namespace_digest(), memory.cross_namespace_digest()
    assert isinstance(second.pop("latency_ms"), float) and isinstance(third.pop("latency_ms"), float)
    assert second == third
    assert (second["namespaces"][0]["tags"], len(second["pairs"])) == (["garden", "ops"], 3)
    by_position = memory.cross_namespace_digest("work", 0, 1, 0.0, ["tags"], True)
    by_name = memory.cross_namespace_digest(
        namespace="work", top_concepts_limit=0, include_dimensions=["tags"], compact_summary=True
    )
    assert by_position | {"latency_ms": 0} == by_name | {"latency_ms": 0}
    assert {path.name: path.read_bytes() for path in directory.iterdir()} == files


@pytest.mark.parametrize(
    "arguments, error, message",
    [
        ({"namespace": 5}, TypeError, "namespace must be a str, list[str], or None"),
        ({"namespace": ["work", 1]}, TypeError, "namespace must be a str, list[str], or None"),
        ({"top_concepts_limit": "5"}, TypeError, "argument 'top_concepts_limit': "),
        ({"top_concepts_limit": -1}, OverflowError, "out of range"),
        ({"min_record_count": 2**64}, OverflowError, "out of range"),
        ({"pairwise_similarity_threshold": "x"}, TypeError, "argument 'pairwise_similarity_threshold': "),
        ({"include_dimensions": "tags"}, TypeError, "argument 'include_dimensions': a str cannot be taken as a list"),
        ({"include_dimensions": ["tags", 3]}, TypeError, "argument 'include_dimensions': "),
        ({"compact_summary": 1}, TypeError, "argument 'compact_summary': 'int' object cannot be converted to 'bool'"),
        ({"limit": 1}, TypeError, "unexpected keyword argument 'limit'"),
    ],
)
def test_a_bad_argument_is_refused(brain, arguments, error, message):
    with pytest.raises(error) as raised:
        brain.cross_namespace_digest(**arguments)
    assert message in str(raised.value)
