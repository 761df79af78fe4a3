import pytest


@pytest.fixture
def load(brain, tmp_path):
    def load_text(text):
        path = tmp_path / "synonyms.toml"
        path.write_text(text)
        return brain.load_synonyms(str(path))

    return load_text


@pytest.mark.parametrize(
    "text, words, any_synonyms",
    [
        ('[[groups]]\nwords = ["car", "Automobile", "auto"]', 3, True),
        ('groups = [1, {other = 1}, {words = "no"}, {words = ["a", 2, "b"]}]', 2, True),
        ('groups = [{words = ["a"]}, {words = ["b"]}]', 2, False),
        ("groups = 1", 0, False),
    ],
)
def test_only_groups_of_words_are_read(brain, load, text, words, any_synonyms):
    assert load(text) == words
    assert brain.has_synonyms() == any_synonyms


def test_a_file_that_cannot_be_read_adds_nothing(brain, load, tmp_path):
    with pytest.raises(OSError, match="No such file"):
        brain.load_synonyms(str(tmp_path / "missing"))
    with pytest.raises(OSError, match=r"^TOML parse error at line 3, column \d+\nbroken ="):
        load('[[groups]]\nwords = ["a", "b"]\nbroken = ?')

    assert not brain.has_synonyms()


def test_synonyms_change_no_recall_and_embeddings_are_not_saved(brain, load, reopen):
    car = brain.store("the car is parked outside")
    brain.store_embedding(car, [1.0, 0.0])
    before = brain.recall_structured("automobile", min_strength=0.5)
    load('[[groups]]\nwords = ["car", "automobile"]')
    assert brain.recall_structured("automobile", min_strength=0.51) == before

    reopened = reopen()
    assert not reopened.has_embeddings() and not reopened.has_synonyms()
