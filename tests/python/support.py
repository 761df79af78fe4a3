"""Helpers shared by the tests."""

import contextlib
import json
import re
import resource
import time


def record(id, content=None, **fields):
    """A record in its JSON form. Importing it is the way to set what `store` decides by itself."""
    now = time.time()
    defaults = {
        "id": id,
        "content": content or f"content of {id}",
        "level": "Working",
        "strength": 1.0,
        "activation_count": 0,
        "created_at": now,
        "last_activated": now,
        "tags": [],
        "connections": {},
        "content_type": "text",
        "metadata": {},
    }
    return defaults | fields


def silent(id, **fields):
    """A record that recall cannot find by its text, so that only its tags and links decide its score."""
    return record(id, "...", **fields)


def beyond_range(content, field, number):
    """`content` as JSON text, with `number` (which Python's floats may not hold) as the value of every `field`."""
    return re.sub(f'"{field}": [^,}}\\]]+', f'"{field}": {number}', json.dumps(content))


def plant(brain, *records):
    brain.import_json(json.dumps(records))


def exported(brain):
    """Every record in its JSON form, by id."""
    return {each["id"]: each for each in json.loads(brain.export_json())}


def corrections(directory):
    """The lines of the audit log that record a correction."""
    return [line for line in (directory / "brain.audit").read_text().splitlines() if '"target_kind"' in line]


@contextlib.contextmanager
def full_disk():
    """No file can grow inside the block."""
    limits = resource.getrlimit(resource.RLIMIT_FSIZE)
    resource.setrlimit(resource.RLIMIT_FSIZE, (0, limits[1]))
    try:
        yield
    finally:
        resource.setrlimit(resource.RLIMIT_FSIZE, limits)
