#!/usr/bin/env python3
"""Line and branch coverage of the product (the library and rixhex, not the
tests) after a run of the suite in a coverage build.

    python3 tests/coverage_report.py BUILD [--goal PERCENT]

Reads the gcov data of every object of the build with `gcov --json-format`
and keeps the lines of the product's sources (conv/ and cli/); a line
counts as reached where any translation unit ran it (a header's inline code
runs in many, the tests' among them). Prints the
line and branch coverage of each file, then every unreached line and every
branch never taken, and exits 1 where the line coverage is below the goal
(100 by default). Lines listed in tests/coverage_exclusions.txt are left out:
each entry names a file and the line's text exactly, with the bound that
makes it unreachable, and an entry that matches no line is itself a fault.
"""
import argparse
import collections
import gzip
import json
import os
import subprocess
import sys

def gcov_files(build):
    """The JSON gcov report of every object of the build that ran."""
    for root in [build]:
        for directory, _, names in os.walk(root):
            for name in sorted(names):
                if name.endswith(".gcda"):
                    data = os.path.join(directory, name)
                    out = subprocess.run(["gcov", "--json-format", "--stdout", "--branch-probabilities",
                                          "--object-directory", data, data],
                                         capture_output=True, check=True, cwd=build).stdout
                    if out[:2] == b"\x1f\x8b":
                        out = gzip.decompress(out)
                    yield json.loads(out)


def read_exclusions(path):
    """(file, line text) -> reason."""
    exclusions = {}
    if not os.path.exists(path):
        return exclusions
    with open(path) as f:
        for raw in f:
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            source, text, reason = (part.strip() for part in line.split(" | ", 2))
            exclusions[(source, text)] = reason
    return exclusions


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--goal", type=float, default=100.0)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    source_root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    exclusions = read_exclusions(os.path.join(source_root, "tests", "coverage_exclusions.txt"))

    line_counts = collections.defaultdict(lambda: collections.defaultdict(int))  # file -> line -> count
    branch_counts = collections.defaultdict(lambda: collections.defaultdict(list))  # file -> line -> [counts]
    for report in gcov_files(build):
        for entry in report["files"]:
            path = os.path.relpath(os.path.join(report["current_working_directory"], entry["file"]), source_root)
            if not (path.startswith("conv/") or path.startswith("cli/")):
                continue
            for line in entry["lines"]:
                number = line["line_number"]
                line_counts[path][number] += line["count"]
                counts = [b["count"] for b in line["branches"] if not b.get("throw")]
                if counts:
                    merged = branch_counts[path][number]
                    if len(merged) < len(counts):
                        merged.extend([0] * (len(counts) - len(merged)))
                    for i, c in enumerate(counts):
                        merged[i] += c

    used_exclusions = set()
    unreached = []
    total_lines = reached_lines = total_branches = taken_branches = 0
    rows = []
    for path in sorted(line_counts):
        with open(os.path.join(source_root, path), errors="replace") as f:
            text = f.read().split("\n")
        lines = line_counts[path]
        file_total = file_reached = 0
        for number in sorted(lines):
            source_text = text[number - 1].strip() if number <= len(text) else ""
            if (path, source_text) in exclusions:
                used_exclusions.add((path, source_text))
                continue
            file_total += 1
            if lines[number] > 0:
                file_reached += 1
            else:
                unreached.append((path, number, source_text))
        file_branches = sum(len(b) for b in branch_counts[path].values())
        file_taken = sum(1 for b in branch_counts[path].values() for c in b if c > 0)
        total_lines += file_total
        reached_lines += file_reached
        total_branches += file_branches
        taken_branches += file_taken
        rows.append((path, file_reached, file_total, file_taken, file_branches))

    print("%-40s %14s %16s" % ("file", "lines", "branches"))
    for path, reached, total, taken, branches in rows:
        print("%-40s %5d/%-5d %3.0f%% %6d/%-6d %3.0f%%" % (path, reached, total, 100.0 * reached / max(total, 1), taken,
                                                        branches, 100.0 * taken / max(branches, 1)))
    line_rate = 100.0 * reached_lines / max(total_lines, 1)
    branch_rate = 100.0 * taken_branches / max(total_branches, 1)
    print("product: lines %d/%d (%.2f%%), branches %d/%d (%.2f%%), %d lines excluded as unreachable" % (
        reached_lines, total_lines, line_rate, taken_branches, total_branches, branch_rate, len(used_exclusions)))
    for path, number, source_text in unreached:
        print("unreached line %s:%d: %s" % (path, number, source_text))
    never = [(p, n, c) for p in sorted(branch_counts) for n in sorted(branch_counts[p])
             for c in [sum(1 for x in branch_counts[p][n] if x == 0)] if c]
    print("branches never taken: %d, on %d lines" % (sum(c for _, _, c in never), len(never)))
    for path, number, count in never:
        print("  %s:%d: %d of %d" % (path, number, count, len(branch_counts[path][number])))
    stale = sorted(set(exclusions) - used_exclusions)
    for path, source_text in stale:
        print("exclusion matches no line: %s | %s" % (path, source_text))
    if stale or line_rate < args.goal:
        print("coverage below the goal of %.2f%% of lines" % args.goal if not stale else "stale exclusions")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
