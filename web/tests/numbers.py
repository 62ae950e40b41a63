#!/usr/bin/env python3
"""The page's numbers against the desktop's: random texts through the page's core under Node and
through spacecurve-eval; and the exact pictures of the default sketch and every example."""
import os
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, '..', '..'))
BUILD = os.environ.get('SPACECURVE_BUILD', os.path.join(ROOT, 'build', 'release'))
sys.path.insert(0, HERE)
from browser import png_rgb  # noqa: E402
import random_texts  # noqa: E402

VARIABLES = ['T=0.7', 'X=1.3', 'Y=-2.1', 'Z=3', 'R=2.5', 'S=0.5', 'C=4', 'N=6', 'J=1']


def ordered(x):
    """The double's place on a line of all doubles, so that a difference counts ulps."""
    i = struct.unpack('<q', struct.pack('<d', x))[0]
    return i if i >= 0 else -(i & 0x7fffffffffffffff)


def compare_values(count, seed):
    rng = random_texts.random.Random(seed)
    texts = [random_texts.expression(rng, rng.randint(1, 6)) for _ in range(count)]
    given = '\n'.join(texts) + '\n'
    desktop = subprocess.run(
        [os.path.join(BUILD, 'spacecurve-eval')] + [a for v in VARIABLES for a in ('--var', v)],
        input=given, capture_output=True, text=True).stdout.splitlines()
    page = subprocess.run(['node', os.path.join(HERE, 'core.js'), 'eval'] + VARIABLES,
                          input=given, capture_output=True, text=True, check=True).stdout.splitlines()
    assert len(desktop) == len(page) == count, (len(desktop), len(page))
    same = 0
    for text, d, p in zip(texts, desktop, page):
        if d == p:
            same += 1
            continue
        words = (d.startswith('error') or d.startswith('fault'),
                 p.startswith('error') or p.startswith('fault'))
        assert words == (False, False), f'{text}: desktop {d!r}, page {p!r}'
        ulps = abs(ordered(float(d)) - ordered(float(p)))
        assert ulps <= 4, f'{text}: desktop {d}, page {p}: {ulps} ulps apart'
    share = same / count
    print(f'values: {same} of {count} bit for bit ({100 * share:.2f} %), the rest within 4 ulps')
    assert share >= 0.99


def compare_pictures():
    examples = sorted(f for f in os.listdir(os.path.join(ROOT, 'examples')) if f.endswith('.curve'))
    with tempfile.TemporaryDirectory() as d:
        default = os.path.join(d, 'default.curve')
        with open(default, 'w') as f:
            f.write(subprocess.run(['node', os.path.join(HERE, 'core.js'), 'link', ''],
                                   capture_output=True, text=True, check=True).stdout)
        for curve in [default] + [os.path.join(ROOT, 'examples', e) for e in examples]:
            png = os.path.join(d, 'desktop.png')
            rgba = os.path.join(d, 'page.rgba')
            subprocess.run([os.path.join(BUILD, 'spacecurve-render'), curve, '-o', png],
                           check=True, capture_output=True)
            subprocess.run(['node', os.path.join(HERE, 'core.js'), 'plot', curve, '600', '600',
                            rgba], check=True)
            w, h, expected = png_rgb(png)
            with open(rgba, 'rb') as f:
                page = f.read()
            shown = bytes(b for i, b in enumerate(page) if i % 4 != 3)
            differing = sum(1 for i in range(0, len(shown), 3)
                            if shown[i:i + 3] != expected[i:i + 3])
            assert (w, h) == (600, 600) and differing == 0, f'{curve}: {differing} pixels differ'
    print(f'pictures: the default and {len(examples)} examples equal pixel for pixel')


if __name__ == '__main__':
    compare_values(10000, 1)
    compare_values(10000, 2)
    compare_pictures()
