"""A causal layer in its file form."""

# Without the counts that older files lack.
PATTERN = {
    "id": "ca-1",
    "key": "default:a→b",
    "namespace": "default",
    "cause_belief_ids": ["a"],
    "effect_belief_ids": ["b"],
    "cause_record_ids": ["r1"],
    "effect_record_ids": ["r2"],
    "support_count": 2,
    "counterevidence": 0,
    "transition_lift": 0.4,
    "temporal_consistency": 1.0,
    "outcome_stability": 0.5,
    "causal_strength": 0.7,
    "state": "Stable",
    "last_updated": 1.5,
}
LAYER = {
    "patterns": {"ca-1": PATTERN},
    "key_index": {PATTERN["key"]: "ca-1"},
    "temporal_budget_mode": "NearbySuccessors",
    "evidence_mode": "ExplicitTrusted",
    "last_corpus_fingerprint": 2**64 - 1,
}
