"""Measures Vesk beside SQLite FTS5 and Xapian, and prints a table of figures and ratios."""

import sys
import tempfile
import time
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

import scenarios

LARGE = int(sys.argv[1]) if len(sys.argv) > 1 else 100_000  # A smaller run first shows quickly what falls short.
SMALL = LARGE // 10
ONE_TAG = LARGE // 5


def measure(scenario, count):
    """Each scenario has a process to itself, so that none inherits another's heap."""
    print(f"{scenario.__name__}, {count:,} records:", end=" ", file=sys.stderr, flush=True)
    start = time.perf_counter()
    with tempfile.TemporaryDirectory() as directory, ProcessPoolExecutor(1) as pool:
        figures = pool.submit(scenario, Path(directory), count).result()
    print(f"done in {time.perf_counter() - start:.0f} s", file=sys.stderr)
    return figures


def duration(seconds):
    if seconds >= 1:
        return f"{seconds:.2f} s"
    return f"{seconds * 1e3:.3g} ms" if seconds >= 1e-3 else f"{seconds * 1e6:.3g} µs"


def row(what, figure, against="", ratio="", target="", met=None):
    verdict = {None: "", True: "met", False: "**missed**"}[met]
    print(f"| {what} | {figure} | {against} | {ratio} | {target} | {verdict} |")


def at_most(what, seconds, against, their_seconds, limit):
    ratio = seconds / their_seconds
    row(what, duration(seconds), f"{against}, {duration(their_seconds)}", f"{ratio:.3g}", f"≤ {limit:.3g}", ratio <= limit)


def report_stores(small, large, paired):
    """The comparisons with FTS5 and with a project come from stores that took turns."""
    at_most("`store`", paired["store"], "FTS5", paired["fts5 store"], 3)
    at_most("`store`", large["store"], f"at {SMALL:,}", small["store"], 2)
    at_most("`store` with a profile and a project", paired["store with a project"], "without", paired["store"], 1.2)


def report_recalls(large, paired, fts5):
    structured = large["recall_structured"]
    at_most("`recall_structured`", structured, "Xapian", large["xapian query"], 1.5)
    at_most("`recall_structured`", structured, "FTS5", fts5["query"], 1 / 30)
    for name in ("recall", "recall_at", "explain_recall", "recall_project_context"):
        if name in large | paired:
            at_most(f"`{name}`", (large | paired)[name], "`recall_structured`", structured, 2)
        else:
            row(f"`{name}`", "not built")
    one, four = large["one thread"], large["four threads"]
    row("recalls from 4 threads", f"{four:.0f} /s", f"one thread, {one:.0f} /s", f"{four / one:.3g}", "≥ 2", four >= 2 * one)


def report_upkeep(small, large):
    for name in ("get", "delete", "consequence_verdict", "get_persona"):
        at_most(f"`{name}`", large[name], f"at {SMALL:,}", small[name], 3)
    at_most("open", large["open"], "all stores", large["all stores"], 0.2)
    at_most("first cycle", large["first cycle"], "all stores", large["all stores"], 1)
    at_most("first cycle", large["first cycle"], f"at {SMALL:,}", small["first cycle"], 15)
    at_most("the cycle in which all expire", large["expiring cycle"], "first cycle", large["first cycle"], 2)
    row("resident memory a record", f"{large['resident'] / 1e3:.1f} KB", target="≤ 12 KB", met=large["resident"] <= 12e3)


def report_the_rest(large, password, one_tag):
    row("close", duration(large["close"]))
    row("disk use", f"{large['disk'] / 1e6:.0f} MB")
    row(f"first cycle, {ONE_TAG:,} records with one tag", duration(one_tag["first cycle"]))
    row("`store` under a password", duration(password["store"]))
    row("`recall_structured` under a password", duration(password["recall_structured"]))


def main():
    small = measure(scenarios.plain, SMALL)
    large = measure(scenarios.plain, LARGE)
    paired = measure(scenarios.side_by_side, LARGE)
    password = measure(scenarios.with_password, LARGE)
    one_tag = measure(scenarios.one_tag, ONE_TAG)
    fts5 = measure(scenarios.fts5, LARGE)

    print(f"| at {LARGE:,} records | figure | against | ratio | target | |\n|---|---|---|---|---|---|")
    report_stores(small, large, paired)
    report_recalls(large, paired, fts5)
    report_upkeep(small, large)
    report_the_rest(large, password, one_tag)


if __name__ == "__main__":
    main()
