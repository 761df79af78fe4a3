"""The agent's persona and the user's profile."""

import pytest
from support import exported, full_disk, plant, record

from vesk import AgentPersona, Level

DEFAULT_TEXT = (
    "You are Assistant, a personal assistant. You help users with anything they need — help the user accomplish "
    "their goals. Your scope: universal. Speak warm and friendly."
)


def persona(traits=None, **fields):
    made = AgentPersona()
    own_traits = made.traits
    for name, value in (traits or {}).items():
        setattr(own_traits, name, value)
    for name, value in (fields | {"traits": own_traits}).items():
        setattr(made, name, value)
    return made


def test_the_persona_is_one_record_that_is_rewritten_in_place(brain, reopen):
    assert brain.get_persona() is None
    id = brain.set_persona(AgentPersona())
    stored = brain.get(id)
    assert (stored.level, stored.tags, stored.semantic_type) == (Level.Identity, ["agent-persona"], "preference")
    assert stored.metadata["persona_json"] == (
        '{"name":"Assistant","role":"personal assistant","scope":"universal","tone":"warm and friendly",'
        '"motivations":"help the user accomplish their goals","languages":["en"],"catchphrases":[],"avoid":[],'
        '"traits":{"warmth":0.8,"curiosity":0.7,"conciseness":0.6,"humor":0.4,"formality":0.4}}'
    )

    assert brain.set_persona(persona({"humor": -1.5}, name='Zoë "Z"', languages=("uk", "en"))) == id
    brain = reopen()
    read = brain.get_persona()
    assert (read.name, read.languages, read.traits.humor) == ('Zoë "Z"', ["uk", "en"], -1.5)
    assert brain.get(id).content.startswith('You are Zoë "Z", a')
    assert (brain.count(), list(brain.get(id).metadata)) == (1, ["persona_json"])


@pytest.mark.parametrize(
    "given, ending",
    [
        (persona({"humor": 0.6, "formality": 0.7, "conciseness": 0.8}), ""),
        (
            persona({"humor": 0.61, "formality": 0.71, "conciseness": 0.81}, avoid=["slang", "puns"]),
            " Avoid: slang, puns. Style: feel free to use light humor; maintain a professional tone; "
            "be especially concise.",
        ),
        (persona(catchphrases=["", ""], avoid=["x"]), " Signature phrases you may use: , . Avoid: x."),
    ],
)
def test_the_persona_text(brain, given, ending):
    assert brain.get(brain.set_persona(given)).content == f"{DEFAULT_TEXT}{ending}\n\n"


@pytest.mark.parametrize("traits", [{"warmth": float("nan")}, {"formality": float("-inf")}, {"humor": 1e39}])
def test_a_trait_that_is_not_finite_leaves_the_stored_persona_alone(brain, traits):
    brain.set_persona(persona(name="Ada"))
    before = exported(brain)
    with pytest.raises(RuntimeError, match=f"'{next(iter(traits))}' must be a finite number"):
        brain.set_persona(persona(traits))
    assert exported(brain) == before


def test_the_most_important_identity_record_of_the_default_namespace_is_adopted(brain):
    tags = ["agent-persona", "user-profile"]
    plant(
        brain,
        record("lower", tags=tags, level="Domain"),
        record("elsewhere", tags=tags, level="Identity", namespace="work"),
        record("weak", tags=tags, level="Identity", strength=0.1),
        record("chosen", tags=tags, level="Identity", strength=0.2, metadata={"persona_json": '{"name":"A"}'}),
    )
    assert brain.get_persona() is None
    assert brain.set_persona(AgentPersona()) == brain.store_user_profile({}) == "chosen"


def test_profile_facts_are_merged_and_spelled_out(brain, reopen):
    assert brain.get_user_profile() is None
    id = brain.store_user_profile({"hobby": "chess", "bio": "Curious", "name": "Ann", "city": "Oslo"})
    assert brain.get(id).content == "User Profile:\n  name: Ann\n  city: Oslo\n  bio: Curious\n  hobby: chess"

    assert brain.store_user_profile({"age": "40", "name": "Anna", "city": ""}) == id
    brain = reopen()
    facts = {"name": "Anna", "age": "40", "city": "", "bio": "Curious", "hobby": "chess", "source": "agent"}
    assert facts.items() <= brain.get_user_profile().items()
    assert brain.get(id).content.startswith("User Profile:\n  name: Anna\n  age: 40\n  bio: Curious\n  hobby: chess\n")


def test_rewriting_the_profile_links_the_relatives(brain):
    profile = brain.store_user_profile({"name": "Ann"})
    plant(brain, record("sister", "my sister lives in Bergen"))
    brain.store_user_profile({"age": "40"})
    assert brain.get("sister").connection_types == {profile: "family.sister"}


def test_a_failed_write_leaves_the_profile_as_it_was(brain):
    brain.store_user_profile({"name": "Ann"})
    with full_disk(), pytest.raises(RuntimeError):
        brain.store_user_profile({"name": "Bob"})
    assert brain.get_user_profile()["name"] == "Ann"


def test_every_call_counts_as_one_search(brain):
    brain.get_persona()
    brain.set_persona(AgentPersona())
    brain.set_persona(AgentPersona())
    brain.store_user_profile({})
    brain.get_user_profile()
    stats = brain.recall_hit_stats()
    assert (stats["search_total"], stats["search_empty"]) == (5, 3)
