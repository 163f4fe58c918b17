#!/usr/bin/env python3
"""Holds the include plan of the project's libraries.

Fails (exit 1) on
  - an include circle of components inside one library: a component is a
    header with its source (x.h and x.cpp), the circle runs through two or
    more components;
  - an include from a lower floor into a higher one, in the client and in the
    publishing engine (Client/README.md and publisher/README.md, "Floors");
  - a public header (include/<lib>/) that no file outside its library
    includes, directly or through another public header that one does: the
    library's own headers stay beside their sources in src/<family>/. The
    client is left out: no other folder uses it, its include/ holds its floors.

A library is a folder with a CMakeLists.txt and an include/ or src/ folder;
its code is what lies below include/ and src/ (tests, tools and programs are
not checked). An include is resolved against the including file's folder,
then the library's include/ and src/; includes of other libraries are left
out, since the libraries' own order is kept by their links.

A fault listed in scripts/check-includes.known is let through until it is
mended: a circle whose files all belong to one listed circle (it may shrink,
never grow) and a listed upward include. Any other fault fails.

  check-includes.py [--list] [--write-known] [ROOT]
    --list         prints every circle's files, not only the first few
    --write-known  writes the faults found now as the known list
"""
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
HEADER_EXT = ('.h', '.hpp')
SOURCE_EXT = ('.cpp', '.cc', '.c')

# The client's floors: a family may include its own floor and those below.
CLIENT_FLOORS = {
    'base': 0,
    'model': 1, 'cache': 1, 'server': 1,
    'operations': 2,
    'list': 3, 'toc': 3, 'dialogs': 3, 'admin': 3, 'tools': 3,
    'shell': 4,
}
CLIENT_TOP = max(CLIENT_FLOORS.values())

# The publishing engine's floors, from its entry down. Its public headers
# stand on the lowest floor, but for the run object's (run.h), which stands
# with the run.
PUBLISHER_FLOORS = {
    'library': 0, 'include': 0,
    'helpers': 1, 'messages': 1, 'settings': 1, 'database': 1, 'vocabulary': 1, 'input': 1,
    'module': 2, 'tags': 2, 'brex': 2,
    'dataset': 3, 'toc': 3, 'checks': 3,
    'output': 4, 'persist': 4, 'pubdb': 4,
    'publication': 5, 'viewer': 5, 'exports': 5, 'host': 5,
    'run': 6,
}
PUBLISHER_TOP = max(PUBLISHER_FLOORS.values())


def libraries(root):
    skip = {'.git', 'Testing'}
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in skip and not d.startswith('build') and not d.startswith('.'))
        if 'CMakeLists.txt' in files and ('src' in dirs or 'include' in dirs):
            yield folder


def code_files(library):
    for part in ('include', 'src'):
        top = os.path.join(library, part)
        for folder, dirs, files in os.walk(top):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(HEADER_EXT + SOURCE_EXT):
                    yield os.path.join(folder, name)


def stem(path):
    return os.path.splitext(path)[0]


def family_path(library, path):
    """The file's path below src/ or below include/<lib>/, without extension."""
    rel = os.path.relpath(path, library)
    parts = rel.split(os.sep)
    if parts[0] == 'include' and len(parts) > 2:
        parts = parts[2:]
    else:
        parts = parts[1:]
    return stem('/'.join(parts))


def components(library, files):
    """Maps every file to its component: a source joins the header of its
    name in its own folder, else the public header of the same family path,
    else the library's only header of that name."""
    by_family = {}
    by_name = defaultdict(list)
    for f in files:
        if f.endswith(HEADER_EXT):
            by_family.setdefault(family_path(library, f), f)
            by_name[os.path.basename(stem(f))].append(f)
    owner = {}
    for f in files:
        if f.endswith(HEADER_EXT):
            owner[f] = f
    for f in files:
        if not f.endswith(SOURCE_EXT):
            continue
        header = None
        for ext in HEADER_EXT:
            if os.path.exists(stem(f) + ext):
                header = stem(f) + ext
                break
        if header is None:
            header = by_family.get(family_path(library, f))
        if header is None and len(by_name[os.path.basename(stem(f))]) == 1:
            header = by_name[os.path.basename(stem(f))][0]
        owner[f] = header or f
    return owner


def resolve(library, including, name, known):
    for base in (os.path.dirname(including), os.path.join(library, 'include'), os.path.join(library, 'src')):
        candidate = os.path.normpath(os.path.join(base, name))
        if candidate in known:
            return candidate
    return None


def strongly_connected(graph):
    """Tarjan's components, iteratively; only those of two or more nodes."""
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
            node, edges = work[-1]
            advanced = False
            for nxt in edges:
                if nxt not in index:
                    index[nxt] = low[nxt] = counter
                    counter += 1
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(sorted(graph[nxt]))))
                    advanced = True
                    break
                if nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1:
                    result.append(sorted(group))
    return result


# Folders whose include/ no other folder uses: their headers are exempt from
# the check that a public header is used outside its library.
NOT_EXPORTED = {'Client'}


def owner_library(path, libs):
    """The innermost library folder holding path, or None."""
    best = None
    for lib in libs:
        if path.startswith(lib + os.sep) and (best is None or len(lib) > len(best)):
            best = lib
    return best


def all_code(root):
    skip = {'.git', 'Testing'}
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in skip and not d.startswith('build') and not d.startswith('.'))
        for name in sorted(files):
            if name.endswith(HEADER_EXT + SOURCE_EXT):
                yield os.path.join(folder, name)


def unused_public(root, libs):
    """Public headers that no file outside their library includes, directly or
    through a public header that is itself so used."""
    public = {}                       # include name -> header
    owner = {}
    for lib in libs:
        top = os.path.join(lib, 'include')
        for folder, dirs, files in os.walk(top):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(HEADER_EXT):
                    path = os.path.join(folder, name)
                    public.setdefault(os.path.relpath(path, top).replace(os.sep, '/'), path)
                    owner[path] = lib
    includes = {}
    used = set()
    for f in all_code(root):
        with open(f, encoding='utf-8', errors='replace') as text:
            names = INCLUDE.findall(text.read())
        includes[f] = names
        lib = owner_library(f, libs)
        for name in names:
            target = public.get(name)
            if target is None or owner[target] == lib:
                continue
            if lib and any(os.path.exists(os.path.join(base, name)) for base in (
                    os.path.dirname(f), os.path.join(lib, 'src'))):
                continue                  # the includer's own header of that name
            used.add(target)
    work = list(used)
    while work:
        header = work.pop()
        for name in includes.get(header, ()):
            target = os.path.normpath(os.path.join(os.path.dirname(header), name))
            if target not in owner:
                target = public.get(name)
            if target and owner[target] == owner[header] and target not in used:
                used.add(target)
                work.append(target)
    return sorted(h for h in owner if h not in used and os.path.relpath(owner[h], root) not in NOT_EXPORTED)


def client_floor(library, path):
    """The floor of a client file; files outside the families stand on the top."""
    parts = os.path.relpath(path, library).split(os.sep)
    family = parts[2] if parts[0] == 'include' and len(parts) > 3 else parts[1] if len(parts) > 2 else None
    return family, CLIENT_FLOORS.get(family, CLIENT_TOP)


def publisher_floor(library, path):
    """The floor of a file of the publishing engine; files outside the families
    stand on the top."""
    parts = os.path.relpath(path, library).split(os.sep)
    if parts[0] == 'include':
        family = 'run' if parts[-1] == 'run.h' else 'include'
    else:
        family = parts[1] if len(parts) > 2 else None
    return family, PUBLISHER_FLOORS.get(family, PUBLISHER_TOP)


# The libraries whose families stand on floors, and how a file's floor is found.
FLOORED = {'Client': client_floor, 'publisher': publisher_floor}


KNOWN_HEAD = """\
# Include faults let through until they are mended (scripts/check-includes.py).
# Mend them and delete their lines; add none. A circle: the line "circle" and
# its files, indented; an include from a lower floor into a higher one (in
# the client or the publishing engine): "up <source> -> <header>".
"""


def read_known(path):
    circles, ups = [], set()
    if not os.path.exists(path):
        return circles, ups
    with open(path, encoding='utf-8') as text:
        for line in text:
            if line.startswith('#') or not line.strip():
                continue
            if line.strip() == 'circle':
                circles.append(set())
            elif line.startswith((' ', '\t')) and circles:
                circles[-1].add(line.strip())
            elif line.startswith('up '):
                ups.add(line[3:].strip())
    return circles, ups


def main(argv):
    show_all = '--list' in argv
    write_known = '--write-known' in argv
    args = [a for a in argv if not a.startswith('--')]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), '..'))
    known_path = os.path.join(root, 'scripts', 'check-includes.known')
    known_circles, known_ups = read_known(known_path)
    found_circles, found_ups = [], []
    faults = 0
    for library in libraries(root):
        files = list(code_files(library))
        known = set(files)
        owner = components(library, files)
        graph = defaultdict(set)
        file_edges = []
        for f in files:
            graph[owner[f]]
            with open(f, encoding='utf-8', errors='replace') as text:
                for name in INCLUDE.findall(text.read()):
                    target = resolve(library, f, name, known)
                    if target is None:
                        continue
                    file_edges.append((f, target))
                    if owner[target] != owner[f]:
                        graph[owner[f]].add(owner[target])
        rel = lambda p: os.path.relpath(p, root)
        for circle in strongly_connected(graph):
            members = sorted({rel(f) for f in files if owner[f] in circle})
            found_circles.append(members)
            if any(set(members) <= known for known in known_circles):
                continue
            faults += 1
            print(f'include circle of {len(circle)} components ({len(members)} files) in {rel(library)}:')
            for m in members if show_all else members[:12]:
                print(f'  {m}')
            if not show_all and len(members) > 12:
                print(f'  ... {len(members) - 12} more (--list shows them)')
        floor_of = FLOORED.get(os.path.relpath(library, root))
        if floor_of:
            for source, target in file_edges:
                family, floor = floor_of(library, source)
                target_family, target_floor = floor_of(library, target)
                if target_floor > floor:
                    found_ups.append(f'{rel(source)} -> {rel(target)}')
                    if found_ups[-1] in known_ups:
                        continue
                    faults += 1
                    print(f'{rel(source)}: includes {rel(target)}, a higher floor '
                          f'({family} {floor} < {target_family} {target_floor})')
    for header in unused_public(root, list(libraries(root))):
        faults += 1
        print(f'{os.path.relpath(header, root)}: no other library includes it; '
              f'it belongs beside its sources (src/<family>/)')
    if write_known:
        with open(known_path, 'w', encoding='utf-8') as text:
            text.write(KNOWN_HEAD)
            for members in found_circles:
                text.write('circle\n' + ''.join(f'  {m}\n' for m in members))
            text.write(''.join(f'up {u}\n' for u in sorted(set(found_ups))))
        print(f'check-includes: {len(found_circles)} circles and {len(set(found_ups))} upward includes written')
        return 0
    if faults:
        print(f'check-includes: {faults} faults (not in scripts/check-includes.known)')
        return 1
    print(f'check-includes: {len(found_circles)} known circles, {len(set(found_ups))} known upward includes left')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
