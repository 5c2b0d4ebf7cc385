#!/usr/bin/env python3
"""Folder-level include cycles in game/.

Reads every `#include "game/<folder>/..."` in game/**/*.h and *.cpp, builds
the graph "folder A includes a header of folder B" and prints its strongly
connected components of more than one folder, i.e. the folders that sit in an
include cycle. Exits 1 when there is any.

    scripts/folder-cycles.py [SOURCE_ROOT]      (default: this checkout)
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"game/([^/"]+)/')


def folder_graph(root):
    graph = {}
    for path in sorted((root / "game").rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        folder = path.relative_to(root / "game").parts[0]
        edges = graph.setdefault(folder, set())
        for line in path.read_text(errors="replace").splitlines():
            m = INCLUDE.match(line)
            if m and m.group(1) != folder:
                edges.add(m.group(1))
                graph.setdefault(m.group(1), set())
    return graph


def strongly_connected(graph):
    """Tarjan's algorithm, iterative so deep graphs need no recursion."""
    index, low, on_stack, stack, result = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph[child]))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                result.append(sorted(component))
    return result


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    graph = folder_graph(root)
    cycles = [c for c in strongly_connected(graph) if len(c) > 1]
    for component in cycles:
        print("cycle:", " ".join(component))
    print("folders in include cycles:", sum(len(c) for c in cycles), "of", len(graph))
    return 1 if cycles else 0


if __name__ == "__main__":
    sys.exit(main())
