import json
import math
import shutil
import time

import pytest
from causal_files import LAYER, PATTERN
from review_files import hint
from support import beyond_range, corrections, full_disk

from vesk import CausalEdgeKind, RouteStateClass, classify_causal_edge

HINTS = {"hints": {"h": hint("h")}, "key_index": {"default:h": "h"}}


@pytest.fixture
def with_pattern(directory, reopen):
    directory.mkdir()
    (directory / "causal.cog").write_text(json.dumps(LAYER))
    return reopen()


def saved(directory, name="causal.cog"):
    return json.loads((directory / name).read_text())


@pytest.mark.parametrize(
    "signals, kind",
    [
        ((0, 0, 0.0), "enables"),
        ((0, 5, 9.0, 0, 3), "precedes"),
        ((1, 1, 2), "causes"),
        ((3, 1, 2.0, 1, 2), "refutes"),
        ((3, 1, 2.0, 2, 2), "causes"),
        ((3, 1, 1.00000005), "enables"),
        ((3, 1, 1.0000001), "causes"),
        ((3, 1, math.nan), "enables"),
        ((2**64 - 1, 2, 2.0), "causes"),
    ],
)
def test_an_edge_is_classified_by_counterevidence_then_polarity_then_lift(signals, kind):
    assert classify_causal_edge(*signals) == kind


def test_the_enumerations_keep_their_numbers():
    assert [int(getattr(CausalEdgeKind, n)) for n in ("Precedes", "Causes", "Enables", "Refutes")] == [0, 1, 2, 3]
    assert (repr(RouteStateClass.EvidenceDebt), RouteStateClass.EvidenceDebt) == ("RouteStateClass.EvidenceDebt", 1)
    assert CausalEdgeKind.Refutes != RouteStateClass.Refuted == 3


@pytest.mark.parametrize(
    "surface, name, text, status, detail",
    [
        ("causal", "other", "", "missing_fallback", "causal store missing; started with empty causal engine"),
        ("policy", "other", "", "missing_fallback", "policy store missing; started with empty policy engine"),
        ("causal", "causal.cog", json.dumps(LAYER), "loaded", "loaded 1 causal patterns"),
        ("policy", "policies.cog", '{"hints":{},"key_index":{}}', "loaded", "loaded 0 policy hints"),
        ("causal", "causal.cog", "", "load_error_fallback", "EOF while parsing a value at line 1 column 0"),
        ("causal", "causal.cog", '{"patterns":{},"key_index":{}}', "load_error_fallback", "missing field `temporal_"),
        ("policy", "policies.cog", "[]", "load_error_fallback", "invalid length 0, expected struct PolicyEngine with 2"),
        # A number beyond its field's range reads as an infinity.
        ("causal", "causal.cog", beyond_range(LAYER, "causal_strength", "-1e39"), "loaded", "loaded 1 causal patterns"),
        ("causal", "causal.cog", beyond_range(LAYER, "last_updated", "1e400"), "loaded", "loaded 1 causal patterns"),
        ("policy", "policies.cog", beyond_range(HINTS, "policy_strength", "3.5e38"), "loaded", "loaded 1 policy hints"),
    ],
    ids=range(10),
)
def test_the_open_reports_each_layer(directory, reopen, surface, name, text, status, detail):
    directory.mkdir()
    (directory / name).write_text(text)
    (event,) = [each for each in reopen().get_startup_validation_report().events if each.surface == surface]
    assert (event.status, event.recovered) == (status, status != "loaded")
    assert event.detail.startswith(detail)


@pytest.mark.parametrize(
    "method, arguments, reason",
    [
        ("retract_causal_pattern", (), "manual_retraction"),
        ("invalidate_causal_pattern", (), "manual_invalidation"),
        ("retract_causal_pattern_with_reason", ("a coincidence",), "a coincidence"),
        ("invalidate_causal_pattern_with_reason", ("",), ""),
    ],
)
def test_an_invalidation_is_saved_and_logged(with_pattern, directory, method, arguments, reason):
    assert getattr(with_pattern, method)("unknown", *arguments) is False
    assert saved(directory) == LAYER
    assert getattr(with_pattern, method)("ca-1", *arguments) is True

    layer = saved(directory)
    pattern = layer["patterns"]["ca-1"]
    assert pattern.items() >= (PATTERN | {"state": "Invalidated", "invalidation_reason": reason}).items()
    assert (len(pattern), pattern["invalidated_at"]) == (25, pytest.approx(time.time(), abs=60))
    assert layer.items() >= (LAYER | {"patterns": layer["patterns"], "last_edges_found": 0}).items()
    (logged,) = corrections(directory)
    assert all(json.dumps(word) in logged for word in ("causal_pattern", "ca-1", "invalidate", reason))


def test_an_invalidation_that_cannot_be_saved_did_not_happen(directory, reopen):
    directory.mkdir()
    (directory / "causal.cog").write_text(json.dumps(LAYER | {"patterns": {"ca-1": PATTERN, "ca-2": PATTERN}}))
    brain = reopen()
    with full_disk(), pytest.raises(RuntimeError):
        brain.invalidate_causal_pattern("ca-1")
    assert brain.invalidate_causal_pattern("ca-2")
    assert [each["state"] for each in saved(directory)["patterns"].values()] == ["Stable", "Invalidated"]
    assert len(corrections(directory)) == 1


def test_a_save_makes_the_removed_directory_again(with_pattern, directory):
    shutil.rmtree(directory)
    assert with_pattern.invalidate_causal_pattern_with_reason("ca-1", "gone")
    assert saved(directory)["patterns"]["ca-1"]["state"] == "Invalidated"


def test_the_evidence_mode_is_saved_with_the_next_change(with_pattern, directory):
    for name, mode in [
        ("temporal_cluster_recovery", "TemporalClusterRecovery"),
        ("explicit_trusted", "ExplicitTrusted"),
        ("Explicit_Trusted", "StrictRepeatedWindows"),
    ]:
        with_pattern.set_causal_evidence_mode(name)
        assert saved(directory)["evidence_mode"] != mode
        with_pattern.retract_causal_pattern("ca-1")
        assert saved(directory)["evidence_mode"] == mode


def test_the_full_stack_trusts_explicit_links_and_its_counterpart_keeps_that(directory, reopen):
    directory.mkdir()
    (directory / "causal.cog").write_text(json.dumps(LAYER | {"evidence_mode": "StrictRepeatedWindows"}))
    brain = reopen()
    brain.enable_full_cognitive_stack()
    brain.disable_full_cognitive_stack()
    brain.retract_causal_pattern("ca-1")
    assert saved(directory)["evidence_mode"] == "ExplicitTrusted"
