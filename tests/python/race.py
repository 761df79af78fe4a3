"""Every method of one engine called from many threads at once, while its embedding function calls back into it.

It runs in a process of its own, so that a deadlock or a crash cannot take the tests with it: a deadlock prints every
thread's stack and ends the process with status 1. The last line printed is a JSON summary.

    python race.py DIRECTORY [--seed N] [--rounds N] [--threads N] [--timeout SECONDS]
"""

import argparse
import collections
import faulthandler
import json
import random
import threading

from calls import OWN_STEPS, Calls, World, method_names
from vesk import Vesk


class Race:
    def __init__(self, directory, seed):
        self.brain = Vesk(directory)
        self.world = World(self.brain, seed)
        self.world.embed = self.embed
        self.brain.set_embedding_fn(self.embed)
        self.inside = threading.local()
        self.lock = threading.Lock()
        self.reentered = collections.Counter()
        self.succeeded = collections.Counter()
        self.failed = collections.Counter()
        self.faults = []

    def count(self, counter, key):
        with self.lock:
            counter[key] += 1

    def embed(self, text):
        """Recalls, and now and then stores, from inside the engine's own call; not again from inside those."""
        if not getattr(self.inside, "active", False):
            self.inside.active = True
            try:
                self.brain.recall(text[:40])
                self.count(self.reentered, "recall")
                if len(text) % 2:
                    self.brain.store(f"noted while embedding: {text[:40]}")
                    self.count(self.reentered, "store")
            except RuntimeError:
                pass  # The engine was closed meanwhile.
            finally:
                self.inside.active = False
        return [1.0, float(len(text) % 7)]

    def call(self, calls, name):
        method = getattr(self.brain, name)
        try:
            result = method(*calls.good(name))
            self.world.remember(name, result)
            self.count(self.succeeded, name)
        except Exception as error:  # The harness's arguments may be wrong, and the engine may be closed.
            self.count(self.failed, f"{name}: {type(error).__name__}")
        except BaseException as fault:  # An internal fault of the engine.
            with self.lock:
                self.faults.append(f"{name}: {type(fault).__name__}: {fault}")

    def run_thread(self, number, seed, rounds, closer):
        shuffle = random.Random(seed * 1000 + number)
        calls = Calls(self.world)
        names = [name for name in method_names() if name not in OWN_STEPS]
        for round in range(rounds):
            shuffle.shuffle(names)
            for position, name in enumerate(names):
                if closer and round == rounds // 2 and position == len(names) // 2:
                    self.brain.close()
                self.call(calls, name)

    def run(self, seed, rounds, threads):
        start = threading.Barrier(threads)

        def thread(number):
            start.wait()
            self.run_thread(number, seed, rounds, closer=number == 0)

        workers = [threading.Thread(target=thread, args=(number,)) for number in range(threads)]
        for worker in workers:
            worker.start()
        for worker in workers:
            worker.join()
        return {
            "reentered": dict(self.reentered),
            "succeeded": dict(self.succeeded),
            "failed": dict(self.failed),
            "faults": self.faults,
        }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("directory")
    parser.add_argument("--seed", type=int, default=0)
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("--threads", type=int, default=6)
    parser.add_argument("--timeout", type=float, default=120)
    arguments = parser.parse_args()

    faulthandler.dump_traceback_later(arguments.timeout, exit=True)
    summary = Race(arguments.directory, arguments.seed).run(arguments.seed, arguments.rounds, arguments.threads)
    faulthandler.cancel_dump_traceback_later()
    print(json.dumps(summary, sort_keys=True))


if __name__ == "__main__":
    main()
