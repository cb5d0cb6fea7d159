#!/usr/bin/env python3
"""Fails when an include runs upward between layers, or folders include each other in a circle."""

import re
import sys
from pathlib import Path

# What each layer may include besides itself. Harnesses (tests, benchmarks, fuzz) may include any layer.
LIBRARIES = ["engine", "foundation", "ecs", "crowd", "graph", "ui", "net", "app", "battle", "sdk"]
ALLOWED = {
    "engine": set(),
    "foundation": {"engine"},
    **{layer: {"engine", "foundation"} for layer in ("ecs", "crowd", "graph", "ui", "net")},
    "app": {"engine", "foundation", "ecs", "crowd", "graph", "ui", "net"},
    "battle": {"engine", "foundation", "ecs", "crowd", "graph", "ui", "net", "app"},
    "sdk": {"engine", "foundation", "ecs", "crowd", "graph", "ui", "net", "app"},
    "tools": set(LIBRARIES),
    "sample": set(LIBRARIES) | {"tools"},
}
HARNESSES = {"tests", "benchmarks", "fuzz"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def main(root: Path) -> int:
    faults = []
    edges: dict[str, set[str]] = {}
    for file in sorted(root.rglob("*")):
        if file.suffix not in (".h", ".cpp") or "build" in file.relative_to(root).parts[:1]:
            continue
        source = file.relative_to(root)
        layer = source.parts[0]
        if layer not in ALLOWED and layer not in HARNESSES:
            continue
        for target in INCLUDE.findall(file.read_text(encoding="utf-8", errors="replace")):
            target_layer = target.split("/")[0]
            if target_layer not in ALLOWED and target_layer not in HARNESSES:
                continue  # generated headers and the like
            if layer in ALLOWED and target_layer != layer and target_layer not in ALLOWED[layer]:
                faults.append(f"{source}: includes {target}, above or beside its layer")
            if layer not in HARNESSES:
                edges.setdefault(str(source.parent), set()).add(str(Path(target).parent))

    for cycle in circles(edges):
        faults.append("folders include each other in a circle: " + " -> ".join(cycle + cycle[:1]))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


def circles(edges: dict[str, set[str]]) -> list[list[str]]:
    """The strongly connected groups of more than one folder (Tarjan's algorithm)."""
    index: dict[str, int] = {}
    low: dict[str, int] = {}
    stack: list[str] = []
    on_stack: set[str] = set()
    groups: list[list[str]] = []

    def visit(node: str) -> None:
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for next_node in sorted(edges.get(node, ())):
            if next_node == node:
                continue
            if next_node not in index:
                visit(next_node)
                low[node] = min(low[node], low[next_node])
            elif next_node in on_stack:
                low[node] = min(low[node], index[next_node])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    sys.setrecursionlimit(10000)
    for node in sorted(edges):
        if node not in index:
            visit(node)
    return groups


if __name__ == "__main__":
    sys.exit(main(Path(sys.argv[1] if len(sys.argv) > 1 else ".")))
