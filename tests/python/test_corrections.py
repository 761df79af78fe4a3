"""The correction log, and the beliefs that were corrected last."""

import pytest
from review_files import belief, correction


def test_the_log_lists_every_correction_in_file_order_as_dicts(laid_out):
    brain = laid_out(corrections=[correction("belief", "b1", 2), correction("causal_pattern", "ca", 1)])
    log = brain.get_correction_log()
    assert [list(each) for each in log] == [
        ["timestamp", "time_iso", "target_kind", "target_id", "operation", "reason", "session_id"]
    ] * 2
    assert log[0] == {
        "timestamp": 2,
        "time_iso": "2023-11-14T22:13:20Z",
        "target_kind": "belief",
        "target_id": "b1",
        "operation": "deprecate",
        "reason": "why",
        "session_id": "session_1",
    }
    assert [each["target_id"] for each in log] == ["b1", "ca"]


def test_a_target_is_matched_exactly(laid_out):
    brain = laid_out(
        corrections=[correction("belief", "b1", 1, "first"), correction("belief", "B1"), correction("belief", "b1", 3)]
    )
    assert [each["timestamp"] for each in brain.get_correction_log_for_target("belief", "b1")] == [1, 3]
    assert brain.get_correction_log_for_target("belief", "b") == []
    assert brain.get_correction_log_for_target("policy_hint", "b1") == []
    with pytest.raises(TypeError, match="target_id"):
        brain.get_correction_log_for_target("belief", 1)


def test_a_fresh_memory_has_no_corrections(brain):
    assert brain.get_correction_log() == []
    assert brain.get_correction_log_for_target("belief", "b1") == []
    assert brain.get_recently_corrected_beliefs() == []


def test_a_deprecation_is_logged_and_its_belief_listed_once(laid_out):
    brain = laid_out(beliefs=[belief("b1")])
    assert brain.deprecate_belief("b1") and brain.deprecate_belief_with_reason("b1", "wrong")
    assert [each["reason"] for each in brain.get_correction_log_for_target("belief", "b1")] == [
        "manual_deprecation",
        "wrong",
    ]
    assert [each["id"] for each in brain.get_recently_corrected_beliefs()] == ["b1"]


def test_recent_beliefs_come_newest_first_and_skip_what_is_gone(laid_out):
    brain = laid_out(
        beliefs=[belief(name) for name in ["old", "tied-early", "tied-late", "new"]],
        corrections=[
            correction("belief", "old", 10),
            correction("belief", "tied-early", 20),
            correction("belief", "tied-late", 20),
            correction("belief", "gone", 25),
            correction("causal_pattern", "old", 30),
            correction("belief", "new", 30),
            correction("belief", "old", 5),
        ],
    )
    ids = lambda limit: [each["id"] for each in brain.get_recently_corrected_beliefs(limit)]
    assert ids(None) == ["new", "tied-late", "tied-early", "old"]
    assert ids(1) == ["new"]
    assert ids(0) == []
    assert ids(1000) == ids(None)
    with pytest.raises(OverflowError):
        brain.get_recently_corrected_beliefs(-1)
    with pytest.raises(TypeError, match="limit"):
        brain.get_recently_corrected_beliefs("2")

