#!/usr/bin/env python3
"""list_dependencies.py PROGRAM OUTPUT

Writes the table of the Debian packages whose shared libraries PROGRAM
links (directly or through other libraries, as the dynamic loader resolves
them): one line per package, "name TAB version TAB licence", sorted by name.
The licence is read from the package's copyright file: the License field of
its "Files: *" paragraph in the machine-readable format, else the first
License field, else the licences its text names, in its order. Libraries of the build
itself are left out; a library that belongs to no package is named by its
file. Exit code 1 when ldd or dpkg-query cannot be run."""
import os
import re
import subprocess
import sys

KNOWN = [  # names in free-form copyright texts, named in the order the text names them
    ("GNU Lesser General Public License", "LGPL"),
    ("GNU Library General Public License", "LGPL"),
    ("GCC Runtime Library Exception", "GPL-3 with the GCC runtime library exception"),
    ("GNU General Public License", "GPL"),
    ("Apache License", "Apache-2.0"),
    ("Mozilla Public License", "MPL-2.0"),
    ("Permission is hereby granted, free of charge", "MIT"),
    ("Permission to use, copy, modify, distribute, and sell", "MIT/X11"),
    ("Redistribution and use in source and binary forms", "BSD"),
    ("public domain", "public-domain"),
]


def linked_libraries(program, build_folder):
    out = subprocess.run(["ldd", program], check=True, capture_output=True, text=True).stdout
    found = set()
    for line in out.splitlines():
        match = re.search(r"=>\s*(/\S+)", line)
        if match:
            path = os.path.realpath(match.group(1))
            if not path.startswith(build_folder):
                found.add(path)
    return sorted(found)


def owning_packages(paths):
    """Package name -> library path; one dpkg-query for all paths (with and
    without the /usr prefix of the merged file system)."""
    candidates = {}
    for path in paths:
        candidates[path] = path
        candidates[path[4:] if path.startswith("/usr/") else "/usr" + path] = path
    result = subprocess.run(["dpkg-query", "-S"] + sorted(candidates), capture_output=True, text=True)
    owners, owned = {}, set()
    for line in result.stdout.splitlines():
        package, _, found = line.partition(": ")
        path = candidates.get(found.strip())
        if path and path not in owned:
            owned.add(path)
            for name in package.split(", "):
                owners.setdefault(name.split(":")[0], path)
    for path in paths:
        if path not in owned:
            owners.setdefault(os.path.basename(path), path)
    return owners


def package_versions(packages):
    result = subprocess.run(["dpkg-query", "-W", "-f=${Package}\t${Version}\n"] + packages,
                            capture_output=True, text=True)
    versions = {}
    for line in result.stdout.splitlines():
        name, _, version = line.partition("\t")
        versions[name.split(":")[0]] = version
    return versions


def licence_of(package):
    path = "/usr/share/doc/%s/copyright" % package
    try:
        with open(path, encoding="utf-8", errors="replace") as file:
            text = file.read()
    except OSError:
        return "see the library's own copyright notice"
    if text.startswith("Format:"):
        for paragraph in re.split(r"\n\s*\n", text):
            if re.search(r"^Files:\s*\*\s*$", paragraph, re.M):
                match = re.search(r"^License:\s*(.+)$", paragraph, re.M)
                if match:
                    return match.group(1).strip()
        match = re.search(r"^License:\s*(.+)$", text, re.M)
        if match:
            return match.group(1).strip()
    flat = " ".join(text.split()).lower()
    found = sorted((flat.find(phrase.lower()), name) for phrase, name in KNOWN if phrase.lower() in flat)
    names = []
    for _, name in found:
        if name not in names:
            names.append(name)
    return ", ".join(names) if names else "see " + path


def main():
    if len(sys.argv) != 3:
        sys.stderr.write("usage: list_dependencies.py PROGRAM OUTPUT\n")
        return 2
    program, output = sys.argv[1], sys.argv[2]
    build_folder = os.path.dirname(os.path.dirname(os.path.realpath(program)))
    try:
        owners = owning_packages(linked_libraries(program, build_folder))
    except (OSError, subprocess.CalledProcessError) as error:
        sys.stderr.write("list_dependencies.py: %s\n" % error)
        return 1
    versions = package_versions(sorted(owners))
    rows = ["%s\t%s\t%s" % (package, versions.get(package, ""), licence_of(package)) for package in sorted(owners)]
    with open(output + ".part", "w", encoding="utf-8") as file:
        file.write("\n".join(rows) + "\n")
    os.replace(output + ".part", output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
