"""Opening and closing, the password, and writes that cannot be made."""

import json
import os

import pytest
from support import exported, full_disk, plant, record

from vesk import Vesk

SECRET = "The vault opens with a brass key"

WRITES = {
    "store": lambda brain: brain.store("new", tags=["t"], caused_by_id="a"),
    "merge": lambda brain: brain.store(SECRET, tags=["new"]),
    "update": lambda brain: brain.update("a", content="changed"),
    "connect": lambda brain: brain.connect("a", "b"),
    "delete": lambda brain: brain.delete("a"),
    "move": lambda brain: brain.move_record("a", "other"),
    "promote": lambda brain: brain.promote_record("a"),
    "salience": lambda brain: brain.mark_record_salience("a", 1),
    "supersede": lambda brain: brain.supersede("a", "newer"),
    "import": lambda brain: plant(brain, record("c")),
    "rollback": lambda brain: brain.rollback("empty"),
    "decay": lambda brain: brain.decay(),
    "route decay": lambda brain: brain.decay_by_route_state(),
    "reflect": lambda brain: brain.reflect(),
    "cycle": lambda brain: brain.run_maintenance(),
}


@pytest.fixture
def populated(brain):
    brain.snapshot("empty")
    plant(brain, record("a", SECRET, tags=["t"]), record("b", strength=0.01))
    return brain


def files_of(directory):
    return {path: (path.read_bytes(), path.stat().st_ino) for path in directory.rglob("*") if path.is_file()}


@pytest.mark.parametrize("write", WRITES)
def test_a_write_that_cannot_be_logged_changes_nothing(populated, reopen, write):
    before = exported(populated)
    with full_disk(), pytest.raises(RuntimeError, match="os error"):
        WRITES[write](populated)
    assert exported(populated) == before
    assert exported(reopen()) == before


@pytest.mark.parametrize("write", WRITES)
def test_a_closed_engine_reads_but_does_not_write(populated, directory, write):
    populated.close()
    before = exported(populated), files_of(directory)
    with pytest.raises(RuntimeError, match="^Storage is closed" if write == "store" else "^Cognitive store is closed"):
        WRITES[write](populated)
    populated.flush()
    populated.close()
    assert (exported(populated), files_of(directory)) == before


def test_leaving_a_with_block_closes_and_lets_the_exception_through(directory):
    with pytest.raises(KeyError), Vesk(str(directory / "a" / "b")) as brain:
        brain.store("x")
        raise KeyError
    assert repr(brain) == f"Vesk(path='{directory}/a/b', records=1, encrypted=false)"
    assert Vesk(str(directory / "a" / "b")).count() == 1


def test_releasing_an_engine_closes_it_once(directory):
    brain = Vesk(str(directory))
    stored = brain.store("Kept without a close")
    del brain
    assert (directory / "index" / "sdr.idx").exists()

    brain = Vesk(str(directory))
    brain.close()
    brain.close()
    closed = files_of(directory)
    del brain
    changed = {path.name for path, content in files_of(directory).items() if closed.get(path) != content}
    assert changed == {"brain.audit"}
    actions = [json.loads(line)["action"] for line in (directory / "brain.audit").read_text().splitlines()]
    assert (actions.count("close"), actions[-1]) == (2, "close")
    assert Vesk(str(directory)).get(stored).content == "Kept without a close"


def test_a_release_whose_close_fails_says_so_once(directory, capfd):
    directory.mkdir()
    (directory / "temporal.bin").mkdir()
    brain = Vesk(str(directory))
    brain.store("Written while temporal.bin cannot be")
    capfd.readouterr()
    del brain
    lines = capfd.readouterr().err.splitlines()
    assert len(lines) == 1 and lines[0].startswith("VeskStorage: failed to close on drop: "), lines


def test_a_directory_has_one_engine_at_a_time(brain, directory, tmp_path):
    (tmp_path / "alias").symlink_to(directory)
    with pytest.raises(OSError, match="in use"):
        Vesk(str(tmp_path / "alias"))


def test_a_forked_child_does_not_keep_the_directory(brain, reopen):
    wait, wake = os.pipe()
    child = os.fork()
    if child == 0:
        os.read(wait, 1)
        os._exit(0)
    try:
        assert reopen().count() == 0
    finally:
        os.write(wake, b"x")
        os.waitpid(child, 0)


@pytest.mark.parametrize("name", ["file", "file/below", "nul\0byte"])
def test_a_path_that_cannot_be_a_directory_raises_os_error(tmp_path, name):
    (tmp_path / "file").touch()
    with pytest.raises(OSError):
        Vesk(f"{tmp_path}/{name}")


def test_a_password_keeps_the_texts_off_the_disk(reopen, directory):
    brain = reopen("open sesame")
    stored = brain.store(SECRET, tags=["hidden-tag"])
    brain.close()
    before = files_of(directory)
    assert not any(b"brass" in content or b"hidden-tag" in content for content, _ in before.values())
    assert not (directory / "index").exists()

    for wrong in (None, "", "open sesame "):
        with pytest.raises(OSError):
            Vesk(str(directory), wrong)
    assert files_of(directory) == before

    brain = reopen("open sesame")
    assert (brain.is_encrypted(), brain.get(stored).content) == (True, SECRET)


def test_a_torn_log_is_reported_and_later_writes_survive(brain, reopen, directory):
    first = brain.store("first")
    brain.close()
    with open(directory / "brain.cog", "ab") as log:
        log.write(b"\x01\xff\x00\x00\x00torn")

    brain = reopen()
    event = brain.get_startup_validation_report().events[0]
    assert (event.surface, event.detail, event.recovered) == ("records", "loaded 1 records", True)
    second = brain.store("second")
    assert set(exported(reopen())) == {first, second}


def test_no_background_thread_is_started(brain):
    threads = len(os.listdir("/proc/self/task"))
    brain.start_background(60)
    assert (brain.is_background_running(), len(os.listdir("/proc/self/task"))) == (False, threads)


def test_tools_and_sources_are_judged(brain):
    for _ in range(3):
        brain.record_tool_failure("search")
    assert (brain.is_tool_available("search"), list(brain.tool_health())) == (False, ["search"])
    brain.record_tool_success("search")
    assert brain.is_tool_available("search")

    brain.set_credibility_override("example.org", 7)
    assert (brain.get_credibility("https://example.org/a"), brain.get_credibility("example.org:x@evil.com")) == (1, 0.5)
