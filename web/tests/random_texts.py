#!/usr/bin/env python3
"""Random expression texts for comparing two builds of the evaluator: nested groups, every
function, powers, numbers of every size, the variables, and some broken texts."""
import random
import sys

FUNCTIONS = ["SIN", "COS", "TAN", "ARCTAN", "ARCSIN", "ARCCOS", "EXP", "LN", "SQR", "SQRT",
             "ABS", "FA"]
VARIABLES = ["T", "X", "Y", "Z", "R", "S", "C", "N", "J", "PI"]


def number(rng):
    kind = rng.random()
    if kind < 0.4:
        return str(rng.randint(0, 20))
    if kind < 0.8:
        return f"{rng.uniform(0, 10):.{rng.randint(1, 6)}f}"
    return f"{rng.uniform(1, 10):.3f}E{rng.randint(-30, 30)}"


def expression(rng, depth):
    if depth <= 0 or rng.random() < 0.25:
        return rng.choice(VARIABLES) if rng.random() < 0.5 else number(rng)
    kind = rng.random()
    if kind < 0.35:
        name = rng.choice(FUNCTIONS)
        arg = expression(rng, depth - 1)
        if name == "FA":
            arg = str(rng.randint(0, 25)) if rng.random() < 0.8 else arg
        return f"{name}({arg})"
    if kind < 0.85:
        op = rng.choice("+-*/^")
        return f"({expression(rng, depth - 1)}{op}{expression(rng, depth - 1)})"
    if kind < 0.92:
        return f"-{expression(rng, depth - 1)}"
    # a slip a person makes: a dropped bracket, a doubled operator, a stray letter
    text = expression(rng, depth - 1)
    slips = [text + ")", "(" + text, text + "*", text + "**2", text + "Q"]
    return rng.choice(slips)


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 10000
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    rng = random.Random(seed)
    for _ in range(count):
        print(expression(rng, rng.randint(1, 6)))


if __name__ == "__main__":
    main()
