"""Store a few memories, and find them again after reopening the directory."""

import tempfile

from vesk import Level, Vesk

with tempfile.TemporaryDirectory() as directory:
    with Vesk(directory) as memory:
        stored = memory.store("The user prefers short answers", level=Level.Identity)

    with Vesk(directory) as memory:
        print(memory.get(stored))
