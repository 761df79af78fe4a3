"""Builds the content of a belief file."""


def belief(id, records=(), **fields):
    """A settled belief in its JSON form, with the records of its one hypothesis."""
    defaults = {
        "id": id,
        "key": f"default:{id}:fact",
        "hypothesis_ids": [f"h-{id}"],
        "winner_id": f"h-{id}",
        "state": "Resolved",
        "score": 0.6,
        "confidence": 0.8,
        "support_mass": 1.0,
        "conflict_mass": 0.0,
        "stability": 2.0,
        "volatility": 0.0,
        "world_verdict": "EvidenceDebt",
        "last_updated": 1.5,
    }
    return defaults | fields, list(records)


def layer(*beliefs):
    numbers = dict.fromkeys(["score", "confidence", "support_mass", "conflict_mass", "recency", "consistency"], 0.5)
    return {
        "beliefs": {each["id"]: each for each, _ in beliefs},
        "hypotheses": {
            f"h-{each['id']}": {"id": f"h-{each['id']}", "belief_id": each["id"], "prototype_record_ids": records}
            | numbers
            for each, records in beliefs
        },
        "key_index": {each["key"]: each["id"] for each, _ in beliefs},
        "record_index": {id: f"h-{each['id']}" for each, records in beliefs for id in records},
        "coarse_key_mode": "Standard",
        "claim_similarity_override": None,
    }
