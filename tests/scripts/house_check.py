#!/usr/bin/env python3
"""The house sizes: no source file under src/ over 800 lines, no function over 80.

The code is clang-formatted, so a function definition starts at column 0 (constructors with their
member-initialiser lists too) and its body ends with a `}` at column 0; lambdas inside count toward
their function. Usage: house_check.py <source root>. Prints every offender and fails if one is not
among the known ones below.
"""

import re
import sys
from pathlib import Path

MOST_FILE_LINES = 800
MOST_FUNCTION_LINES = 80

# Offenders allowed for now, each to go when it is split (none). An entry here is still printed.
KNOWN: set = set()

SOURCE_SUFFIXES = {".cpp", ".h", ".hpp", ".cc"}
# Column-0 lines that open no function body.
NOT_A_FUNCTION = re.compile(
    r"^(namespace\b|}|#|//|/\*|\*|extern\b|using\b|typedef\b|template\s*<[^>]*>\s*$|"
    r"(class|struct|union|enum)\b[^(]*$)"
)
NAME = re.compile(r"((?:[A-Za-z_]\w*::)*~?[A-Za-z_]\w*|operator\S+)\s*\(")


def function_name(head):
    """The qualified name before the first parenthesis of a definition's first line."""
    found = NAME.search(head)
    return found.group(1) if found else head.strip()


def functions(lines):
    """(name, first line, count of lines) of each column-0 definition whose body ends at column 0."""
    found = []
    i = 0
    while i < len(lines):
        line = lines[i]
        if not line or line[0].isspace() or NOT_A_FUNCTION.match(line) or "(" not in line:
            i += 1
            continue
        # A definition: its head runs to the first line holding a `{` outside a string; a
        # declaration ends with `;` first.
        j = i
        while j < len(lines) and "{" not in lines[j] and not lines[j].rstrip().endswith(";"):
            j += 1
        if j >= len(lines) or "{" not in lines[j]:
            i = j + 1
            continue
        if lines[j].rstrip().endswith("}"):  # a body on one line
            i = j + 1
            continue
        k = j + 1
        while k < len(lines) and not lines[k].startswith("}"):
            k += 1
        if k < len(lines) and re.match(r"^}\s*;?\s*(//.*)?$", lines[k]):
            found.append((function_name(line), i + 1, k - i + 1))
            i = k + 1
        else:
            i = j + 1
    return found


def offenders_in(root):
    """(key matched against KNOWN, text for the reader) of each file or function over its size."""
    offenders = []
    for path in sorted(p for p in root.rglob("*") if p.suffix in SOURCE_SUFFIXES):
        rel = path.relative_to(root).as_posix()
        lines = path.read_text(encoding="utf-8", errors="replace").split("\n")
        if lines and lines[-1] == "":
            lines.pop()
        if len(lines) > MOST_FILE_LINES:
            offenders.append((rel, f"{rel}: {len(lines)} lines (most {MOST_FILE_LINES})"))
        for name, first, count in functions(lines):
            if count > MOST_FUNCTION_LINES:
                offenders.append(
                    (f"{rel}: {name}", f"{rel}:{first}: {name} is {count} lines (most {MOST_FUNCTION_LINES})")
                )
    return offenders


def self_test():
    """The check must see a long constructor with an initialiser list and a lambda, and a long file."""
    import tempfile

    body = ["    auto f = [this] {", "        work();", "    };"] + ["    step();"] * 74
    ctor = ["Form::Form()", "    : a(1),", "      b(2) {"] + body + ["}"]  # 81 lines
    short = ["int Form::fits(int x) {"] + ["    x += 1;"] * 78 + ["    return x;", "}"]  # 81 lines
    with tempfile.TemporaryDirectory() as tmp:
        Path(tmp, "long.cpp").write_text("\n".join(ctor + short) + "\n")
        Path(tmp, "big.h").write_text("// line\n" * (MOST_FILE_LINES + 1))
        Path(tmp, "fine.h").write_text("// line\n" * MOST_FILE_LINES)
        seen = sorted(key for key, _ in offenders_in(Path(tmp)))
    want = ["big.h", "long.cpp: Form::Form", "long.cpp: Form::fits"]
    if seen != want:
        print(f"the check itself is wrong: saw {seen}, wanted {want}")
        return 1
    return 0


def main():
    if self_test():
        return 1
    root = Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    offenders = offenders_in(root)
    new = 0
    for key, text in offenders:
        known = key in KNOWN
        new += not known
        print(("known, being split: " if known else "OVER: ") + text)
    if new:
        print(f"{new} file(s) or function(s) over the house sizes")
        return 1
    print("house sizes kept")
    return 0


if __name__ == "__main__":
    sys.exit(main())
