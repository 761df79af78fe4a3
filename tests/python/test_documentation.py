"""The README's example prints what the README says, and every example runs, in the guide too."""

import re
import subprocess
import sys
from pathlib import Path

import pytest

import vesk

PROJECT = Path(__file__).resolve().parents[2]
EXAMPLES = sorted((PROJECT / "examples").glob("*.py"))
GUIDE_EXAMPLES = re.findall(r"```python\n(.*?)```", (PROJECT / "docs" / "guide.md").read_text(), re.S)


def run(script, cwd):
    package_root = str(Path(vesk.__file__).parents[1])
    completed = subprocess.run(
        [sys.executable, "-c", script],
        cwd=cwd,
        env={"PYTHONPATH": package_root},
        capture_output=True,
        text=True,
        timeout=120,
    )
    assert completed.returncode == 0, completed.stderr
    return completed.stdout


def test_the_readme_example_prints_its_shown_output(tmp_path):
    readme = (PROJECT / "README.md").read_text()
    example = re.search(r"```python\n(.*?)```", readme, re.S).group(1)
    shown = re.search(r"prints\n\n```text\n(.*?)```", readme, re.S).group(1)
    assert run(example.replace("/tmp/ex/memory", str(tmp_path / "memory")), tmp_path) == shown


@pytest.mark.parametrize("example", EXAMPLES, ids=[path.stem for path in EXAMPLES])
def test_the_example_runs(example, tmp_path):
    run(example.read_text(), tmp_path)


@pytest.mark.parametrize("example", GUIDE_EXAMPLES, ids=[f"guide-{n}" for n in range(len(GUIDE_EXAMPLES))])
def test_the_guide_example_runs(example, tmp_path):
    run(example, tmp_path)
