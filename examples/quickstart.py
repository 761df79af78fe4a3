"""Store a few memories, reopen the directory, and recall a context for a prompt."""

import tempfile

from vesk import Level, Vesk

with tempfile.TemporaryDirectory() as directory:
    with Vesk(directory) as memory:
        memory.store("The user prefers short answers", level=Level.Identity, tags=["user"], semantic_type="preference")
        outage = memory.store("The deploy on Friday took the shop down for an hour", tags=["deploy"])
        memory.store(
            "Deploy to staging first, and never on a Friday",
            level=Level.Decisions,
            tags=["deploy"],
            semantic_type="decision",
            caused_by_id=outage,
        )

    with Vesk(directory) as memory:
        print(memory.recall("The user asks how to deploy the shop"))
