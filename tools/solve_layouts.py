#!/usr/bin/python3
"""Checks every layout file: the file rules, then that its clues have
exactly one solution.

Clues are per colour: a line gives each colour's runs in order, not how the
colours interleave, and runs of two colours may touch. The solver narrows
every line to the values some filling of that line allows, repeats until
nothing changes, then tries the values of an open cell in turn
(backtracking), stopping at the second solution.

usage: solve_layouts.py FILE_OR_FOLDER...   (exit 1 on any failure)
"""
import os
import sys
import xml.etree.ElementTree as ET

MAX_COLOURS = 6
MAX_ROW_RUNS = 8
MAX_COL_RUNS = 7


def runs_of(line, value):
    out, n = [], 0
    for v in line:
        if v == value:
            n += 1
        elif n:
            out.append(n)
            n = 0
    if n:
        out.append(n)
    return out


def read_layout(path):
    """(grid, errors) for one file."""
    errors = []
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        return None, ["not XML: %s" % e]
    info = root.find("info")
    if info is None:
        return None, ['no "info"']
    rows = int(info.get("rows", "0"))
    cols = int(info.get("cols", "0"))
    lines = [l.get("line", "") for l in root.findall("line")]
    if rows < 1 or cols < 1:
        errors.append("size %dx%d" % (rows, cols))
    if len(lines) != rows:
        errors.append("%d lines for %d rows" % (len(lines), rows))
    grid = []
    for i, text in enumerate(lines):
        if len(text) != cols:
            errors.append("line %d has %d characters for %d cols" % (i + 1, len(text), cols))
        grid.append([int(ch) if ch in "123456789" else 0 for ch in text[:cols].ljust(cols, "0")])
    values = sorted({v for row in grid for v in row if v})
    if len(values) > MAX_COLOURS:
        errors.append("%d colours" % len(values))
    if values != list(range(1, len(values) + 1)):
        errors.append("values %s are not 1..%d" % (values, len(values)))
    for value in values:
        for r, row in enumerate(grid):
            if len(runs_of(row, value)) > MAX_ROW_RUNS:
                errors.append("row %d has more than %d runs of %d" % (r + 1, MAX_ROW_RUNS, value))
        for c in range(cols):
            col = [grid[r][c] for r in range(len(grid))]
            if len(runs_of(col, value)) > MAX_COL_RUNS:
                errors.append("column %d has more than %d runs of %d" % (c + 1, MAX_COL_RUNS, value))
    return grid, errors


def line_options(clues, colours, domains):
    """For one line: the values each cell can take in some filling that
    matches the per-colour clues and the cell domains; None when no filling
    exists."""
    n = len(domains)
    start = tuple((0, 0) for _ in colours)

    def step(state, value):
        new = []
        for ci, c in enumerate(colours):
            k, run = state[ci]
            runs = clues[ci]
            if value == c:
                if run == 0:
                    if k >= len(runs):
                        return None
                    run = 1
                else:
                    run += 1
                    if run > runs[k]:
                        return None
            elif run:
                if run != runs[k]:
                    return None
                k, run = k + 1, 0
            new.append((k, run))
        return tuple(new)

    def accepting(state):
        for ci in range(len(colours)):
            k, run = state[ci]
            runs = clues[ci]
            if run:
                if run != runs[k] or k + 1 != len(runs):
                    return False
            elif k != len(runs):
                return False
        return True

    forward = [set() for _ in range(n + 1)]
    forward[0].add(start)
    trans = [dict() for _ in range(n)]
    for i in range(n):
        for s in forward[i]:
            for v in domains[i]:
                t = step(s, v)
                if t is not None:
                    forward[i + 1].add(t)
                    trans[i].setdefault(s, []).append((v, t))
    alive = {s for s in forward[n] if accepting(s)}
    if not alive:
        return None
    options = [set() for _ in range(n)]
    for i in range(n - 1, -1, -1):
        keep = set()
        for s, moves in trans[i].items():
            for v, t in moves:
                if t in alive:
                    options[i].add(v)
                    keep.add(s)
        alive = keep
    return options


def solve(row_clues, col_clues, colours, rows, cols, limit=2):
    """Up to limit solutions (lists of rows)."""
    solutions = []
    every = set([0] + colours)

    def propagate(domains):
        dirty_rows, dirty_cols = set(range(rows)), set(range(cols))
        while dirty_rows or dirty_cols:
            if dirty_rows:
                r = dirty_rows.pop()
                opts = line_options(row_clues[r], colours, [domains[r][c] for c in range(cols)])
                if opts is None:
                    return False
                for c in range(cols):
                    if opts[c] != domains[r][c]:
                        domains[r][c] = opts[c]
                        dirty_cols.add(c)
            else:
                c = dirty_cols.pop()
                opts = line_options(col_clues[c], colours, [domains[r][c] for r in range(rows)])
                if opts is None:
                    return False
                for r in range(rows):
                    if opts[r] != domains[r][c]:
                        domains[r][c] = opts[r]
                        dirty_rows.add(r)
        return True

    def search(domains):
        if len(solutions) >= limit or not propagate(domains):
            return
        open_cells = [(len(domains[r][c]), r, c) for r in range(rows) for c in range(cols) if len(domains[r][c]) > 1]
        if not open_cells:
            solutions.append([[next(iter(domains[r][c])) for c in range(cols)] for r in range(rows)])
            return
        _, r, c = min(open_cells)
        for v in sorted(domains[r][c]):
            trial = [[set(d) for d in row] for row in domains]
            trial[r][c] = {v}
            search(trial)
            if len(solutions) >= limit:
                return

    search([[set(every) for _ in range(cols)] for _ in range(rows)])
    return solutions


def clues_of(grid):
    rows, cols = len(grid), len(grid[0])
    colours = sorted({v for row in grid for v in row if v})
    row_clues = [[runs_of(grid[r], c) for c in colours] for r in range(rows)]
    col_clues = [[runs_of([grid[r][x] for r in range(rows)], c) for c in colours] for x in range(cols)]
    return row_clues, col_clues, colours


def check_file(path):
    grid, errors = read_layout(path)
    if errors:
        return errors
    row_clues, col_clues, colours = clues_of(grid)
    solutions = solve(row_clues, col_clues, colours, len(grid), len(grid[0]))
    if not solutions:
        return ["no solution"]
    if len(solutions) > 1:
        diff = [(r + 1, c + 1) for r in range(len(grid)) for c in range(len(grid[0]))
                if solutions[0][r][c] != solutions[1][r][c]]
        return ["more than one solution; they differ at (row, col) %s" % diff[:12]]
    if solutions[0] != grid:
        return ["the only solution is not the picture"]
    return []


def main(args):
    files = []
    for a in args:
        if os.path.isdir(a):
            for base, _, names in os.walk(a):
                files += [os.path.join(base, n) for n in sorted(names) if n.endswith(".xml")]
        else:
            files.append(a)
    if not files:
        print("no layout files given")
        return 1
    failed = 0
    for f in sorted(files):
        errors = check_file(f)
        print("%s: %s" % (f, "; ".join(errors) if errors else "one solution"))
        failed += 1 if errors else 0
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
