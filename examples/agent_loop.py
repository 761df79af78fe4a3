"""The loop of an agent that remembers: recall before each turn, store after it, maintain between sessions.

The "model" here is a stand-in that answers from the recalled context, so that the example runs anywhere.
"""

import tempfile

from vesk import Level, Vesk

TURNS = [
    ("I'm Dana, and I run the payments service.", "identity"),
    ("Our deploys go out on Tuesdays, after the staging checks.", "decision"),
    ("The Friday hotfix took payments down for twenty minutes.", "event"),
    ("When do our payments deploys go out?", "question"),
]


def words(text):
    return {word.strip(".,?!'").lower().removesuffix("s") for word in text.split()}


def answer(context, message):
    """Stands in for the language model: it quotes the recalled memory that shares most words with the message."""
    memories = [line.strip(" -").split(" [")[0] for line in context.splitlines() if line.startswith("  - ")]
    if not memories:
        return "I don't know yet."
    best = max(memories, key=lambda memory: len(words(memory) & words(message)))
    return f"(recalled {len(memories)}) {best}"


def remember(memory, message, kind):
    level = {"identity": Level.Identity, "decision": Level.Decisions}.get(kind, Level.Working)
    if kind != "question":
        memory.store(message, level=level, tags=["payments"], source_type="recorded")


with tempfile.TemporaryDirectory() as directory:
    for session in ("monday", "tuesday"):
        with Vesk(directory) as memory:
            for message, kind in TURNS:
                context = memory.recall(message, token_budget=300, session_id=session)
                print(f"user:  {message}\nagent: {answer(context, message)}")
                if session == "monday":
                    remember(memory, message, kind)
            memory.capture_consequence(
                "a payments deploy", "deploy on a Friday", "payments were down for twenty minutes", trust=-1
            )
            memory.end_session(session)
            report = memory.run_maintenance()
            print(f"-- {session}: {memory.count()} records, {report.belief.total_beliefs} beliefs after the cycle\n")

    with Vesk(directory) as memory:
        hint = memory.policy_hint("a payments deploy", "deploy on a Friday")
        print(f"before a Friday deploy the agent is told to {hint['hint']}: {hint['reason']}")
