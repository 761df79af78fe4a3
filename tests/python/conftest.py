import pytest
from review_files import lay_out

from vesk import Vesk


@pytest.fixture
def directory(tmp_path):
    """Where the memory lives. Labelled snapshots land beside it, still inside tmp_path."""
    return tmp_path / "memory"


@pytest.fixture
def reopen(directory):
    """Closes the engine that it gave last, and opens the directory anew."""
    opened = []

    def open_again(password=None):
        while opened:
            opened.pop().close()
        opened.append(Vesk(str(directory), password))
        return opened[0]

    yield open_again
    while opened:
        opened.pop().close()


@pytest.fixture
def brain(reopen):
    return reopen()


@pytest.fixture
def laid_out(directory, reopen):
    """Opens a memory whose layer files and correction log hold exactly what it is given."""

    def open_with(**layers):
        lay_out(directory, **layers)
        return reopen()

    return open_with
