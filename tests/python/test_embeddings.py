import gc
import subprocess
import sys
import weakref

import pytest
from support import plant, silent
from vesk import Vesk


def recalled(brain, query="?"):
    return [hit["id"] for hit in brain.recall_structured(query, expand_connections=False)]


def test_vectors_rank_by_cosine(brain):
    vectors = {
        "replaced": [1, 0],
        "close": [9, 1],
        "slanted": [100, 100],
        "opposite": [-1, 0],
        "zero": [0, 0],
        "longer": [1, 0, 0],
        "not a number": [float("nan"), 0],
    }
    plant(brain, *map(silent, vectors))
    for id, vector in (vectors | {"no record": [1, 0]}).items():
        brain.store_embedding(id, vector)
    brain.store_embedding("replaced", (1.0, 2.0))
    brain.set_embedding_fn(lambda text: [1, 0])

    assert recalled(brain) == ["close", "slanted", "replaced"]

    brain.clear_embedding_fn()
    assert brain.has_embeddings() and recalled(brain) == []


def test_the_function_sees_new_texts_and_queries_once_there_are_vectors(brain):
    seen = []
    brain.set_embedding_fn(lambda text: seen.append(text) or [1.0])
    text = "a text that is long enough to be merged"

    brain.recall("too early")
    stored = brain.store(text)
    brain.store(text)

    assert recalled(brain) == [stored]
    assert seen == [text, "?"]


@pytest.mark.parametrize("function", [lambda text: 1 / 0, lambda text: "12", lambda text: [None], None])
def test_a_failing_function_fails_neither_store_nor_recall(brain, function):
    brain.set_embedding_fn(function)

    stored = brain.store("a note")
    assert not brain.has_embeddings()

    brain.store_embedding(stored, [1])
    assert recalled(brain, "a note") == [stored]


def test_a_vector_leaves_with_its_record(brain):
    brain.snapshot("empty")
    brain.set_embedding_fn(lambda text: [1.0])
    for remove in [brain.delete, lambda id: brain.rollback("empty")]:
        stored = brain.store("a note")
        assert brain.has_embeddings()
        remove(stored)
        assert not brain.has_embeddings()

    brain.set_embedding_fn(lambda text: brain.delete(brain.search()[0].id) and [1.0])
    brain.store("deleted while it is being embedded")
    assert not brain.has_embeddings()


def test_an_engine_that_its_function_refers_to_is_collected(directory):
    def open_and_forget():
        engine = Vesk(str(directory))

        def embed(text):
            return [engine.count()]

        engine.set_embedding_fn(embed)
        return weakref.ref(embed)

    function = open_and_forget()
    gc.collect()

    assert function() is None


REENTRANT_THREADS = """
import sys, threading, time
from vesk import Vesk

brain = Vesk(sys.argv[1])

class Embed:
    def __call__(self, text):
        time.sleep(0)
        brain.store_embedding("spare", [1, 1])
        brain.set_embedding_fn(Embed())
        return [1, len(text)]

    def __del__(self):
        brain.store_embedding("spare", [1, 2])

def work(name):
    for turn in range(50):
        brain.process(f"{name} {turn}")
        brain.recall(f"{name} {turn}", session_id=name)
        brain.recall_at(name, time.time())
        brain.export_context(name)
        brain.end_session(name)

brain.set_embedding_fn(Embed())
threads = [threading.Thread(target=work, args=[name]) for name in "abcd"]
for thread in threads:
    thread.start()
for thread in threads:
    thread.join()
brain.clear_embedding_fn()
print(brain.count())
"""


def test_the_function_may_call_back_into_the_engine_from_several_threads(directory):
    # In a process of its own, since a deadlock would hold the interpreter lock.
    run = subprocess.run([sys.executable, "-c", REENTRANT_THREADS, directory], capture_output=True, timeout=60)

    assert (run.stdout, run.stderr) == (b"200\n", b"")
