import re

import pytest
from support import full_disk, plant, record


def test_reports_move_strength_within_bounds_and_survive_a_reopen(reopen):
    brain = reopen()
    plant(brain, record("a", strength=0.95))
    strengths = []
    for useful in [True] * 3 + [False] * 7:
        assert brain.feedback("a", useful)
        strengths.append(brain.get("a").strength)
    assert strengths == pytest.approx([1, 1, 1, 0.85, 0.7, 0.55, 0.4, 0.25, 0.1, 0], abs=1e-6)

    brain = reopen()
    assert brain.feedback_stats("a") == (3, 7, -4)
    assert re.fullmatch(r"\d{10}\.\d{3}", brain.get("a").metadata["feedback_last"])
    assert brain.feedback("missing", True) is False
    assert brain.feedback_stats("missing") is None


@pytest.mark.parametrize(
    "stored, count", [("+7", 8), ("7 ", 1), ("-1", 1), ("4294967296", 1), ("4294967295", 4294967295)]
)
def test_counts_are_read_strictly_and_never_wrap(brain, stored, count):
    plant(brain, record("a", metadata={"feedback_positive": stored}))
    brain.feedback("a", True)
    assert brain.feedback_stats("a") == (count, 0, count)


def test_a_report_that_cannot_be_saved_is_not_counted(brain):
    plant(brain, record("a"))
    with full_disk(), pytest.raises(RuntimeError):
        brain.feedback("a", False)
    assert (brain.feedback_stats("a"), brain.get("a").strength) == ((0, 0, 0), 1.0)
