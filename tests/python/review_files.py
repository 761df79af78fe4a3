"""Builds a memory directory whose layers and correction log are known exactly."""

import json

from belief_files import belief, layer as belief_layer
from causal_files import PATTERN


def pattern(id, state="Stable", causes=(), effects=(), namespace="default", **fields):
    defaults = PATTERN | {
        "id": id,
        "key": f"{namespace}:{id}",
        "namespace": namespace,
        "cause_belief_ids": list(causes),
        "effect_belief_ids": list(effects),
        "cause_record_ids": [],
        "effect_record_ids": [],
        "state": state,
    }
    return defaults | fields


def hint(id, state="Stable", beliefs=(), namespace="default", **fields):
    defaults = {
        "id": id,
        "key": f"{namespace}:{id}",
        "namespace": namespace,
        "domain": f"domain of {id}",
        "action_kind": "Warn",
        "recommendation": f"advice of {id}",
        "trigger_causal_ids": [],
        "trigger_concept_ids": [],
        "trigger_belief_ids": list(beliefs),
        "supporting_record_ids": [],
        "cause_record_ids": [],
        "confidence": 0.75,
        "utility_score": 0.5,
        "risk_score": 0.25,
        "policy_strength": 0.5,
        "state": state,
        "last_updated": 1.5,
    }
    return defaults | fields


def correction(kind, id, at=1_700_000_000_000, operation="deprecate", reason="why"):
    """One line of the audit log, written `at` milliseconds after the epoch."""
    return {"kind": kind, "id": id, "at": at, "operation": operation, "reason": reason}


def audit_line(entry):
    return json.dumps(
        {
            "timestamp": entry["at"],
            "time_iso": "2023-11-14T22:13:20Z",
            "action": {
                "correction": {
                    "target_kind": entry["kind"],
                    "target_id": entry["id"],
                    "operation": entry["operation"],
                    "reason": entry["reason"],
                }
            },
            "session_id": "session_1",
        }
    )


def lay_out(directory, beliefs=(), patterns=(), hints=(), corrections=()):
    """Writes the layer files and the audit log that the next open reads."""
    directory.mkdir(exist_ok=True)
    (directory / "beliefs.cog").write_text(json.dumps(belief_layer(*beliefs)))
    causal = {
        "patterns": {each["id"]: each for each in patterns},
        "key_index": {each["key"]: each["id"] for each in patterns},
        "temporal_budget_mode": "NearbySuccessors",
        "evidence_mode": "ExplicitTrusted",
    }
    (directory / "causal.cog").write_text(json.dumps(causal))
    policies = {"hints": {each["id"]: each for each in hints}, "key_index": {each["key"]: each["id"] for each in hints}}
    (directory / "policies.cog").write_text(json.dumps(policies))
    (directory / "brain.audit").write_text("".join(audit_line(each) + "\n" for each in corrections))
