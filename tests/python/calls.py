"""Calls of every method of `Vesk`, with arguments chosen by the names of its parameters.

The thread and leak tests drive the engine through this, so a new method takes part in them as soon as it exists: its
parameters are filled by name, a name that is not known here gets a text, and an optional parameter is left out.
"""

import inspect
import random
import time

from vesk import AgentPersona, Level, MaintenanceConfig, TagTaxonomy, TrustConfig, Vesk

MISSING_ID = "000000000000"

# Parameters that name a record, and so can name one that is missing.
RECORD_PARAMETERS = {"record_id", "source_id", "target_id", "old_id", "id_a", "id_b", "caused_by_id"}

# Not part of a random mix: the tests call these on purpose.
OWN_STEPS = {"close"}


def fresh(text):
    """A str that no other code shares, so that its reference count says what the engine did with it."""
    return "".join(list(text))


class World:
    """What the calls can refer to: records, projects and the entries of the layers, as far as they are known."""

    def __init__(self, brain, seed=0):
        self.brain = brain
        self.random = random.Random(seed)
        self.records = []
        self.projects = []
        self.label = "start"
        self.embed = lambda text: [1.0, float(len(text) % 7)]
        for number in range(6):
            self.records.append(brain.store(f"the deploy of service {number % 3} failed after change {number}"))
        self.projects.append(brain.start_research("tides")["id"])
        brain.snapshot(self.label)

    def record(self):
        return self.random.choice(self.records)

    def text(self):
        return fresh(f"deploy service {self.random.randrange(3)} change")

    def remember(self, name, result):
        """Keeps the ids that a call returned, so that later calls can use them."""
        if name in {"store", "process", "supersede"} and isinstance(result, str) and len(result) == 12:
            self.records.append(result)
            del self.records[:-50]


def _values(world):
    """Good values by parameter name."""
    return {
        **{name: world.record for name in RECORD_PARAMETERS},
        "project_id": lambda: world.random.choice(world.projects),
        "namespace": lambda: fresh("default"),
        "new_namespace": lambda: fresh("other"),
        "entity_id": lambda: fresh(f"service-{world.random.randrange(3)}"),
        "source_entity_id": lambda: fresh("service-0"),
        "target_entity_id": lambda: fresh("service-1"),
        "session_id": lambda: fresh("session"),
        "label": lambda: world.label,
        "label_a": lambda: world.label,
        "label_b": lambda: world.label,
        "level": lambda: Level.Working,
        "tags": lambda: [fresh("deploy"), fresh("topic")],
        "metadata": lambda: {fresh("entity_id"): fresh("service-0")},
        "fields": lambda: {fresh("name"): fresh("Ada")},
        "embedding": lambda: [0.25, 0.5, 1.0],
        "timestamp": time.time,
        "weight": lambda: 0.75,
        "salience": lambda: 0.75,
        "mode": lambda: fresh("limited"),
        "relation_type": lambda: fresh("depends_on"),
        "target_kind": lambda: fresh("belief"),
        "phase": lambda: 0,
        "useful": lambda: world.random.random() < 0.5,
        "persona": AgentPersona,
        "taxonomy": TagTaxonomy,
        "json_str": lambda: fresh("[]"),
        "path": lambda: fresh("/nonexistent/vesk-test-path"),
        "url": lambda: fresh("https://example.org/a"),
        "func": lambda: world.embed,
    }


# Where one method needs another value than the name gives.
_OVERRIDES = {
    ("set_trust_config", "config"): TrustConfig,
    ("configure_maintenance", "config"): MaintenanceConfig,
    ("set_causal_evidence_mode", "mode"): lambda: fresh("strict"),
}


def method_names():
    """Every public method of the engine, in a fixed order."""
    return sorted(name for name, value in vars(Vesk).items() if not name.startswith("_") and callable(value))


def required_parameters(name):
    """The names of the parameters that a call must pass."""
    try:
        signature = inspect.signature(getattr(Vesk, name))
    except (TypeError, ValueError):
        return []
    return [
        parameter.name
        for parameter in list(signature.parameters.values())[1:]
        if parameter.default is inspect.Parameter.empty
        and parameter.kind in (parameter.POSITIONAL_ONLY, parameter.POSITIONAL_OR_KEYWORD)
    ]


class Calls:
    """Builds the arguments of one call."""

    def __init__(self, world):
        self.world = world
        self.values = _values(world)

    def good(self, name):
        return [self.value(name, parameter) for parameter in required_parameters(name)]

    def value(self, name, parameter):
        make = _OVERRIDES.get((name, parameter)) or self.values.get(parameter)
        if make:
            return make()
        if parameter.endswith(("limit", "_k", "top_n", "depth", "count")):
            return 3
        if parameter.startswith(("min_", "max_")) or parameter in {"strength", "score", "trust"}:
            return 0.5
        return self.world.text()

    def with_missing_record(self, name):
        """The good arguments with every record id missing, or None when the method names no record."""
        parameters = required_parameters(name)
        if not RECORD_PARAMETERS.intersection(parameters):
            return None
        return [fresh(MISSING_ID) if parameter in RECORD_PARAMETERS else self.value(name, parameter)
                for parameter in parameters]

    @staticmethod
    def with_bad_first_argument(name):
        """One argument of a type that no method takes, or None when the method takes none."""
        return [BadArgument()] if required_parameters(name) else None


class BadArgument:
    """A value that no parameter accepts."""
