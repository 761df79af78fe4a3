"""What every method and class has in common: arguments, conversions and errors."""

import copy
import glob
import importlib
import inspect
import itertools
import math
import os
import pickle
import subprocess
import sys
from pathlib import Path

import pytest

import vesk
from vesk import ArchivalRule, CircuitBreakerConfig, Level, MaintenanceConfig, Record, TagTaxonomy, TrustConfig, Vesk

OUT_OF_RANGE = "out of range integral type conversion attempted"

BAD_CALLS = [
    (lambda b: b.get("a", "b"), "Vesk.get() takes 1 positional arguments but 2 were given"),
    (lambda b: b.count(None, 1), "Vesk.count() takes from 0 to 1 positional arguments but 2 were given"),
    (lambda b: b.get(id="a"), "Vesk.get() got an unexpected keyword argument 'id'"),
    (lambda b: b.get("a", record_id="a"), "Vesk.get() got multiple values for argument 'record_id'"),
    (lambda b: b.get(), "Vesk.get() missing 1 required positional argument: 'record_id'"),
    (lambda b: b.connect(), "Vesk.connect() missing 2 required positional arguments: 'id_a' and 'id_b'"),
    (
        lambda b: ArchivalRule(),
        "ArchivalRule.__new__() missing 3 required positional arguments: 'tag', 'max_age_days', and 'keep_recent'",
    ),
    (lambda b: CircuitBreakerConfig(1), "CircuitBreakerConfig.__new__() takes 0 positional arguments but 1 was given"),
    (lambda b: Vesk(7), "argument 'path': 'int' object cannot be converted to 'string'"),
    (lambda b: b.store(None), "argument 'content': 'NoneType' object cannot be converted to 'string'"),
    (lambda b: b.store("x", level=2), "argument 'level': 'int' object cannot be converted to 'Level'"),
    (lambda b: b.store("x", tags="ab"), "argument 'tags': a str cannot be taken as a list"),
    (lambda b: b.store("x", pin=1), "argument 'pin': 'int' object cannot be converted to 'bool'"),
    (lambda b: b.store("x", metadata={"a": 1}), "argument 'metadata': 'int' object cannot be converted to 'string'"),
    (lambda b: b.set_taxonomy(None), "argument 'taxonomy': 'NoneType' object cannot be converted to 'TagTaxonomy'"),
    (lambda b: Record(), "No constructor defined for Record"),
]


@pytest.mark.parametrize("call, message", BAD_CALLS)
def test_a_bad_call_says_what_is_wrong(brain, call, message):
    with pytest.raises(TypeError) as raised:
        call(brain)
    assert str(raised.value) == message
    assert brain.count() == 0


@pytest.mark.parametrize("arguments", [("t", -1, 0), ("t", 2**32, 0), ("t", 0, 2**64)])
def test_an_integer_must_fit_its_field(arguments):
    with pytest.raises(OverflowError, match=OUT_OF_RANGE):
        ArchivalRule(*arguments)


WRONG_VALUES = [object(), 2**64, -1, 0.5, math.nan, "", "\0", ["", 1], ("",), {"": 1}, b"x", Level.Working]


def test_no_value_in_any_place_can_crash_a_method(brain):
    stored = brain.store("Some text to work on", tags=["t"])
    callables = [(name, method) for name, method in inspect.getmembers(brain) if not name.startswith("_")]
    callables += [(name, getattr(vesk, name)) for name in vesk.__all__ if inspect.isbuiltin(getattr(vesk, name))]
    called = 0
    for name, method in callables:
        if name == "close":
            continue
        parameters = list(inspect.signature(method).parameters)
        for position, value in itertools.product(range(len(parameters)), WRONG_VALUES):
            arguments = [stored if parameter.endswith("id") else "x" for parameter in parameters]
            arguments[position] = value
            try:
                method(*arguments)
            except (TypeError, OverflowError, ValueError, RuntimeError, OSError):
                pass
            called += 1
    assert called > 3000  # Every method was found and called.


def test_no_value_can_crash_a_setting():
    settings = [cls() for cls in (TagTaxonomy, TrustConfig, MaintenanceConfig, CircuitBreakerConfig)]
    for setting, value in itertools.product(settings, WRONG_VALUES):
        for attribute in (name for name in dir(setting) if not name.startswith("_")):
            try:
                setattr(setting, attribute, value)
            except (TypeError, OverflowError, AttributeError):
                pass


def test_texts_may_hold_nul_but_not_a_lone_surrogate(brain):
    assert brain.get(brain.store("a\0b")).content == "a\0b"
    with pytest.raises(RuntimeError, match="Record not found: a\0b"):
        brain.history("a\0b")
    with pytest.raises(UnicodeEncodeError):
        brain.store("\ud800")


def test_a_conversion_may_change_the_container_under_it():
    class Saboteur:
        def __float__(self):
            trust.clear()
            return 0.25

    trust = {"a": Saboteur(), "b": 1}
    config = TrustConfig()
    config.source_trust = trust
    assert config.source_trust == {"a": 0.25, "b": 1.0}


def test_introspection_sees_signatures_and_documentation():
    assert str(inspect.signature(Vesk)) == "(path, password=None)"
    assert Vesk.connect.__text_signature__ == "($self, id_a, id_b, weight=None, relationship=None)"
    assert (Vesk.__module__, Vesk.__doc__) == ("builtins", "Unified cognitive memory for AI agents.")
    assert ArchivalRule.__text_signature__ == "(tag, max_age_days, keep_recent)"
    assert ArchivalRule.tag.__doc__ == "Tag to match."
    assert vesk.SalienceBands.__doc__ is None


def test_objects_are_sealed(brain):
    stored = brain.get(brain.store("x"))
    for misuse in (
        lambda: type("Child", (Vesk,), {}),
        lambda: type("Child", (TagTaxonomy,), {}),
        lambda: object.__new__(Record),
        lambda: pickle.dumps(stored),
        lambda: copy.copy(TrustConfig()),
        lambda: Vesk.close(stored),
    ):
        with pytest.raises(TypeError):
            misuse()
    with pytest.raises(AttributeError):
        stored.strength = 0
    with pytest.raises(AttributeError, match="can't delete attribute"):
        del MaintenanceConfig().task_tag


def test_levels_equal_their_numbers_but_have_no_order_or_hash():
    assert (repr(Level.Domain), str(Level.Domain), int(Level.Domain)) == ("Level.DOMAIN", "DOMAIN", 3)
    assert 1 == Level.Working != Level.Decisions
    assert all(Level.Working != other for other in (257, 1.0, 2**80, "Working"))
    assert (Level.Identity.decay_rate, Level.Domain.dna, Level.Decisions.tier) == (
        0.9900000095367432,
        "user_core",
        "cognitive",
    )
    with pytest.raises(TypeError):
        sorted([Level.Domain, Level.Working])
    with pytest.raises(TypeError):
        hash(Level.Working)


def test_settings_are_copied_in_and_out(brain):
    config = MaintenanceConfig()
    config.archival_rules[0].keep_recent = 9
    assert config.archival_rules[0].keep_recent == 0
    config.completed_archival_rules = (type(config.completed_archival_rules[0])(max_age_days=3, tag="t"),)
    assert [(rule.tag, rule.max_age_days) for rule in config.completed_archival_rules] == [("t", 3)]

    taxonomy = TagTaxonomy()
    taxonomy.sensitive_tags = frozenset({"x"})
    brain.set_taxonomy(taxonomy)
    taxonomy.sensitive_tags = set()
    assert brain.get_taxonomy().sensitive_tags == {"x"}


# The order in which the module registers its names. Those that are not built yet are absent from the module.
REGISTRATION_ORDER = """
    Vesk ConsequencePolarity ConsequenceUnit ConsequencePolicyHint Level Record RouteStateClass NeighborMassFootprint
    neighbor_mass_role_similarity CausalEdgeKind classify_causal_edge world_fact_from_output TagTaxonomy TrustConfig
    MaintenanceConfig MaintenanceReport ArchivalRule DecayReport ReflectReport ConsolidationReport EpistemicPhaseReport
    BeliefPhaseReport ConceptPhaseReport CausalPhaseReport PolicyPhaseReport MaintenanceTrendSnapshot
    MaintenanceTrendSummary ReflectionFinding ReflectionJobReport ReflectionKindSummary ReflectionDigest
    ReflectionSummary PhaseTimings LayerStability PersistenceManifest StartupValidationEvent StartupValidationReport
    OperatorReviewIssue MemoryHealthDigest SalienceBands SalienceSummary BeliefVolatilityBands BeliefInstabilitySummary
    ContradictionCluster PolicyActionSummary PolicyDomainSummary PolicyPressureArea PolicyLifecycleSummary
    SurfacedConcept SurfacedPolicyHint StructuralRelation RelationEdge RelationDigest EntityDigest EntityRelationEdge
    EntityGraphNeighbor EntityGraphDigest FamilyRelationMember FamilyGraphSnapshot PersonDigest ProjectGraphSnapshot
    ProjectStatusSnapshot ProjectTimelineEntry ProjectTimelineSnapshot ProjectDigest AgentPersona PersonaTraits
    CircuitBreakerConfig
""".split()


def test_the_module_lists_its_names_in_the_order_of_registration():
    core = sys.modules["vesk._core"]
    assert core.__all__ == [name for name in REGISTRATION_ORDER if hasattr(core, name)]
    assert core.__doc__ == "" and not hasattr(core, "MaintenanceHotspots")


def test_importing_again_gives_the_same_module():
    first = sys.modules.pop("vesk._core")
    assert importlib.import_module("vesk._core") is first


def run_python(code, *arguments, interpreter=sys.executable):
    environment = os.environ | {"PYTHONPATH": str(Path(vesk.__file__).parent.parent)}
    return subprocess.run([interpreter, "-c", code, *arguments], env=environment, capture_output=True, text=True)


def test_a_second_interpreter_is_refused():
    pytest.importorskip("_testcapi")
    result = run_python("import vesk, _testcapi; _testcapi.run_in_subinterp('import vesk')")
    assert "ImportError: vesk._core does not support sub-interpreters" in result.stderr


def test_a_daemon_thread_inside_a_call_does_not_abort_the_exit(directory):
    result = run_python(
        """
import sys, threading, time, vesk
brain = vesk.Vesk(sys.argv[1])
def work():
    while True:
        brain.store("busy")
threading.Thread(target=work, daemon=True).start()
time.sleep(0.05)
""",
        str(directory),
    )
    assert (result.returncode, result.stderr) == (0, "")


def oldest_and_newest_interpreters():
    found = {sys.version_info[:2]: sys.executable}
    folders = os.get_exec_path() + glob.glob(os.path.expanduser("~/.pyenv/versions/3.*/bin"))
    for folder in folders:
        for candidate in Path(folder).glob("python3.1[0-9]"):
            if subprocess.run([candidate, "-V"], capture_output=True).returncode == 0:
                found.setdefault((3, int(candidate.suffix[1:])), str(candidate))
    return sorted({found[min(found)], found[max(found)]})


@pytest.mark.parametrize("interpreter", oldest_and_newest_interpreters())
def test_one_binary_serves_every_interpreter(directory, interpreter):
    code = "import sys, vesk; b = vesk.Vesk(sys.argv[1]); print(b.get(b.store('x', level=vesk.Level.Domain)).level)"
    result = run_python(code, str(directory), interpreter=interpreter)
    assert (result.stdout, result.stderr) == ("DOMAIN\n", "")
