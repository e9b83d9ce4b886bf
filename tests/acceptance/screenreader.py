#!/usr/bin/python3
"""What a screen reader learns of the program over AT-SPI, for the scenarios.

  screenreader.py focused   the object with the keyboard focus: its role, name,
                            description and text, one to a line
  screenreader.py objects   every object of the program's windows, a line
                            each: role, name, description and text,
                            tab-separated
  screenreader.py listen    prints "listening", then a line for each change of
                            an object's name or description as a screen reader
                            hears it: the change, the object's name, the new
                            value, tab-separated
"""
import sys

import pyatspi

PROGRAM = "parlendo"


def flat(text):
    return (text or "").replace("\n", "\\n").replace("\t", "\\t")


def line(*fields):
    print("\t".join(flat(field) for field in fields), flush=True)


def program():
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == PROGRAM:
            return application
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return ""
    return text.getText(0, text.characterCount)


def describe(node):
    return node.getRoleName(), node.name, node.description, text_of(node)


def focused():
    application = program()
    if application is None:
        return 1
    for node in walk(application):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            for field in describe(node):
                print(flat(field))
            return 0
    return 1


def objects():
    application = program()
    if application is None:
        return 1
    for node in walk(application):
        line(*describe(node))
    return 0


def heard(event):
    application = event.source.getApplication() if event.source is not None else None
    if application is not None and application.name == PROGRAM:
        # The change carries no value of its own: the object says what it now is.
        line(event.type, event.source.name, event.source.description if event.type.endswith("description") else event.source.name)


def listen():
    pyatspi.Registry.registerEventListener(
        heard,
        "object:property-change:accessible-description",
        "object:property-change:accessible-name",
    )
    print("listening", flush=True)
    pyatspi.Registry.start()
    return 0


if __name__ == "__main__":
    commands = {"focused": focused, "objects": objects, "listen": listen}
    if len(sys.argv) != 2 or sys.argv[1] not in commands:
        sys.stderr.write(__doc__)
        sys.exit(2)
    sys.exit(commands[sys.argv[1]]())
