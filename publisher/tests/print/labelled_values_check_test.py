#!/usr/bin/env python3
"""How labelled_values_check.py reads a table row from the words of its pages.

A row split over two pages continues below the next page's repeated head
line, down to the next row's start, also where its key column goes on there
(the rest of an applicability): the values on that line belong to the row,
those of the next row do not.
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from labelled_values_check import Instance  # noqa: E402

HEADS = ["Wire", "To equipment"]
HEAD_LINE = [(50.0, 100.0, "Wire"), (330.0, 100.0, "To"), (345.0, 100.0, "equipment")]


def split_row_pages():
    """A wire whose row starts at the foot of one page and ends on the next."""
    first = HEAD_LINE + [(50.0, 700.0, "RL2AA"), (330.0, 700.0, "Distribution"), (380.0, 700.0, "module"),
                         (50.0, 712.0, "Applicable"), (95.0, 712.0, "to:"), (50.0, 800.0, "DMC-X-057A-A"),
                         (120.0, 800.0, "|")]
    second = HEAD_LINE + [(50.0, 112.0, "Mk9)"), (330.0, 112.0, "(VV1)"), (50.0, 124.0, "Harness"),
                          (50.0, 150.0, "GE2AA"), (330.0, 150.0, "Relay"), (365.0, 150.0, "(Rel)")]
    return [first, second]


def row(*values):
    return Instance("wire", HEADS, ("Wire", "RL2AA"), [("column", "To equipment", v, True) for v in values],
                    starts=("RL2AA", "GE2AA"))


class SplitRow(unittest.TestCase):
    def test_the_rest_on_the_next_page_belongs_to_the_row(self):
        self.assertIsNone(row("Distribution module", "VV1").check(split_row_pages()))

    def test_the_next_row_is_not_the_rows_rest(self):
        failure = row("Relay").check(split_row_pages())
        self.assertIsNotNone(failure)
        self.assertIn("'Relay'", failure)


if __name__ == "__main__":
    unittest.main()
