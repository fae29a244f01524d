#!/usr/bin/env python3
"""The layer rule of the tree: vlcore (core/) and vltools (tools/) meet only
in the module interface (interface/).

  check_layers.py <source folder> <targets.txt>

Fails (exit 1, one line a fault) when
- a target of one plug-in links, directly or through others, a target of the
  other, or has a folder of the other on its include path;
- a source of one plug-in includes a header of the other;
- the interface links, has on its include path or includes either plug-in;
- a circle of includes spans two folders of one side (a unit is a header
  with its source of the same name; tests are left out): the folders of a
  side point one way only.
targets.txt is written by the build (cmake/layers.cmake).
"""
import os
import re
import sys

SIDES = ("core", "tools", "interface")
FORBIDDEN = {"core": {"tools"}, "tools": {"core"}, "interface": {"core", "tools"}}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_ENDINGS = (".h", ".hpp", ".c", ".cc", ".cpp", ".inc")


def side_of(rel):
    first = rel.replace("\\", "/").split("/", 1)[0]
    return first if first in SIDES else None


def read_targets(path):
    targets = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) != 4:
                continue
            name, folder, links, includes = fields
            targets[name] = (folder, [l for l in links.split("|") if l],
                             [i for i in includes.split("|") if i])
    return targets


def named_targets(item, targets):
    """The targets an item of a link or include list names, generator
    expressions included ($<LINK_LIBRARY:WHOLE_ARCHIVE,x>, $<TARGET_PROPERTY:x,...>)."""
    return [t for t in re.findall(r"[A-Za-z0-9_.:+-]+", item) if t in targets]


def check_targets(source, targets):
    faults = []
    for name, (folder, links, includes) in sorted(targets.items()):
        side = side_of(folder)
        if not side:
            continue
        seen, todo = set(), [name]
        while todo:
            t = todo.pop()
            for item in targets[t][1] + [i for i in targets[t][2] if i.startswith("$<")]:
                for dep in named_targets(item, targets):
                    if dep not in seen:
                        seen.add(dep)
                        todo.append(dep)
        for dep in sorted(seen):
            dep_side = side_of(targets[dep][0])
            if dep_side in FORBIDDEN[side]:
                faults.append(f"{name} ({folder}) links {dep} ({targets[dep][0]})")
        for inc in includes:
            if inc.startswith("$<"):
                continue
            rel = os.path.relpath(os.path.realpath(inc), os.path.realpath(source))
            inc_side = side_of(rel)
            if inc_side in FORBIDDEN[side]:
                faults.append(f"{name} ({folder}) has {rel} on its include path")
    return faults


def check_sources(source):
    faults = []
    for side in SIDES:
        for dirpath, _, files in os.walk(os.path.join(source, side)):
            for file in files:
                if not file.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.join(dirpath, file)
                rel = os.path.relpath(path, source)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        name = m.group(1)
                        beside = os.path.normpath(os.path.join(dirpath, name))
                        if os.path.exists(beside):
                            target = os.path.relpath(beside, source)
                        else:
                            own = [s for s in SIDES if os.path.exists(os.path.join(source, s, name))]
                            if side in own or "interface" in own or not own:
                                continue
                            target = os.path.join(own[0], name)
                        if side_of(target) in FORBIDDEN[side]:
                            faults.append(f"{rel}:{number} includes {target}")
    return faults


def check_circles(source):
    faults = []
    for side in SIDES:
        base = os.path.join(source, side)
        edges = {}
        for dirpath, _, files in os.walk(base):
            if "/tests" in (dirpath + "/").replace(base, ""):
                continue
            for file in files:
                if not file.endswith((".h", ".cpp")):
                    continue
                unit = os.path.splitext(os.path.relpath(os.path.join(dirpath, file), base))[0]
                out = edges.setdefault(unit, set())
                with open(os.path.join(dirpath, file), encoding="utf-8", errors="replace") as f:
                    for line in f:
                        m = INCLUDE.match(line)
                        if not m or not m.group(1).endswith(".h"):
                            continue
                        name = m.group(1)
                        for candidate in (os.path.join(dirpath, name), os.path.join(base, name)):
                            if os.path.exists(candidate):
                                target = os.path.splitext(os.path.relpath(os.path.normpath(candidate), base))[0]
                                if target != unit:
                                    out.add(target)
                                break
        for circle in strongly_connected(edges):
            folders = sorted({os.path.dirname(u) for u in circle})
            if len(folders) > 1:
                faults.append(f"{side}: a circle of includes spans {', '.join(folders)}: "
                              f"{' '.join(sorted(circle))}")
    return faults


def strongly_connected(edges):
    """The components of more than one unit (Tarjan, without recursion)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for root in sorted(edges):
        if root in index:
            continue
        work = [(root, iter(sorted(edges.get(root, ()))))]
        index[root] = low[root] = counter
        counter += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    unit = stack.pop()
                    on_stack.discard(unit)
                    component.append(unit)
                    if unit == node:
                        break
                if len(component) > 1:
                    found.append(component)
    return found


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip())
        return 2
    source, graph = sys.argv[1], sys.argv[2]
    faults = check_targets(source, read_targets(graph)) + check_sources(source) + check_circles(source)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s): the plug-ins meet only in interface/, folders point one way")
        return 1
    print("the plug-ins meet only in the module interface")
    return 0


if __name__ == "__main__":
    sys.exit(main())
