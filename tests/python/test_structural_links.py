"""The links between profile and relatives, and between a project's anchor and its members."""

from support import plant, record


def link(brain, source, target):
    stored = brain.get(source)
    return stored.connection_types.get(target), round(stored.connections.get(target, 0), 4)


def test_relatives_are_linked_whether_they_come_before_or_after_the_profile(brain, reopen):
    before = brain.store("My Mom grows roses")
    profile = brain.store("About me and my dad", tags=["user-profile"])
    after = brain.store("Ann", metadata={"family_relation": "family.aunt"}, tags=["person"])
    brain.store("my song about my motherboard")
    brain.store("my brother", namespace="other")

    brain = reopen()
    assert brain.get(profile).connection_types == {before: "family.mother", after: "family.aunt"}
    assert link(brain, before, profile) == ("family.mother", 0.95)


def test_the_next_store_links_imported_and_moved_records_and_repairs_decay(brain):
    anchor = brain.store("anchor", tags=["research-project"], metadata={"project_id": "p"})
    stored = brain.store("stored", metadata={"project_id": "p"})
    moved = brain.store("moved", metadata={"project_id": "p"}, namespace="other")
    plant(brain, record("imported", metadata={"project_id": "p"}))
    brain.move_record(moved, "default")
    brain.decay()
    assert link(brain, anchor, stored) == ("belongs_to_project", 0.9108)

    brain.store("unrelated")
    for member in (stored, moved, "imported"):
        assert link(brain, anchor, member) == link(brain, member, anchor) == ("belongs_to_project", 0.92)


def test_the_next_profile_takes_over(brain):
    first, second, third = (brain.store(f"profile {n}", tags=["user-profile"]) for n in range(3))
    sister = brain.store("my sister")
    assert link(brain, sister, second) == (None, 0)

    brain.update(first, tags=[])
    assert link(brain, sister, second) == ("family.sister", 0.95)

    brain.delete(second)
    brain.store("unrelated")
    assert link(brain, third, sister) == ("family.sister", 0.95)


def test_settled_links_are_not_logged_again(brain, directory):
    brain.store("profile", tags=["user-profile"])
    brain.store("my sister")
    brain.store("unrelated")
    assert (directory / "brain.cog").read_bytes().count(b'"content":"profile"') == 2
