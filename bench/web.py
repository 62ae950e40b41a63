#!/usr/bin/env python3
"""The page's speed in headless Chromium, by the page's own timing: the default plot within
5 ms, a slider step of a family of 7 with adaptive sampling within 50 ms, the first picture
within 1 s of opening the page. Build the page first (scripts/web.sh build).
Usage: /usr/bin/python3 bench/web.py"""
import os
import statistics
import subprocess
import sys
import time
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'web', 'tests'))
from browser import PAGE, Browser, free_port  # noqa: E402

LIMITS = {'default plot': 5.0, 'family-of-7 adaptive slider step': 50.0, 'first picture': 1000.0}


def main():
    port = free_port()
    server = subprocess.Popen([sys.executable, '-m', 'http.server', '--bind', '127.0.0.1',
                               '--directory', PAGE, str(port)],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    url = f'http://127.0.0.1:{port}/index.html'
    for _ in range(100):
        try:
            urllib.request.urlopen(url)
            break
        except Exception:
            time.sleep(0.1)
    browser = Browser()
    measured = {}
    try:
        firsts = []
        for _ in range(5):
            browser.open(url + '#')
            firsts.append(browser.js('window.firstPictureMs'))
        measured['first picture'] = statistics.median(firsts)
        browser.open(url)
        measured['default plot'] = statistics.median(
            browser.js('(() => { plot(); return window.lastPlotMs; })()') for _ in range(30))
        browser.open(url + '#x=(2%2Br)*cos(t)&family=r&adaptive=on')
        steps = []
        for i in range(20):
            steps.append(browser.js(
                f'(() => {{ state = call("sc_set_field", "string", ["string", "string", "string"],'
                f' [state, "r", "{0.05 * (i + 1):.2f}"]); plot(); return window.lastPlotMs; }})()'))
        measured['family-of-7 adaptive slider step'] = statistics.median(steps)
    finally:
        browser.close()
        server.terminate()
    failed = False
    for name, limit in LIMITS.items():
        value = measured[name]
        verdict = 'ok' if value <= limit else 'OVER'
        failed |= value > limit
        print(f'{name:36s} {value:8.2f} ms   (limit {limit:g} ms)  {verdict}')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
