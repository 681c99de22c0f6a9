#!/usr/bin/env python3
"""Runs include-what-you-use over every translation unit under src/ and lists what it would change.

Called by scripts/iwyu, which installs the tool and configures the build first. Each .cpp is
checked with the flags of its compile command (compile_commands.json), and with it its own header
(iwyu's associated-header rule: frmMap.cpp checks frmMap.h). A header without a .cpp of its own
(handoffs.h, the umbrella headers) is checked once, through the first .cpp, in path order, that
includes it. Prints one line a change, `file:line: add|remove what`, and a summary; the line of an
addition is the last line of the file's include block, where it goes. Exits 0 when there is
nothing to change, 1 when there is, 2 when a file could not be checked.

Usage: iwyu_check.py BUILD_DIR JOBS MAPPING_FILE... [-- PATH...]   (PATH: only the .cpp files under
these files or folders)
"""

import json
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SRC = ROOT / "src"

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ANY_INCLUDE = re.compile(r"^\s*#\s*include\b")
SHOULD = re.compile(r"^(\S+) should (add|remove) these lines:$")
CORRECT = re.compile(r"^\((\S+) has correct #includes/fwd-decls\)$")
LINES = re.compile(r"//\s*lines (\d+)-\d+")
DIAGNOSTIC = re.compile(r"(^|\s)(fatal )?error: ")


def compile_commands(build):
    """The compile command of every .cpp under src/, by path, as an argument list."""
    commands = {}
    for entry in json.loads((build / "compile_commands.json").read_text()):
        path = Path(entry["directory"], entry["file"]).resolve()
        if SRC not in path.parents:
            continue
        args = entry.get("arguments") or shlex.split(entry["command"])
        commands[path] = (entry["directory"], args)
    return dict(sorted(commands.items()))


def qt_mappings(commands, build):
    """A mapping of Qt's lower-case headers to the class-named ones that include them (<QString>
    for qstring.h), made from the Qt the build uses: iwyu's own Qt
    mappings are of Qt 5. Returns the file written, or None where nothing uses Qt."""
    modules = set()
    for _, args in commands.values():
        for i, arg in enumerate(args):
            folder = args[i + 1] if arg in ("-isystem", "-I") and i + 1 < len(args) else None
            if folder and Path(folder).name.startswith("Qt") and Path(folder).is_dir():
                modules.add(Path(folder))
    entries = []
    for module in sorted(modules):
        forwards = {}
        for forward in sorted(module.iterdir()):
            if forward.suffix or not forward.is_file():
                continue
            lines = [l for l in forward.read_text(errors="replace").splitlines() if l.strip()]
            m = re.fullmatch(r'#include "(q\w+)\.h"', lines[0]) if len(lines) == 1 else None
            if m:
                forwards.setdefault(m.group(1), []).append(forward.name)
        for header, names in sorted(forwards.items()):
            # A class is taken from its own header: QMouseEvent from <QMouseEvent>, not another
            # one of qevent.h's.
            for name in names:
                entries.append(f'  {{ symbol: [ "{name}", "private", "<{name}>", "public" ] }},')
            # A header with one class-named header that is not its own is public: qdrawutil.h's
            # functions are not <QTileRules>'s.
            if len(names) == 1 and names[0].lower() != header:
                continue
            # iwyu offers the first public header of a private one: qstring.h's own <QString>.
            names.sort(key=lambda name: (name.lower() != header, len(name), name))
            # Plain names, not patterns: iwyu tries every pattern on every include, three times
            # as slow.
            for name in names:
                for private in (f"<{header}.h>", f"<{module.name}/{header}.h>"):
                    entries.append(f'  {{ include: [ "{private}", "private", "<{name}>", "public" ] }},')
    if not entries:
        return None
    out = build / "iwyu" / "qt.imp"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text("# Made by scripts/iwyu_check.py from the Qt headers installed.\n[\n"
                   + "\n".join(entries).rstrip(",") + "\n]\n")
    return out


def quoted_includes(path):
    """The headers under src/ that a file includes by a quoted name."""
    found = set()
    for line in path.read_text(errors="replace").splitlines():
        m = INCLUDE.match(line)
        if m and (SRC / m.group(1)).is_file():
            found.add((SRC / m.group(1)).resolve())
    return found


def headers_to_check_also(sources):
    """Each header under src/ without a .cpp of its own, and the .cpp that checks it: the first,
    in path order, that includes it, else the first that includes it through other headers.
    Returns {source: [header]} and the headers no .cpp reaches."""
    lonely = {h.resolve() for h in SRC.rglob("*.h") if not h.with_suffix(".cpp").exists()}
    direct = {source: quoted_includes(source) for source in sources}
    chosen, taken = {}, set()
    for source, headers in direct.items():
        for header in sorted((headers & lonely) - taken):
            chosen.setdefault(source, []).append(header)
            taken.add(header)
    for source, headers in direct.items():
        reached, todo = set(), list(headers)
        while todo:
            header = todo.pop()
            if header not in reached:
                reached.add(header)
                todo.extend(quoted_includes(header))
        for header in sorted((reached & lonely) - taken):
            chosen.setdefault(source, []).append(header)
            taken.add(header)
    return chosen, lonely - taken


def iwyu_command(args, also, mappings):
    """The compiler's arguments, with include-what-you-use in the compiler's place."""
    out = ["include-what-you-use"]
    skip = False
    for arg in args[1:]:
        if skip:
            skip = False
            continue
        if arg == "-o":
            skip = True
            continue
        # clang warns where g++ does not; a warning here is no include to change.
        if arg == "-Werror" or arg.startswith("-W"):
            continue
        out.append(arg)
    out += ["-w", "-Xiwyu", "--cxx17ns", "-Xiwyu", "--quoted_includes_first"]
    for m in mappings:
        out += ["-Xiwyu", f"--mapping_file={m}"]
    for header in also:
        out += ["-Xiwyu", f"--check_also={header}"]
    return out


def uses_qt(args):
    return any(Path(arg).name.startswith("Qt") for arg in args)


def run(job):
    source, (directory, args), also, mappings = job
    done = subprocess.run(iwyu_command(args, also, mappings), cwd=directory, capture_output=True,
                          text=True)
    return source, done.stdout + done.stderr


def last_include_line(path):
    last = 0
    for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
        if ANY_INCLUDE.match(line):
            last = number
    return last


def parse(output):
    """What iwyu said: {file: [(line, 'add'|'remove', text)]}, the files found correct, errors."""
    changes, correct, errors = {}, set(), []
    file = verb = None
    for line in output.splitlines():
        if DIAGNOSTIC.search(line):
            errors.append(line)
        m = SHOULD.match(line)
        if m:
            file, verb = Path(m.group(1)).resolve(), m.group(2)
            changes.setdefault(file, [])
            continue
        m = CORRECT.match(line)
        if m:
            correct.add(Path(m.group(1)).resolve())
            continue
        if not line.strip() or line.startswith("The full include-list"):
            file = verb = None
            continue
        if file is None:
            continue
        text = re.sub(r"^- ", "", line).strip()
        if verb == "remove":
            m = LINES.search(text)
            at = int(m.group(1)) if m else 0
            text = LINES.sub("", text).strip()
        else:
            at = last_include_line(file)
        changes[file].append((at, verb, text))
    return changes, correct, errors


def main():
    build, jobs, rest = Path(sys.argv[1]).resolve(), int(sys.argv[2]), sys.argv[3:]
    mappings, only = (rest[: rest.index("--")], rest[rest.index("--") + 1:]) if "--" in rest else (rest, [])
    commands = compile_commands(build)
    qt = qt_mappings(commands, build)
    also, unchecked = headers_to_check_also(commands)
    wanted = [Path(p).resolve() for p in only]
    jobs_list = [(s, c, also.get(s, []), mappings + ([str(qt)] if qt and uses_qt(c[1]) else []))
                 for s, c in commands.items() if not wanted or any(w == s or w in s.parents for w in wanted)]
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        results = list(pool.map(run, jobs_list))
    (build / "iwyu").mkdir(exist_ok=True)
    # iwyu's own words, which its fix_include can apply.
    (build / "iwyu" / "iwyu.out").write_text("".join(output for _, output in results))

    changes, correct, errors = {}, set(), []
    for source, output in results:
        c, ok, e = parse(output)
        for file, items in c.items():
            if items:
                changes.setdefault(file, []).extend(items)
        correct |= ok
        if e:
            errors.append((source, e))

    count = 0
    for file in sorted(changes):
        name = file.relative_to(ROOT) if ROOT in file.parents else file
        for at, verb, text in sorted(set(changes[file]), key=lambda c: (c[0], c[1] == "add", c[2])):
            print(f"{name}:{at}: {verb} {text}")
            count += 1
    seen = correct | set(changes)
    headers = {h.resolve() for h in SRC.rglob("*.h")}
    # A run over some files only checks the headers those files reach.
    missed = [] if wanted else sorted((headers - seen) | unchecked)
    for source, lines in errors:
        print(f"{source.relative_to(ROOT)}: include-what-you-use could not check it:", file=sys.stderr)
        for line in lines:
            print(f"  {line}", file=sys.stderr)
    for header in missed:
        print(f"{header.relative_to(ROOT)}: not checked (no .cpp under src/ includes it)",
              file=sys.stderr)
    files = len([f for f in changes if changes[f]])
    checked = len(jobs_list) + len(headers & seen)
    if count:
        print(f"include-what-you-use: {count} change(s) in {files} file(s) of the {checked} checked.")
    else:
        print(f"include-what-you-use: no change in the {checked} files checked under src/.")
    if errors or missed:
        return 2
    return 1 if count else 0


if __name__ == "__main__":
    sys.exit(main())
