#!/usr/bin/python3
"""The windows in a sway tree read from standard input (swaymsg -t get_tree -r),
one a line: 1 or 0 for whether it has the focus, then its title."""
import json
import sys


def walk(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)


for node in walk(json.load(sys.stdin)):
    if node.get("pid"):
        print(("1" if node.get("focused") else "0") + (node.get("name") or ""))
