"""The measurements. Each scenario takes an empty directory and a number of records, and returns figures by name.

Times are in seconds and sizes in bytes.
"""

import os
import random
import statistics
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from itertools import islice
from pathlib import Path

import workload
from rivals import TOP, Fts5, Xapian

from vesk import AgentPersona, Vesk

LAST_STORES = 2_000
SAMPLES = 500
THREADS = 4
THREAD_TURNS = 3
TURN_SAMPLES = 200  # A thread's queries in a turn. A small memory has only so many different ones.
PROJECT_NOTES = 200


def progress(step):
    print(step, end=" ... ", file=sys.stderr, flush=True)


def timed(call, *arguments):
    start = time.perf_counter()
    call(*arguments)
    return time.perf_counter() - start


def median_time(call, arguments, samples=SAMPLES):
    return statistics.median(timed(call, argument) for argument in list(islice(arguments, samples)))


def resident_bytes():
    return int(Path("/proc/self/statm").read_text().split()[1]) * os.sysconf("SC_PAGE_SIZE")


def time_stores(store, entries):
    progress("stores")
    times = [timed(store, entry) for entry in entries]
    return {"store": statistics.mean(times[-LAST_STORES:]), "all stores": sum(times)}


def fill(memory, entries, ids=None):
    ids = [] if ids is None else ids
    return time_stores(lambda entry: ids.append(memory.store(entry.text, tags=entry.tags)), entries)


def time_structured_recall(memory, queries):
    progress("recalls")
    return {"recall_structured": median_time(lambda query: memory.recall_structured(query, TOP), queries)}


def beside_xapian(memory, entries, queries):
    """Each query goes to Vesk and then to Xapian, so that a load on the machine weighs on both alike."""
    with tempfile.TemporaryDirectory() as directory:
        xapian = Xapian(Path(directory), entries)
        progress("recalls beside Xapian")
        times = [[], []]
        for query in islice(queries, SAMPLES):
            times[0].append(timed(lambda: memory.recall_structured(query, TOP)))
            times[1].append(timed(xapian.query, query))
    return {"recall_structured": statistics.median(times[0]), "xapian query": statistics.median(times[1])}


def recalls_a_second(memory, queries, threads):
    def recall_all(batch):
        for query in batch:
            memory.recall_structured(query, TOP)

    batches = [list(islice(queries, TURN_SAMPLES)) for _ in range(threads)]
    with ThreadPoolExecutor(threads) as pool:
        return threads * TURN_SAMPLES / timed(lambda: list(pool.map(recall_all, batches)))


def time_recalls(memory, entries, queries):
    now = time.time()
    figures = beside_xapian(memory, entries, queries) | {
        "recall": median_time(memory.recall, queries),
        "recall_at": median_time(lambda query: memory.recall_at(query, now, TOP), queries),
    }
    if hasattr(memory, "explain_recall"):  # A method that is not built is measured once it is.
        figures["explain_recall"] = median_time(lambda query: memory.explain_recall(query, TOP), queries)
    return figures | threads_against_one(memory, queries)


def threads_against_one(memory, queries):
    """One thread and four take turns, and each keeps its best: a burst of load elsewhere spoils one turn, not the
    figure."""
    progress("threads")
    rates = {"one thread": [], "four threads": []}
    for _ in range(THREAD_TURNS):
        rates["one thread"].append(recalls_a_second(memory, queries, 1))
        rates["four threads"].append(recalls_a_second(memory, queries, THREADS))
    return {name: max(each) for name, each in rates.items()}


def time_lookups(memory, ids):
    progress("lookups")
    memory.set_persona(AgentPersona())
    for number in range(SAMPLES):
        memory.capture_consequence(f"situation {number % 100}", "deploy", "it worked", 1)
    chosen = random.Random(workload.SEED).sample(sorted(set(ids)), 2 * SAMPLES)
    situations = [f"situation {number % 100}" for number in range(SAMPLES)]
    return {
        "get": median_time(memory.get, chosen[:SAMPLES]),
        "delete": median_time(memory.delete, chosen[SAMPLES:]),
        "consequence_verdict": median_time(lambda each: memory.consequence_verdict(each, "deploy"), situations),
        "get_persona": median_time(lambda _: memory.get_persona(), range(SAMPLES)),
    }


def time_cycles(memory):
    """Runs cycles until the one in which most of the records expire."""
    progress("cycles")
    first = timed(memory.run_maintenance)
    while True:
        before = memory.count()
        seconds = timed(memory.run_maintenance)
        if memory.count() < before / 2:
            return {"first cycle": first, "expiring cycle": seconds}


def plain(directory, count):
    entries, ids = workload.entries(count), []
    before = resident_bytes()
    with Vesk(str(directory)) as memory:
        figures = fill(memory, entries, ids)
        figures["resident"] = (resident_bytes() - before) / memory.count()
        figures |= time_recalls(memory, entries, workload.queries(entries))
        figures |= time_lookups(memory, ids)
        figures["close"] = timed(memory.close)
    figures["disk"] = sum(path.stat().st_size for path in directory.rglob("*"))

    start = time.perf_counter()
    with Vesk(str(directory)) as reopened:
        figures["open"] = time.perf_counter() - start
        return figures | time_cycles(reopened)


def side_by_side(directory, count):
    """Stores into a plain memory, one with a user profile and a project, and FTS5, taking turns, so that a load on the
    machine weighs on all three alike."""
    entries = workload.entries(count + PROJECT_NOTES)
    (directory / "plain").mkdir()
    (directory / "project").mkdir()
    (directory / "fts5").mkdir()
    with Vesk(str(directory / "plain")) as plain, Vesk(str(directory / "project")) as memory:
        memory.store_user_profile({"name": "Ada"})
        project = memory.start_research("The words of English")["id"]
        for note in entries[count:]:
            memory.store_project_note(project, note.text)
        index = Fts5(directory / "fts5")
        progress("stores")
        stores = [
            lambda entry: plain.store(entry.text, tags=entry.tags),
            lambda entry: memory.store(entry.text, tags=entry.tags),
            index.store,
        ]
        times = [[], [], []]
        for position, entry in enumerate(entries[:count]):
            for turn in range(3):  # Each goes first in turn: the first after another's store pays more.
                which = (position + turn) % 3
                times[which].append(timed(stores[which], entry))
        figures = dict(zip(("store", "store with a project", "fts5 store"), (statistics.mean(t[-LAST_STORES:]) for t in times)))
        figures["recall_project_context"] = median_time(
            lambda query: memory.recall_project_context(project, query, TOP), workload.queries(entries[count:])
        )
        return figures


def with_password(directory, count):
    entries = workload.entries(count)
    with Vesk(str(directory), "a password") as memory:
        return fill(memory, entries) | time_structured_recall(memory, workload.queries(entries))


def one_tag(directory, count):
    with Vesk(str(directory)) as memory:
        fill(memory, [entry._replace(tags=["note"]) for entry in workload.entries(count)])
        return {"first cycle": timed(memory.run_maintenance)}


def fts5(directory, count):
    entries = workload.entries(count)
    index = Fts5(directory)
    for entry in entries:
        index.store(entry)
    return {"query": median_time(index.query, workload.queries(entries), 200)}
