#!/usr/bin/env python3
"""Writes a macro of N lines for dravomac and the same program as a Lua 5.4
script, line for line, for the compiler benchmark (bench/compile.sh).

    gen_macro.py --lines N --macro BENCH.M2S --lua bench.lua [--defs DEFS.txt]
                 [--seed S] [--shape SHAPE]

Both files have exactly N lines, and line i of the script is the Lua form of
line i of the macro: a declaration line becomes a line of locals, an
assignment the same assignment, a command a call of a local function, IF /
WHILE / REPEAT / GOTO and labels their Lua forms. The few lines without a
counterpart in the other language (the macro's header and trailer, the
script's helper functions) are paired with each other, so the two programs
have the same shape.

The mix: declarations at the top; integer, real and mixed arithmetic; point
components; built-in functions; string commands (with references to the
string-definition header); system parameters; dialog calls; IF, IF/ELSE,
WHILE and REPEAT with one level of nesting; conditional GOTOs backwards and
forwards to 16 labels placed once each along the program. Expressions stay
short (the compiler has 10 integer, 10 real and 4 string temporaries per
statement) and so does the nesting.

--shape picks another program shape (the mix above is "mix", the default):
  crlf      the mix with CR LF line ends (in the script too);
  blocks    short statements in many small IF / WHILE / REPEAT blocks, nested
            up to three deep, over a handful of variables;
  strings   mostly string commands, with texts up to 60 characters;
  longexpr  long integer and real expressions, nine operators each, with up
            to four partial results waiting at once (near the temporaries'
            limit);
  gotos     80 labels and many conditional and plain GOTOs between them.

--defs writes the definition list (korvbef's text form) that the macro's
system parameters need. The output depends only on N and the seed.
"""

import argparse
import random
import sys

N_INT = 40      # A1..A40   INTEGER   / Lua a1..a40
N_DBL = 40      # X1..X40   DOUBLE    / x1..x40
N_PNT = 16      # P1..P16   PUNKT     / p1..p16 (tables with x, y, z)
N_STR = 8       # S1..S8    CHARACTER / s1..s8
N_LABEL = 16    # L1..L16   MARKE     / ::l1:: .. ::l16::
PER_LINE = 10   # names per declaration line
LABELS_PER_LINE = 16

# The string-definition header and its Lua counterpart (one local each).
STRING_DEFS = ["Punkt eingeben", "Abstand", "Ergebnis", "Fertig"]

# System parameters: name, code, type (1 integer, 2 real); Lua reads them
# from the table "param".
PARAMS = [("LAYER", 12, 1), ("RADIUS", 13, 2), ("WINKEL1", 16, 2), ("STIFT", 17, 1)]

MAX_NEST = 2

# Relative weights of the one-line statements and of the top-level items.
SIMPLE_MIX = {"int": 14, "intdiv": 4, "dbl": 12, "mixed": 6, "neg": 3, "pset": 5, "pget": 5,
              "func": 8, "string": 10, "param": 3, "dialog": 4}
ITEM_MIX = {"simple": 60, "control": 26, "dialog": 3, "goto": 3}



class Shape:
    """What a program shape changes of the mix: variables in use, labels,
    weights, nesting and block sizes, line end."""

    def __init__(self, used_int=N_INT, used_dbl=N_DBL, labels=N_LABEL, simple=None, items=None,
                 max_nest=MAX_NEST, body=(1, 3), nest_one_in=5, line_end="\n", long_texts=False):
        self.used_int, self.used_dbl, self.labels = used_int, used_dbl, labels
        self.simple = simple or SIMPLE_MIX
        self.items = items or ITEM_MIX
        self.max_nest, self.body, self.nest_one_in = max_nest, body, nest_one_in
        self.line_end, self.long_texts = line_end, long_texts


SHAPES = {
    "mix": Shape(),
    "crlf": Shape(line_end="\r\n"),
    "blocks": Shape(used_int=4, used_dbl=3, simple={"short": 10, "inc": 6},
                    items={"simple": 10, "control": 90}, max_nest=4, body=(1, 2), nest_one_in=3),
    "strings": Shape(simple={"string": 80, "dialog": 5, "int": 5}, items={"simple": 95, "control": 5},
                     long_texts=True),
    "longexpr": Shape(simple={"longint": 10, "longdbl": 10}, items={"simple": 95, "control": 5}),
    "gotos": Shape(labels=80, items={"simple": 40, "goto": 45, "jump": 10, "control": 5}),
}


class Gen:
    def __init__(self, seed, omit=(), shape=SHAPES["mix"]):
        self.r = random.Random(seed)
        self.stats = {}
        self.omit = set(omit)
        self.shape = shape

    # -- operands -----------------------------------------------------------
    def ai(self):
        return self.r.randint(1, self.shape.used_int)

    def xi(self):
        return self.r.randint(1, self.shape.used_dbl)

    def pi(self):
        return self.r.randint(1, N_PNT)

    def si(self):
        return self.r.randint(1, N_STR)

    def ic(self):
        return str(self.r.randint(1, 99))

    def rc(self):
        return "%d.%d" % (self.r.randint(0, 99), self.r.randint(1, 9))

    def count(self, kind, lines):
        self.stats[kind] = self.stats.get(kind, 0) + lines

    # -- one-line statements: (macro, lua) ------------------------------------
    def simple(self):
        mix = self.shape.simple
        kinds = [k for k in mix if k not in self.omit]
        k = self.r.choices(kinds, weights=[mix[k] for k in kinds])[0]
        self.count(k, 1)
        return getattr(self, "s_" + k)()

    def s_int(self):
        i, j, k, c = self.ai(), self.ai(), self.ai(), self.ic()
        op = self.r.choice(["+", "-", "*"])
        op2 = self.r.choice(["+", "-"])
        return ("A%d = A%d %s A%d %s %s" % (i, j, op, k, op2, c),
                "a%d = a%d %s a%d %s %s" % (i, j, op, k, op2, c))

    def s_short(self):
        i, j, c = self.ai(), self.ai(), self.ic()
        op = self.r.choice(["+", "-", "*"])
        return ("A%d = A%d %s %s" % (i, j, op, c), "a%d = a%d %s %s" % (i, j, op, c))

    def s_inc(self):
        i = self.ai()
        return ("A%d = A%d + 1" % (i, i), "a%d = a%d + 1" % (i, i))

    def long_expression(self, operand, operators):
        """Nine operators over operand(): the expression so far is put in
        parentheses behind a product up to four times, so up to four partial
        results wait at once: (macro, lua)."""
        m, l = operand()
        ops = parens = 0
        while ops < 9:
            op = self.r.choice(operators)
            if parens < 4 and ops < 8 and self.r.randrange(5) < 2:
                (am, al), (bm, bl) = operand(), operand()
                m, l = "%s * %s %s (%s)" % (am, bm, op, m), "%s * %s %s (%s)" % (al, bl, op, l)
                ops += 2
                parens += 1
            else:
                om, ol = operand()
                m, l = "%s %s %s" % (m, op, om), "%s %s %s" % (l, op, ol)
                ops += 1
        return m, l

    def int_operand(self):
        if self.r.randrange(3) == 0:
            c = self.ic()
            return c, c
        i = self.ai()
        return "A%d" % i, "a%d" % i

    def dbl_operand(self):
        if self.r.randrange(3) == 0:
            c = self.rc()
            return c, c
        i = self.xi()
        return "X%d" % i, "x%d" % i

    def s_longint(self):
        m, l = self.long_expression(self.int_operand, ["+", "-", "*"])
        i = self.ai()
        return "A%d = %s" % (i, m), "a%d = %s" % (i, l)

    def s_longdbl(self):
        m, l = self.long_expression(self.dbl_operand, ["+", "-", "*", "/"])
        i = self.xi()
        return "X%d = %s" % (i, m), "x%d = %s" % (i, l)

    def text(self):
        if not self.shape.long_texts:
            return "Text %d" % self.r.randint(1, 9999)
        words = ["Punkt", "Abstand", "Linie", "Kreis", "Ebene", "Schraffur", "Blatt", "Mass"]
        return " ".join(self.r.choice(words) for _ in range(self.r.randint(2, 7)))[:60]

    def s_intdiv(self):
        i, j, c, d = self.ai(), self.ai(), self.ic(), self.ic()
        return ("A%d = (A%d + %s) / %s" % (i, j, c, d),
                "a%d = (a%d + %s) // %s" % (i, j, c, d))

    def s_dbl(self):
        i, j, k, c = self.xi(), self.xi(), self.xi(), self.rc()
        op = self.r.choice(["+", "-", "*", "/"])
        op2 = self.r.choice(["+", "-", "*"])
        return ("X%d = X%d %s %s %s X%d" % (i, j, op, c, op2, k),
                "x%d = x%d %s %s %s x%d" % (i, j, op, c, op2, k))

    def s_mixed(self):
        i, j, k, c = self.xi(), self.ai(), self.xi(), self.rc()
        return ("X%d = A%d * %s - X%d / 2" % (i, j, c, k),
                "x%d = a%d * %s - x%d / 2" % (i, j, c, k))

    def s_neg(self):
        i, j, c = self.xi(), self.xi(), self.rc()
        return ("X%d = -X%d + %s" % (i, j, c), "x%d = -x%d + %s" % (i, j, c))

    def s_pset(self):
        p, c, j, v = self.pi(), self.r.choice("XYZ"), self.xi(), self.rc()
        return ("P%d.%s = X%d + %s" % (p, c, j, v),
                "p%d.%s = x%d + %s" % (p, c.lower(), j, v))

    def s_pget(self):
        i, p, q = self.xi(), self.pi(), self.pi()
        c, d = self.r.choice("XYZ"), self.r.choice("XYZ")
        return ("X%d = P%d.%s - P%d.%s" % (i, p, c, q, d),
                "x%d = p%d.%s - p%d.%s" % (i, p, c.lower(), q, d.lower()))

    def s_func(self):
        r = self.r
        k = r.randrange(4)
        if k == 0:
            i, j, c = self.xi(), self.xi(), self.rc()
            return ("X%d = WURZEL(X%d * X%d + %s)" % (i, j, j, c),
                    "x%d = sqrt(x%d * x%d + %s)" % (i, j, j, c))
        if k == 1:
            i, p, q = self.xi(), self.pi(), self.pi()
            return ("X%d = DISTANZ(P%d, P%d)" % (i, p, q),
                    "x%d = distanz(p%d, p%d)" % (i, p, q))
        if k == 2:
            i, j, c = self.ai(), self.xi(), self.rc()
            return ("A%d = INT(X%d * %s)" % (i, j, c), "a%d = toint(x%d * %s)" % (i, j, c))
        i, j = self.xi(), self.xi()
        return ("X%d = ABS(X%d) + SIN(X%d)" % (i, j, j),
                "x%d = abs(x%d) + sin(x%d)" % (i, j, j))

    def s_string(self):
        r = self.r
        k = r.randrange(7)
        s = self.si()
        if k == 0:
            text = self.text()
            return ('STRCPY(S%d, "%s")' % (s, text), 's%d = "%s"' % (s, text))
        if k == 1:
            t = self.si()
            return ("STRCAT(S%d, S%d)" % (s, t), "s%d = s%d .. s%d" % (s, s, t))
        if k == 2:
            n = r.randint(1, len(STRING_DEFS))
            return ("STRCPY(S%d, @%d)" % (s, n), "s%d = str%d" % (s, n))
        if k == 3:
            j = self.xi()
            return ("S%d = VARTEXT(X%d, (F8.3))" % (s, j), 's%d = fmt("%%8.3f", x%d)' % (s, j))
        if k == 4:
            i = self.ai()
            return ("S%d = VARTEXT(A%d, (I6))" % (s, i), 's%d = fmt("%%6d", a%d)' % (s, i))
        if k == 5:
            i = self.ai()
            return ("A%d = STRLEN(S%d)" % (i, s), "a%d = #s%d" % (i, s))
        i = self.ai()
        text = self.text() if self.shape.long_texts else "Ende"
        return ('A%d = STRCMP(S%d, "%s")' % (i, s, text), 'a%d = strcmp(s%d, "%s")' % (i, s, text))

    def s_param(self):
        name, _code, ptype = self.r.choice(PARAMS)
        lname = name.lower()
        if self.r.randrange(2) == 0:
            if ptype == 1:
                i = self.ai()
                return ("A%d = $%s + 1" % (i, name), "a%d = param.%s + 1" % (i, lname))
            i = self.xi()
            return ("X%d = $%s * 2.0" % (i, name), "x%d = param.%s * 2.0" % (i, lname))
        if ptype == 1:
            i = self.ai()
            return ("$%s = A%d" % (name, i), "param.%s = a%d" % (lname, i))
        i = self.xi()
        return ("$%s = X%d" % (name, i), "param.%s = x%d" % (lname, i))

    def s_dialog(self):
        r = self.r
        k = r.randrange(5)
        n = r.randint(1, 40)
        if k == 0:
            i, c = self.ai(), self.ic()
            return ("DLGSETINT(%d, A%d, 0, %s)" % (n, i, c),
                    "dlgsetint(%d, a%d, 0, %s)" % (n, i, c))
        if k == 1:
            i, c = self.xi(), self.rc()
            return ("DLGSETDBL(%d, X%d, 0.0, %s, 3)" % (n, i, c),
                    "dlgsetdbl(%d, x%d, 0.0, %s, 3)" % (n, i, c))
        if k == 2:
            s = self.si()
            return ("DLGSETSTRING(%d, S%d, 40)" % (n, s), "dlgsetstring(%d, s%d, 40)" % (n, s))
        if k == 3:
            i = self.ai()
            return ("DLGSETCHECK(%d, A%d)" % (n, i), "dlgsetcheck(%d, a%d)" % (n, i))
        i = self.ai()
        return ("DLGSHOW(%d, A%d)" % (n, i), "dlgshow(%d, a%d)" % (n, i))

    # -- conditions -------------------------------------------------------------
    def relop(self):
        m = self.r.choice(["<", "<=", "==", "<>", ">", ">="])
        return m, ("~=" if m == "<>" else m)

    def compare(self):
        m, l = self.relop()
        if self.r.randrange(2) == 0:
            i, c = self.ai(), self.ic()
            return "A%d %s %s" % (i, m, c), "a%d %s %s" % (i, l, c)
        i, j = self.xi(), self.xi()
        return "X%d %s X%d" % (i, m, j), "x%d %s x%d" % (i, l, j)

    def condition(self):
        """The parenthesised condition of IF, WHILE and UNTIL; Lua writes it
        without the outer parentheses."""
        k = self.r.randrange(6)
        m1, l1 = self.compare()
        if k < 4:
            return "(%s)" % m1, l1
        m2, l2 = self.compare()
        if k == 4:
            word = self.r.choice(["AND", "OR"])
            return ("((%s) %s (%s))" % (m1, word, m2), "(%s) %s (%s)" % (l1, word.lower(), l2))
        return "(NOT (%s))" % m1, "not (%s)" % l1

    # -- items: lists of (depth, macro, lua) ---------------------------------
    def body(self, depth, nest):
        out = []
        for _ in range(self.r.randint(*self.shape.body)):
            if nest < self.shape.max_nest and self.r.randrange(self.shape.nest_one_in) == 0:
                out += self.control(depth, nest + 1)
            else:
                m, l = self.simple()
                out.append((depth, m, l))
        return out

    def control(self, depth, nest):
        k = self.r.choices(["if", "ifelse", "while", "repeat"], weights=[6, 6, 4, 3])[0]
        cm, cl = self.condition()
        if k == "if":
            out = [(depth, "IF %s THEN" % cm, "if %s then" % cl)]
            out += self.body(depth + 1, nest)
            out.append((depth, "ENDIF", "end"))
        elif k == "ifelse":
            out = [(depth, "IF %s THEN" % cm, "if %s then" % cl)]
            out += self.body(depth + 1, nest)
            out.append((depth, "ELSE", "else"))
            out += self.body(depth + 1, nest)
            out.append((depth, "ENDIF", "end"))
        elif k == "while":
            out = [(depth, "WHILE %s" % cm, "while %s do" % cl)]
            out += self.body(depth + 1, nest)
            out.append((depth, "ENDWHILE", "end"))
        else:
            out = [(depth, "REPEAT", "repeat")]
            out += self.body(depth + 1, nest)
            out.append((depth, "UNTIL %s" % cm, "until %s" % cl))
        self.count(k, 2 + (k == "ifelse"))
        return out

    def dialog_block(self):
        out = [(0, "DLGINIT()", "dlginit()")]
        for _ in range(self.r.randint(2, 4)):
            out.append((0,) + self.s_dialog())
        i = self.ai()
        out.append((0, "DLGSHOW(1, A%d)" % i, "dlgshow(1, a%d)" % i))
        self.count("dialog", len(out))
        return out

    def goto(self, label):
        i, c = self.ai(), self.ic()
        self.count("goto", 3)
        return [(0, "IF (A%d > %s) THEN" % (i, c), "if a%d > %s then" % (i, c)),
                (1, "GOTO L%d" % label, "goto l%d" % label),
                (0, "ENDIF", "end")]

    def jump(self, label):
        self.count("goto", 1)
        return [(0, "GOTO L%d" % label, "goto l%d" % label)]

    def item(self, placed):
        """One top-level item; placed is the number of labels placed so far."""
        mix = self.shape.items
        kinds = [k for k in mix if k not in self.omit]
        k = self.r.choices(kinds, weights=[mix[k] for k in kinds])[0]
        if k == "control":
            return self.control(0, 1)
        if k == "dialog":
            return self.dialog_block()
        if k in ("goto", "jump"):
            # Backwards to the last label placed, or forwards to the next one
            # (a plain jump only forwards, so that the program still ends).
            targets = []
            if placed >= 1 and k == "goto":
                targets.append(placed)
            if placed < self.shape.labels:
                targets.append(placed + 1)
            if not targets:
                m, l = self.simple()
                return [(0, m, l)]
            label = self.r.choice(targets)
            return self.goto(label) if k == "goto" else self.jump(label)
        m, l = self.simple()
        return [(0, m, l)]


def names(prefix, count, first):
    return ["%s%d" % (prefix, n) for n in range(first, min(first + PER_LINE, count + 1))]


def header(shape):
    """The lines before the statements: (macro, lua) pairs."""
    pairs = []
    for n, text in enumerate(STRING_DEFS, 1):
        pairs.append(('@%d = "%s"' % (n, text), 'local str%d = "%s"' % (n, text)))
    pairs.append(("BEGIN MAKRO BENCH",
                  "local sqrt, abs, sin, fmt = math.sqrt, math.abs, math.sin, string.format"))
    pairs.append(('MWTITEL = "Benchmark"', 'local title = "Benchmark"'))

    def block(keyword, prefix, count, init):
        for first in range(1, count + 1, PER_LINE):
            ns = names(prefix, count, first)
            pairs.append(("%s %s" % (keyword, ", ".join(ns)),
                          "local %s = %s" % (", ".join(n.lower() for n in ns),
                                             ", ".join([init] * len(ns)))))

    block("INTEGER", "A", N_INT, "0")
    block("DOUBLE", "X", N_DBL, "0.0")
    block("PUNKT", "P", N_PNT, "{x = 0.0, y = 0.0, z = 0.0}")
    block("CHARACTER", "S", N_STR, '""')
    labels = ", ".join("L%d" % n for n in range(1, min(LABELS_PER_LINE, shape.labels) + 1))
    helpers = ("local param, distanz, toint, strcmp, dlginit, dlgsetint, dlgsetdbl, "
               "dlgsetstring, dlgsetcheck, dlgshow = {layer = 0, radius = 0.0, winkel1 = 0.0, "
               "stift = 0}, function(p, q) return p.x - q.x end, math.floor, "
               "function(a, b) return a < b and -1 or 0 end, function() end, function() end, "
               "function() end, function() end, function() end, function() end")
    pairs.append(("MARKE " + labels, helpers))
    # Lua needs no label declarations: its helpers stand on the first line
    # instead, and a "do end" on each further one.
    for first in range(1 + LABELS_PER_LINE, shape.labels + 1, LABELS_PER_LINE):
        last = min(first + LABELS_PER_LINE, shape.labels + 1)
        pairs.append(("MARKE " + ", ".join("L%d" % n for n in range(first, last)), "do end"))
    return pairs


TRAILER = ("ENDE MAKRO", "return title")


def generate(lines, seed, macro_out, lua_out, omit=(), shape=SHAPES["mix"]):
    head = header(shape)
    n_label = shape.labels
    budget = lines - len(head) - 1
    if budget < n_label + 1:
        sys.exit("gen_macro: at least %d lines" % (len(head) + n_label + 2))
    g = Gen(seed, omit, shape)
    body = []
    placed = 0
    while True:
        # Labels stand at even distances; the last one shortly before the end.
        while placed < n_label and len(body) >= (placed + 1) * budget // (n_label + 1):
            placed += 1
            body.append((0, "L%d:" % placed, "::l%d::" % placed))
        left = budget - len(body) - (n_label - placed)
        if left <= 0:
            break
        item = g.item(placed)
        if len(item) > left:
            m, l = g.simple()
            item = [(0, m, l)]
        body += item
    while placed < n_label:
        placed += 1
        body.append((0, "L%d:" % placed, "::l%d::" % placed))

    nl = shape.line_end
    with open(macro_out, "w", newline="") as mf, open(lua_out, "w", newline="") as lf:
        for m, l in head:
            mf.write(m + nl)
            lf.write(l + nl)
        chunk_m, chunk_l = [], []
        for depth, m, l in body:
            pad = "  " * depth
            chunk_m.append(pad + m + nl)
            chunk_l.append(pad + l + nl)
            if len(chunk_m) >= 65536:
                mf.write("".join(chunk_m))
                lf.write("".join(chunk_l))
                chunk_m, chunk_l = [], []
        mf.write("".join(chunk_m))
        lf.write("".join(chunk_l))
        mf.write(TRAILER[0] + nl)
        lf.write(TRAILER[1] + nl)
    return g.stats, len(head) + len(body) + 1


def write_defs(path):
    with open(path, "w") as f:
        f.write("# System parameters of the benchmark macro (korvbef build).\n")
        f.write("menu 3000 ZEICHNEN\n")
        for name, code, ptype in PARAMS:
            f.write("param %d %s %d\n" % (code, name, ptype))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--lines", type=int, required=True)
    ap.add_argument("--macro", required=True)
    ap.add_argument("--lua", required=True)
    ap.add_argument("--defs")
    ap.add_argument("--seed", type=int, default=7)
    ap.add_argument("--shape", default="mix", choices=sorted(SHAPES),
                    help="program shape (default: mix)")
    ap.add_argument("--omit", default="",
                    help="comma-separated statement kinds to leave out (e.g. dialog,string)")
    args = ap.parse_args()
    omit = [k for k in args.omit.split(",") if k]
    shape = SHAPES[args.shape]
    unknown = [k for k in omit if k not in shape.simple and k not in shape.items]
    if unknown:
        sys.exit("gen_macro: unknown kind %s (kinds: %s)"
                 % (", ".join(unknown), ", ".join(sorted(set(shape.simple) | set(shape.items)))))
    stats, total = generate(args.lines, args.seed, args.macro, args.lua, omit, shape)
    if args.defs:
        write_defs(args.defs)
    mix = ", ".join("%s %d" % kv for kv in sorted(stats.items(), key=lambda kv: -kv[1]))
    print("gen_macro: %s, %d lines each (statement lines by kind: %s)" % (args.shape, total, mix),
          file=sys.stderr)


if __name__ == "__main__":
    main()
