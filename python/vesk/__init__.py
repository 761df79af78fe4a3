"""Vesk: a persistent, self-maintaining memory for AI agents."""

from ._core import *  # noqa: F403
from ._core import __all__ as __all__
