"""A process that puts a memory through a seeded mix of writes and reports each call that returned.

Run as `churn.py DIRECTORY PASSWORD SEED` with the known state as JSON on standard input (PASSWORD "-" for none):
the text of each known record (None for one that is gone), and the records that each labelled snapshot holds.
It writes one JSON line before each call ({"begin": ...}) and one after it ({"done": ..., "changed": ...}), so that
whoever kills it knows what was acknowledged and what was under way.
"""

import json
import random
import sys

WORDS = (
    "amber basil cobalt dune ember fjord garnet harbor indigo juniper kelp lagoon mesa nectar onyx prairie quartz "
    "raven saffron tundra umber velvet willow yarrow zephyr"
).split()


def observe(brain, known):
    """The text of each known record, or None for one that is gone."""
    return {id: getattr(brain.get(id), "content", None) for id in known}


def weak_records(prefix, count):
    """Records that the next decay deletes, enough of them for it to compact the log."""
    return [
        {"id": f"{prefix}{n:04}", "content": f"faint {prefix} {n}", "level": "Working", "strength": 0.01,
         "activation_count": 0, "created_at": 1.7e9, "last_activated": 1.7e9, "tags": [], "connections": {},
         "content_type": "text", "metadata": {}}
        for n in range(count)
    ]


def imported_records(prefix):
    """Two records of full strength, whose texts follow from the prefix."""
    made = weak_records(prefix, 2)
    return [{**each, "strength": 1.0, "content": f"imported {prefix} {n}"} for n, each in enumerate(made)]


class Churn:
    def __init__(self, brain, seed, state):
        self.brain = brain
        self.random = random.Random(seed)
        self.seed = seed
        self.state = state["records"]
        self.snapshots = state["snapshots"]
        self.calls = 0

    def text(self):
        self.calls += 1
        return " ".join(self.random.sample(WORDS, 3)) + f" s{self.seed}c{self.calls}"

    def live(self):
        return sorted(id for id, seen in self.state.items() if seen is not None)

    def choose(self):
        """The next call: its name, its arguments and the ids it may change."""
        live = self.live()
        kind = self.random.choices(
            ["store", "update", "connect", "delete", "import", "snapshot", "rollback", "compact", "maintain", "flush"],
            [30, 14, 10, 10, 8, 5, 4, 3, 3, 5],
        )[0]
        if kind == "update" and live:
            return kind, [self.random.choice(live), self.text()]
        if kind == "delete" and live:
            return kind, self.random.choice(live)
        if kind == "connect" and len(live) >= 2:
            return kind, self.random.sample(live, 2)
        if kind == "import":
            return kind, f"i{self.seed}c{self.calls}x{self.random.randrange(1000)}"
        if kind == "rollback" and self.snapshots:
            return kind, self.random.choice(sorted(self.snapshots))
        if kind == "snapshot":
            return kind, f"s{self.seed}n{self.calls}"
        if kind == "compact":
            return kind, f"w{self.seed}c{self.calls}x"
        if kind in ("maintain", "flush"):
            return kind, None
        return "store", self.text()

    def call(self, kind, argument):
        brain = self.brain
        if kind == "store":
            return [brain.store(argument, deduplicate=False)]
        if kind == "update":
            brain.update(argument[0], content=argument[1])
        elif kind == "connect":
            brain.connect(*argument, weight=0.5)
        elif kind == "delete":
            brain.delete(argument)
        elif kind == "import":
            records = imported_records(argument)
            brain.import_json(json.dumps(records))
            return [each["id"] for each in records]
        elif kind == "snapshot":
            brain.snapshot(argument)
        elif kind == "rollback":
            brain.rollback(argument)
        elif kind == "compact":
            records = weak_records(argument, 101)
            brain.import_json(json.dumps(records))
            brain.decay()
            return [each["id"] for each in records]
        elif kind == "maintain":
            brain.run_maintenance()
        elif kind == "flush":
            brain.flush()
        return []

    def run(self, calls):
        for _ in range(calls):
            kind, argument = self.choose()
            report({"begin": kind, "argument": argument})
            new_ids = self.call(kind, argument)
            for id in new_ids:
                self.state.setdefault(id, None)
            seen = observe(self.brain, self.state)
            changed = {id: each for id, each in seen.items() if self.state.get(id) != each}
            self.state.update(seen)
            if kind == "snapshot":
                self.snapshots[argument] = dict(self.state)
            report({"done": kind, "changed": changed})


def report(line):
    sys.stdout.write(json.dumps(line) + "\n")
    sys.stdout.flush()


def main():
    from vesk import Vesk

    directory, password, seed = sys.argv[1], sys.argv[2], int(sys.argv[3])
    state = json.load(sys.stdin)
    report({"opening": True})
    brain = Vesk(directory, None if password == "-" else password)
    report({"ready": True})
    Churn(brain, seed, state).run(calls=10_000)


if __name__ == "__main__":
    main()
