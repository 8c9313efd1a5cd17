#!/usr/bin/env python3
"""Plants faults in real programs and counts how many `quill check` finds at
the line of the fault.

    python3 bench/seqcheck/mutate.py build-release/host/cli/quill [CORPUS_DIR]

Each file of the corpus (default: /work/shared/corpus/st) that checks
without an error gets, one at a time, each fault this script can plant in
it: a constant written, an integer given TRUE, a REAL given to a BOOL, a
';' removed, an unknown member, a positional call with an argument too many
or too few, an undeclared name, a string given to an integer. A fault is
found when an error is reported on its line; the table says, per fault,
how many were found there, how many only elsewhere, how many not at all,
and how many gave a diagnostic on another line too.
The unmutated files' diagnostics are listed first: a clean corpus gives
none.
"""
import os
import re
import subprocess
import sys
import tempfile

POU_START = re.compile(r"^\s*(PROGRAM|FUNCTION_BLOCK|FUNCTION)\s+(\w+)", re.I)
POU_END = re.compile(r"^\s*END_(PROGRAM|FUNCTION_BLOCK|FUNCTION)\b", re.I)
VAR_START = re.compile(r"^\s*(VAR|VAR_INPUT|VAR_OUTPUT|VAR_IN_OUT|VAR_TEMP|VAR_EXTERNAL|VAR_GLOBAL|VAR_ACCESS|VAR_CONFIG)\b(.*)", re.I)
VAR_END = re.compile(r"\bEND_VAR\b", re.I)
DECL = re.compile(r"([A-Za-z_]\w*(?:\s*,\s*[A-Za-z_]\w*)*)\s*:\s*([A-Za-z_]\w*)")
STATEMENT = re.compile(r"^\s*[A-Za-z_][\w.\[\]]*\s*:=.*;\s*(\(\*.*\*\))?\s*$")
# Standard functions of a fixed number of inputs.
CALL = re.compile(r"\b(SUB|DIV|MOD|LIMIT|SEL|LEN|LEFT|RIGHT|MID|ABS|SQRT|EXPT|SHL|SHR|[A-Z]+_TO_[A-Z]+)\s*\(", re.I)
IF_LINE = re.compile(r"^\s*IF\b.*\bTHEN\b", re.I)
END_IF = re.compile(r"\bEND_IF\b", re.I)
MEMBER = re.compile(r"\b([A-Za-z_]\w*)\.([A-Za-z_]\w*)\b")
STANDARD_BLOCKS = {"TON", "TOF", "TP", "CTU", "CTD", "CTUD", "R_TRIG", "F_TRIG", "SR", "RS"}
INTEGERS = {"SINT", "INT", "DINT", "LINT", "USINT", "UINT", "UDINT", "ULINT"}


def strip_comments(line):
    return re.sub(r"\(\*.*?\*\)|//.*$", "", line)


class Pou:
    def __init__(self, kind, name, first):
        self.kind, self.name, self.first = kind.upper(), name, first
        self.body = None   # index of the first line after the declarations
        self.last = None   # index of the END_ line
        self.vars = {}     # name -> (type, section, constant)
        self.sfc = False


def read_pous(lines):
    pous, pou, in_var, section, constant = [], None, False, "", False
    for i, raw in enumerate(lines):
        line = strip_comments(raw)
        if pou is None:
            m = POU_START.match(line)
            if m and not re.search(r"\bWITH\b", line, re.I):  # a program instance of a resource
                pou = Pou(m.group(1), m.group(2), i)
            continue
        if POU_END.match(line):
            pou.last = i
            if pou.body is None:
                pou.body = i
            pous.append(pou)
            pou = None
            continue
        if in_var:
            for m in DECL.finditer(line):
                for name in re.split(r"\s*,\s*", m.group(1)):
                    pou.vars[name] = (m.group(2).upper(), section, constant)
            if VAR_END.search(line):
                in_var = False
            continue
        m = VAR_START.match(line)
        if m and pou.body is None:
            section, rest = m.group(1).upper(), m.group(2)
            constant = re.search(r"\bCONSTANT\b", rest, re.I) is not None
            in_var = not VAR_END.search(rest)
            for d in DECL.finditer(rest):
                for name in re.split(r"\s*,\s*", d.group(1)):
                    pou.vars[name] = (d.group(2).upper(), section, constant)
            continue
        if re.search(r"\b(INITIAL_STEP|STEP|TRANSITION)\b", line, re.I):
            pou.sfc = True
        if pou.body is None and line.strip():
            pou.body = i
    return pous


def first_var(pou, types=None, sections=("VAR", "VAR_OUTPUT", "VAR_TEMP"), constant=False):
    for name, (t, s, c) in pou.vars.items():
        if s in sections and c == constant and (types is None or t in types):
            return name, t
    return None, None


def statement_lines(lines, pou):
    for i in range(pou.body, pou.last):
        if STATEMENT.match(strip_comments(lines[i])) and lines[i].count(";") == 1:
            yield i


def insert(lines, at, text):
    return lines[:at] + [text] + lines[at:], at


def mutations(lines, pous):
    """Yields (kind, mutated lines, 0-based line of the fault)."""
    for pou in pous:
        if pou.sfc or pou.body is None or POU_END.match(strip_comments(lines[pou.body])):
            continue
        at = pou.body
        name, _ = first_var(pou, constant=True, sections=("VAR", "VAR_GLOBAL", "VAR_EXTERNAL"))
        if name is None:
            decl = "VAR CONSTANT LIMIT_Q : INT := 10; END_VAR"
            changed = lines[:at] + [decl, "LIMIT_Q := 3;"] + lines[at:]
            yield "a constant written", changed, at + 1
        else:
            yield ("a constant written",) + insert(lines, at, f"{name} := {name};")
        name, _ = first_var(pou, INTEGERS)
        if name:
            yield ("an integer given TRUE",) + insert(lines, at, f"{name} := TRUE;")
            yield ("an integer given a string",) + insert(lines, at, f"{name} := 'text';")
        name, _ = first_var(pou, {"BOOL"})
        if name:
            yield ("a REAL given to a BOOL",) + insert(lines, at, f"{name} := 3.5;")
        for i in statement_lines(lines, pou):
            changed = list(lines)
            changed[i] = changed[i].replace(";", "", 1)
            if i + 1 < pou.last:  # the next line must hold code for the fault to matter
                yield "a ';' missing", changed, i
        declared = {p.name.upper() for p in pous} | STANDARD_BLOCKS
        for i in range(pou.body, pou.last):
            code = strip_comments(lines[i])
            m = MEMBER.search(code)
            if m and m.group(1) in pou.vars and pou.vars[m.group(1)][0] in declared:
                changed = list(lines)
                changed[i] = lines[i][: m.start(2)] + m.group(2) + "_Q" + lines[i][m.end(2):]
                yield "an unknown member", changed, i
                break
        timer = "VAR tq : TON; END_VAR"
        yield "an unknown member", lines[:at] + [timer, "tq(IN := TRUE, PT := T#1s);", "IF tq.ETX > T#0s THEN tq(IN := FALSE); END_IF;"] + lines[at:], at + 2
        yield "a block's output written", lines[:at] + [timer, "tq.Q := TRUE;"] + lines[at:], at + 1
        yield "a TIME given an integer", lines[:at] + [timer, "tq(IN := TRUE, PT := 5);"] + lines[at:], at + 1
        name, _ = first_var(pou, INTEGERS)
        if name:
            yield ("a condition not BOOL",) + insert(lines, at, f"IF {name} THEN {name} := 0; END_IF;")
        for i in range(pou.body, pou.last):
            if END_IF.search(strip_comments(lines[i])):
                changed = list(lines)
                changed[i] = END_IF.sub("END_IFF", lines[i], count=1)
                yield "END_IF misspelt", changed, i
                break
        for i in statement_lines(lines, pou):
            changed = list(lines)
            changed[i] = lines[i].replace(":=", "=", 1)
            yield "':=' written '='", changed, i
        for i in range(pou.body, pou.last):
            code = strip_comments(lines[i])
            m = CALL.search(code)
            if not m:
                continue
            close = code.find(")", m.end())
            if close < 0 or ":=" in code[m.end():close] or "(" in code[m.end():close]:
                continue
            changed = list(lines)
            changed[i] = code[:close] + ", 1" + code[close:]
            yield "an argument too many", changed, i
            args = code[m.end():close].split(",")
            if len(args) > 1:
                changed = list(lines)
                changed[i] = code[: m.end()] + ",".join(args[:-1]) + code[close:]
                yield "an argument too few", changed, i
            break
        for i in statement_lines(lines, pou):
            target = strip_comments(lines[i]).split(":=")[0].strip()
            if target in pou.vars:
                changed = list(lines)
                changed[i] = re.sub(r"\b%s\b" % re.escape(target), target + "_Q", lines[i], count=1)
                yield "an undeclared name", changed, i
                break


def check(quill, text):
    with tempfile.NamedTemporaryFile("w", suffix=".st", delete=False, encoding="latin-1") as f:
        f.write(text)
        path = f.name
    try:
        out = subprocess.run([quill, "check", path], capture_output=True, text=True, encoding="latin-1")
    finally:
        os.unlink(path)
    found = []
    for line in (out.stdout + out.stderr).splitlines():
        m = re.match(r".*?:(\d+):(\d+): (error|warning) (\w+)", line)
        if m:
            found.append((int(m.group(1)), m.group(3), m.group(4)))
    return found


def main():
    quill = sys.argv[1]
    corpus = sys.argv[2] if len(sys.argv) > 2 else "/work/shared/corpus/st"
    files = sorted(os.path.join(d, f) for d, _, fs in os.walk(corpus) for f in fs if f.endswith(".st"))
    totals, clean_files, missed, noisy = {}, 0, [], []
    print("Diagnostics of the unmutated files:")
    for path in files:
        text = open(path, encoding="latin-1").read()
        base = check(quill, text)
        for line, severity, code in base:
            print(f"  {os.path.relpath(path, corpus)}:{line} {severity} {code}")
        if any(s == "error" for _, s, _ in base):
            continue
        clean_files += 1
        lines = text.split("\n")
        for kind, changed, at in mutations(lines, read_pous(lines)):
            found = check(quill, "\n".join(changed))
            errors = [l for l, s, _ in found if s == "error"]
            t = totals.setdefault(kind, [0, 0, 0, 0])
            shift = len(changed) - len(lines)  # the lines inserted before the original ones
            before = {(l + shift if l > at else l, s, c) for l, s, c in base}
            more = [x for x in found if x[0] != at + 1 and x not in before]
            if more:
                t[3] += 1
                noisy.append(f"{os.path.relpath(path, corpus)}:{at + 1} {kind}: also {more}")
            if at + 1 in errors:
                t[0] += 1
            elif errors:
                t[1] += 1
                missed.append(f"{os.path.relpath(path, corpus)}:{at + 1} {kind}: reported on {errors}")
            else:
                t[2] += 1
                missed.append(f"{os.path.relpath(path, corpus)}:{at + 1} {kind}: not reported")
    print(f"\n{clean_files} of {len(files)} files check without an error; their mutations:")
    print(f"{'fault':28} {'at its line':>12} {'elsewhere':>10} {'missed':>7} {'more told':>10}")
    for kind, (here, elsewhere, none, more) in totals.items():
        print(f"{kind:28} {here:>8} / {here + elsewhere + none:<3} {elsewhere:>10} {none:>7} {more:>10}")
    for m in missed + noisy:
        print("  " + m)


if __name__ == "__main__":
    main()
