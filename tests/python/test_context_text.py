import pytest
from support import plant, record


def hit(id, content, **fields):
    """The query "q" finds these in the order in which they are planted, provided that they have no letters."""
    return record(id, content, **{"tags": ["q"]} | fields)


def test_entries_are_grouped_by_level_and_marked(brain):
    plant(
        brain,
        hit("plain", "+", source_type="imported", semantic_type="odd"),
        hit(
            "code",
            "() => {}",
            level="Domain",
            tags=["q", "x"],
            content_type="code",
            metadata={"language": "js"},
            source_type="generated",
            semantic_type="decision",
        ),
        hit("json", "[]", level="Identity", content_type="json", caused_by_id="cause"),
        record("cause", "§" * 130),
    )

    assert brain.recall("q", expand_connections=False) == (
        "=== COGNITIVE CONTEXT ===\n"
        f"[IDENTITY]\n  - [JSON] [q]\n```json\n[]\n```\n    ^ because: {'§' * 120}\n\n"
        "[DOMAIN]\n  - [CODE] [generated] {decision} [q, x]\n```js\n() => {}\n```\n\n"
        "[WORKING]\n  - + [q]\n\n"
        "=== END CONTEXT ==="
    )
    assert brain.recall("nothing") == ""


def test_a_cause_in_another_namespace_is_not_shown(brain):
    plant(brain, hit("effect", "+", caused_by_id="cause"), record("cause", "a secret", namespace="other"))

    assert "because" not in brain.recall("q")
    assert "^ because: a secret" in brain.recall("q", namespace=["default", "other"])


@pytest.mark.parametrize(
    "level, budget, shown",
    [
        ("Identity", 0, 2),
        ("Identity", 4 * 133 - 1, 2),
        ("Identity", 4 * 133, 3),
        ("Working", 0, 0),
        ("Working", 128 + 3 * 65 - 1, 0),
        ("Working", 128 + 3 * 65, 1),
        ("Working", None, 3),
    ],
)
def test_a_section_ends_at_the_first_entry_beyond_its_share(brain, level, budget, shown):
    # With the bullet and the tags, these cost 65, 62 and 6 tokens.
    plant(brain, *(hit(str(words), "+ " * words, level=level) for words in (48, 46, 3)))

    text = brain.recall("q", token_budget=budget)

    assert f"[{level.upper()}]\n" in text
    assert text.count("  - ") == shown
