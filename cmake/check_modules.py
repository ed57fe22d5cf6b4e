#!/usr/bin/env python3
"""Checks that the modules of engine/ and game/ depend one way, as the README's module map says.

Every folder of engine/ and game/ with an rr_library is a module; its files are those of the
folder and of its subfolders that are no module of their own. The check fails when:

- a file of engine/ includes a file of game/ (the engine knows nothing of the game);
- a game module includes a game module that is not below it in GAME_ORDER;
- a module's DEPS differ from the modules its files include: every included module must be
  listed, and nothing else. One include needs no DEPS entry: engine/app/Engine.h, the engine
  context, which only declares its services and is included from anywhere;
- the DEPS of the modules form a cycle.

Usage: check_modules.py [ROOT]   (ROOT is the project's folder, by default this file's parent's)
"""
import pathlib
import re
import sys

# A game module may include only the game modules of a lower rank.
GAME_ORDER = {
    "core": 0,
    "economy": 1, "input": 1, "feedback": 1,
    "ui": 2,
    "board": 3,
    "rope": 4,
    # Nothing but the scenes uses the upgrades and the debug tools.
    "upgrades": 5, "debug": 5,
    "scenes": 6,
}

CONTEXT_HEADER = "engine/app/Engine.h"
LIBRARY = re.compile(r"rr_library\(\s*(\w+)((?:\s+DEPS)?[^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"((?:engine|game)/[^"]+)"', re.M)


def find_modules(root):
    """Folder (relative, posix) -> (module name, set of project DEPS names)."""
    folders = {}
    for cmake in sorted(root.glob("engine/**/CMakeLists.txt")) + sorted(
            root.glob("game/**/CMakeLists.txt")):
        match = LIBRARY.search(cmake.read_text())
        if not match:
            continue
        words = match.group(2).split()
        deps = set(words[words.index("DEPS") + 1:]) if "DEPS" in words else set()
        folders[cmake.parent.relative_to(root).as_posix()] = (match.group(1), deps)
    names = {name for name, _ in folders.values()}
    return {folder: (name, deps & names) for folder, (name, deps) in folders.items()}


def owner(path, folders):
    """The module folder a project path belongs to (the deepest module folder above it)."""
    parts = path.split("/")
    for end in range(len(parts) - 1, 0, -1):
        folder = "/".join(parts[:end])
        if folder in folders:
            return folder
    return None


def problems(root):
    root = pathlib.Path(root)
    folders = find_modules(root)
    found = []
    included = {folder: set() for folder in folders}  # module folders each module includes
    context_only = {folder: True for folder in folders}  # engine/app reached only by Engine.h
    for source in sorted(list(root.glob("engine/**/*.h")) + list(root.glob("engine/**/*.cpp")) +
                         list(root.glob("game/**/*.h")) + list(root.glob("game/**/*.cpp"))):
        path = source.relative_to(root).as_posix()
        module = owner(path, folders)
        if module is None:
            continue
        for target in INCLUDE.findall(source.read_text(errors="replace")):
            if path.startswith("engine/") and target.startswith("game/"):
                found.append(f"{path}: the engine includes the game ({target})")
                continue
            other = owner(target, folders)
            if other is None or other == module:
                continue
            included[module].add(other)
            if other == "engine/app" and target != CONTEXT_HEADER:
                context_only[module] = False
            if module.startswith("game/") and other.startswith("game/"):
                found += order_problems(path, module, other, target)

    for folder, (name, deps) in sorted(folders.items()):
        names = {folders[other][0]: other for other in included[folder]}
        needed = {n for n, other in names.items()
                  if not (other == "engine/app" and context_only[folder])}
        for missing in sorted(needed - deps):
            found.append(f"{folder}/CMakeLists.txt: {name} includes {missing} but does not "
                         f"list it in DEPS")
        for extra in sorted(deps - set(names)):
            found.append(f"{folder}/CMakeLists.txt: {name} lists {extra} in DEPS but includes "
                         f"nothing of it")
    found += cycle_problems(folders)
    return found


def order_problems(path, module, other, target):
    mine = GAME_ORDER.get(module.split("/")[1])
    theirs = GAME_ORDER.get(other.split("/")[1])
    if mine is None:
        return [f"{module} has no place in the module order (cmake/check_modules.py GAME_ORDER)"]
    if theirs is None:
        return []  # reported for that module's own files
    if theirs >= mine:
        return [f"{path}: {module} includes {target}, which is not below it in the module order"]
    return []


def cycle_problems(folders):
    graph = {name: deps for name, deps in folders.values()}
    state = {}  # name -> "open" while on the walk's path, "done" after
    found = []

    def walk(name, path):
        state[name] = "open"
        for dep in sorted(graph.get(name, ())):
            if state.get(dep) == "open":
                cycle = path[path.index(dep):] + [dep]
                found.append("the DEPS form a cycle: " + " -> ".join(cycle))
            elif dep not in state:
                walk(dep, path + [dep])
        state[name] = "done"

    for name in sorted(graph):
        if name not in state:
            walk(name, [name])
    return found


def main():
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent
    found = problems(root)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} module problem(s); the order is in the README's module map")
        return 1
    print("The modules depend one way.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
