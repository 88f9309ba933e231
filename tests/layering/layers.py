#!/usr/bin/env python3
"""The direction of the game's folders, checked on every include.

Each folder of src/ sits on one layer. A file may include its own folder and
any folder on a lower layer; folders on the same layer know nothing of each
other. An include that points up or across is reported with its file and
line, and so is any cycle in the folder graph. docs/architecture.md draws the
same layers and says what each folder holds.

Usage: layers.py SRC_DIR
"""
import collections
import os
import re
import sys

# Lowest first. Each row: the folders of one layer.
LAYERS = [
    ["tempodash"],           # the build's generated settings header
    ["engine"],              # scenes, objects, UI widgets, audio, files: knows nothing of the game
    ["core", "render"],      # the game's small shared rules / the SDL2 + OpenGL front end
    ["data"],                # the player's record, catalogues, managers of progress
    ["platform"],            # the desktop's stand-ins for the store, ads networks, vibration, video
    ["net"],                 # downloads, transfers, connectivity, the main-thread dispatcher
    ["ui"],                  # the panel shell: manager, base panel, style, small panels, audio
    ["level"],               # the run: road, car, notes, robots, the run's battle strip
    ["ads"],                 # mediation, house ads, analytics, cross-promotion and its tiles
    ["menus"],               # main view, song list, settings, download panel
    ["progress"],            # results, revive, shops, garage, chests, tasks, leaderboard
    ["battle"],              # match and battle results
    ["startup"],             # splash, loading, terms, the first panel
    ["app", "server"],       # the programs and the composition root / the user server
    ["import"],              # the song importer program
]

# Trees outside src/ that a folder may include on top of the layers.
OUTSIDE = {"import": {"tools"}}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of():
    rank = {}
    for i, row in enumerate(LAYERS):
        for folder in row:
            rank[folder] = i
    return rank


def scan(src):
    """Yields (folder, file, line number, included folder) for every include across folders."""
    for dirpath, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".hpp", ".cpp", ".cc")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, src)
            folder = rel.split(os.sep)[0]
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m or "/" not in m.group(1):
                        continue
                    target = m.group(1).split("/")[0]
                    if target != folder:
                        yield folder, rel, number, target


def cycles(edges):
    """Every folder cycle, each as a list of folders, found by depth-first search."""
    found, state, stack = [], {}, []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == 1:
                found.append(stack[stack.index(nxt):] + [nxt])
            elif nxt not in state:
                visit(nxt)
        stack.pop()
        state[node] = 2

    for node in sorted(edges):
        if node not in state:
            visit(node)
    return found


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    src = sys.argv[1]
    rank = layer_of()
    folders = sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)))
    problems = []
    for folder in folders:
        if folder not in rank:
            problems.append(f"src/{folder}: a folder with no layer (add it to LAYERS and docs/architecture.md)")
    edges = collections.defaultdict(set)
    for folder, rel, number, target in scan(src):
        edges[folder].add(target)
        if target in OUTSIDE.get(folder, ()):
            continue
        if folder not in rank:
            continue
        if target not in rank:
            problems.append(f"src/{rel}:{number}: includes {target}/, which is not a layer")
        elif rank[target] > rank[folder]:
            problems.append(f"src/{rel}:{number}: {folder} includes {target}, a higher layer")
        elif rank[target] == rank[folder]:
            problems.append(f"src/{rel}:{number}: {folder} includes {target}, a folder beside it")
    for cycle in cycles(edges):
        problems.append("folder cycle: " + " -> ".join(cycle))
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) against the layers", file=sys.stderr)
        return 1
    print(f"{len(folders)} folders, every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
