"""WordNet's entries as texts to store, and queries cut from them."""

import random
from pathlib import Path
from typing import NamedTuple

WORDNET = Path("/usr/share/wordnet")
SEED = 20
TOPICS = 200
QUERY_WORDS = 6


class Entry(NamedTuple):
    text: str
    tags: list[str]


def read_glosses():
    for part in ("noun", "verb", "adj", "adv"):
        for line in (WORDNET / f"data.{part}").read_text().splitlines():
            if not line.startswith(" "):  # The licence at the top is indented.
                head, gloss = line.split("|", 1)
                fields = head.split()
                yield f"{fields[4]}: {gloss.strip()}", fields[1]


def entries(count):
    glosses = list(read_glosses())
    random.Random(SEED).shuffle(glosses)
    return [
        Entry(text, [f"lex-{lexicographer_file}", f"topic-{position % TOPICS}"])
        for position, (text, lexicographer_file) in enumerate(glosses[:count])
    ]


def queries(stored):
    """Runs of consecutive words from the stored texts. No two are alike, so no cache can answer."""
    rng = random.Random(SEED)
    seen = set()
    while True:
        words = rng.choice(stored).text.split()
        if len(words) >= QUERY_WORDS:
            start = rng.randrange(len(words) - QUERY_WORDS + 1)
            query = " ".join(words[start : start + QUERY_WORDS])
            if query.lower() not in seen:
                seen.add(query.lower())
                yield query
