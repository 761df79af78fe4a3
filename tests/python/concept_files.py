"""Concepts in the form of their file. Writing it is the way to set what discovery decides by itself."""

import json


def concept(id, **fields):
    defaults = {
        "id": id,
        "key": id,
        "namespace": "default",
        "semantic_type": "fact",
        "belief_ids": ["b1", "b2"],
        "record_ids": ["r1"],
        "core_terms": ["deploy"],
        "shell_terms": [],
        "tags": [],
        "support_mass": 2.0,
        "confidence": 0.8,
        "stability": 2.0,
        "cohesion": 0.5,
        "abstraction_score": 0.8,
        "state": "Stable",
        "last_updated": 0.0,
    }
    return defaults | fields


def write_concepts(directory, concepts=(), **modes):
    directory.mkdir(exist_ok=True)
    layer = {
        "concepts": {each["id"]: each for each in concepts},
        "key_index": {each["key"]: each["id"] for each in concepts},
    }
    (directory / "concepts.cog").write_text(json.dumps(layer | modes))
