"""Calls of every method, failing ones included, leave no object, no reference and no memory behind."""

import collections
import gc
import sys

import pytest
from calls import OWN_STEPS, Calls, World, method_names
from vesk import Vesk

# A leak of one object a call shows as this many more, far above what caches and free lists make of the warm-up.
ROUNDS = 25
WARM_UP = 3


def live_objects():
    return collections.Counter(type(each).__name__ for each in gc.get_objects())


def resident_bytes():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * 4096


def reference_counts(arguments):
    return [sys.getrefcount(argument) for argument in arguments]


def call(method, arguments):
    try:
        method(*arguments)
    except Exception:  # Every failure is part of what is measured.
        pass


def repeat(method, arguments, times):
    for _ in range(times):
        call(method, arguments)
    # The collector is off while the test measures, so that whatever the calls left is all in the youngest generation.
    gc.collect(0)


def objects_left(method, arguments):
    """The types of which many calls left more live objects."""
    before = live_objects()
    repeat(method, arguments, ROUNDS)
    return {kind: count for kind, count in (live_objects() - before).items() if count >= ROUNDS}


def leaves_blocks(method, arguments, rounds):
    """Whether the calls left at least a memory block each."""
    before = sys.getallocatedblocks()
    repeat(method, arguments, rounds)
    return sys.getallocatedblocks() - before >= rounds


def growth(method, arguments):
    """What many calls leave behind beyond what a few left: memory blocks, and then the objects in them, and
    references to the arguments."""
    gc.collect()
    gc.disable()
    try:
        return measured_growth(method, arguments)
    finally:
        gc.enable()


def measured_growth(method, arguments):
    repeat(method, arguments, WARM_UP)
    references = reference_counts(arguments)
    grown = {}
    # Now and then the interpreter's own caches grow by a few dozen blocks. A leak grows with the number of calls, and
    # only then are the objects counted, which takes long.
    if leaves_blocks(method, arguments, ROUNDS) and leaves_blocks(method, arguments, 4 * ROUNDS):
        grown = {"memory blocks": "one or more a call", **objects_left(method, arguments)}
    for number, (after, before) in enumerate(zip(reference_counts(arguments), references)):
        if after != before:
            grown[f"references to argument {number}"] = after - before
    return grown


@pytest.fixture
def engines(brain, tmp_path):
    """An open engine that knows its world, and a closed one."""
    closed = Vesk(str(tmp_path / "closed"))
    closed.close()
    return Calls(World(brain)), closed


def variants(calls, closed, name):
    """Each way of calling the method: rightly, with a missing record, with a bad argument, on a closed engine."""
    brain = calls.world.brain
    if name not in OWN_STEPS:
        yield "good", getattr(brain, name), calls.good(name)
        if (missing := calls.with_missing_record(name)) is not None:
            yield "missing record", getattr(brain, name), missing
        if (bad := calls.with_bad_first_argument(name)) is not None:
            yield "bad argument", getattr(brain, name), bad
    yield "closed engine", getattr(closed, name), calls.good(name)


@pytest.mark.parametrize("name", method_names())
def test_a_method_leaks_nothing(engines, name):
    calls, closed = engines
    leaks = {variant: grown for variant, method, arguments in variants(calls, closed, name)
             if (grown := growth(method, arguments))}
    assert leaks == {}


def test_a_closed_engine_called_in_a_loop_keeps_its_memory(engines):
    calls, closed = engines
    every_call = [(getattr(closed, name), calls.good(name)) for name in method_names()]

    def call_them_all(times):
        for _ in range(times):
            for method, arguments in every_call:
                call(method, arguments)

    call_them_all(WARM_UP * 5)
    before = resident_bytes()
    call_them_all(ROUNDS * 4)
    assert resident_bytes() - before < 512 * 1024
