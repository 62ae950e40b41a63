#!/usr/bin/env python3
"""The page in a real browser: headless Chromium driven through its DevTools protocol. Types
into the boxes with key events, drags and wheels the picture, opens links, reloads, and compares
the canvas with the render tool's pictures pixel for pixel."""
import base64
import json
import os
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request
import zlib

import websocket

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
PAGE = os.path.join(ROOT, 'build', 'web')
RENDER = os.environ.get('SPACECURVE_RENDER', os.path.join(ROOT, 'build', 'release',
                                                          'spacecurve-render'))


def free_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


def png_rgb(path):
    """The RGB bytes of a non-interlaced PNG of 8-bit RGB(A) or of a palette, with the standard
    library alone."""
    with open(path, 'rb') as f:
        data = f.read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    pos, idat, palette = 8, b'', b''
    width = height = depth = kind_of_colour = 0
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], 'big')
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height = int.from_bytes(body[:4], 'big'), int.from_bytes(body[4:8], 'big')
            depth, kind_of_colour = body[8], body[9]
            assert body[12] == 0, 'not interlaced'
        elif kind == b'PLTE':
            palette = body
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    channels = {2: 3, 6: 4, 3: 1}[kind_of_colour]
    bits = depth * channels
    step = max(1, bits // 8)  # the filters' distance in bytes
    stride = (width * bits + 7) // 8
    raw = zlib.decompress(idat)
    out = bytearray()
    prev = bytearray(stride)
    i = 0
    for _ in range(height):
        f = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - step] if x >= step else 0
            b = prev[x]
            c = prev[x - step] if x >= step else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[x] = (line[x] + pr) & 255
        prev = line
        if kind_of_colour == 3:
            per_byte = 8 // depth
            mask = (1 << depth) - 1
            for x in range(width):
                byte = line[x // per_byte]
                index = (byte >> (8 - depth * (x % per_byte + 1))) & mask
                out += palette[3 * index:3 * index + 3]
        else:
            for x in range(width):
                out += line[x * channels:x * channels + 3]
    return width, height, bytes(out)


def rendered(*options):
    with tempfile.TemporaryDirectory() as d:
        out = os.path.join(d, 'p.png')
        subprocess.run([RENDER, *options, '-o', out], check=True, capture_output=True)
        return png_rgb(out)


class Browser:
    def __init__(self, language='en-US'):
        self.port = free_port()
        self.profile = tempfile.TemporaryDirectory(ignore_cleanup_errors=True)
        args = ['chromium', '--headless=new', '--no-sandbox', '--disable-gpu',
                '--no-first-run', '--no-default-browser-check', '--disable-extensions',
                f'--remote-debugging-port={self.port}', f'--user-data-dir={self.profile.name}',
                '--window-size=1300,1000', '--force-device-scale-factor=1', f'--lang={language}',
                'about:blank']
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            try:
                targets = json.load(urllib.request.urlopen(f'http://127.0.0.1:{self.port}/json'))
                page = next(t for t in targets if t['type'] == 'page')
                break
            except Exception:
                time.sleep(0.1)
        else:
            raise RuntimeError('Chromium did not start')
        self.ws = websocket.create_connection(page['webSocketDebuggerUrl'], timeout=30)
        self.next_id = 0
        self.send('Page.enable')
        self.send('Runtime.enable')
        # What the page reads as the browser's language.
        self.send('Network.setUserAgentOverride', userAgent='Mozilla/5.0 (X11; Linux x86_64)',
                  acceptLanguage=language)

    def close(self):
        self.ws.close()
        self.process.terminate()
        self.process.wait(timeout=10)
        self.profile.cleanup()

    def send(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({'id': self.next_id, 'method': method, 'params': params}))
        while True:
            reply = json.loads(self.ws.recv())
            if reply.get('id') == self.next_id:
                if 'error' in reply:
                    raise RuntimeError(f'{method}: {reply["error"]}')
                return reply.get('result', {})

    def js(self, expression):
        result = self.send('Runtime.evaluate', expression=expression, awaitPromise=True,
                           returnByValue=True)
        if 'exceptionDetails' in result:
            raise RuntimeError(f'{expression}: {result["exceptionDetails"]}')
        return result['result'].get('value')

    def open(self, url):
        self.send('Page.navigate', url=url)
        self.wait_for('document.readyState === "complete" && '
                      'Number(document.getElementById("picture")?.dataset.plots) > 0')

    def wait_for(self, condition, timeout=15):
        end = time.time() + timeout
        while time.time() < end:
            if self.js(f'!!({condition})'):
                return
            time.sleep(0.05)
        raise AssertionError(f'never: {condition}')

    def plots(self):
        return int(self.js('document.getElementById("picture").dataset.plots'))

    def canvas(self):
        text = self.js('(() => { const c = document.getElementById("picture");'
                       ' const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;'
                       ' let s = ""; for (let i = 0; i < d.length; i += 4)'
                       ' s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);'
                       ' return [c.width, c.height, btoa(s)]; })()')
        return text[0], text[1], base64.b64decode(text[2])

    def centre(self, selector):
        box = self.js(f'(() => {{ const e = document.querySelector("{selector}");'
                      ' e.scrollIntoView({block: "center"}); const r = e.getBoundingClientRect();'
                      ' return [r.x + r.width / 2, r.y + r.height / 2]; })()')
        return box

    def click(self, selector):
        x, y = self.centre(selector)
        for kind in ('mousePressed', 'mouseReleased'):
            self.send('Input.dispatchMouseEvent', type=kind, x=x, y=y, button='left',
                      clickCount=1)

    def key(self, key, code=None, modifiers=0, text=None, vk=0):
        down = dict(type='keyDown' if text is None else 'keyDown', key=key, code=code or key,
                    modifiers=modifiers, windowsVirtualKeyCode=vk)
        if text is not None:
            down['text'] = text
        self.send('Input.dispatchKeyEvent', **down)
        self.send('Input.dispatchKeyEvent', type='keyUp', key=key, code=code or key,
                  modifiers=modifiers, windowsVirtualKeyCode=vk)

    def type(self, text):
        for ch in text:
            self.key(ch, text=ch)

    def select_all(self):
        self.key('a', code='KeyA', modifiers=2, vk=65)  # Ctrl+A

    def enter(self):
        self.key('Enter', text='\r', vk=13)


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.port = free_port()
        cls.server = subprocess.Popen(
            [sys.executable, '-m', 'http.server', '--bind', '127.0.0.1', '--directory', PAGE,
             str(cls.port)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        cls.url = f'http://127.0.0.1:{cls.port}/index.html'
        for _ in range(100):
            try:
                urllib.request.urlopen(cls.url)
                break
            except Exception:
                time.sleep(0.1)
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.terminate()
        cls.server.wait(timeout=10)

    def setUp(self):
        self.b = self.browser
        self.b.open(self.url)
        self.b.js('localStorage.clear()')
        self.b.open(self.url)

    def assertPicture(self, *options):
        w, h, expected = rendered(*options)
        cw, ch, shown = self.b.canvas()
        self.assertEqual((cw, ch), (w, h))
        differing = sum(1 for i in range(0, len(shown), 3) if shown[i:i + 3] != expected[i:i + 3])
        self.assertEqual(differing, 0, f'{differing} pixels differ from {options}')

    def test_default_and_examples_are_the_render_tools_pictures(self):
        self.assertPicture()
        examples = self.b.js('[...document.querySelectorAll("#examples option")]'
                             '.map(o => o.value).filter(Boolean)')
        self.assertEqual(len(examples), 8)
        for name in examples[:3]:
            before = self.b.plots()
            self.b.js(f'(() => {{ const s = document.getElementById("examples");'
                      f' s.value = "{name}"; s.dispatchEvent(new Event("change")); }})()')
            self.b.wait_for(f'Number(document.getElementById("picture").dataset.plots) > {before}')
            self.assertPicture(os.path.join(ROOT, 'examples', name))

    def test_typing_into_a_box_draws_and_survives_a_reload(self):
        self.b.click('#x')
        self.b.select_all()
        self.b.type('3*cos(t)')
        before = self.b.plots()
        self.b.enter()
        self.b.wait_for(f'Number(document.getElementById("picture").dataset.plots) > {before}')
        self.assertPicture('--x', '3*cos(t)')
        self.assertIn('x=3*cos(t)', self.b.js('location.hash'))
        # Typed and not yet applied: kept too.
        self.b.click('#z')
        self.b.select_all()
        self.b.type('t/3')
        self.b.open(self.b.js('location.href'))
        self.assertEqual(self.b.js('document.getElementById("x").value'), '3*cos(t)')
        self.assertEqual(self.b.js('document.getElementById("z").value'), 't/3')

    def test_a_wrong_expression_is_told_as_the_windows_tell_it(self):
        self.b.click('#y')
        self.b.select_all()
        self.b.type('3*sin(')
        self.b.enter()
        self.b.wait_for('document.getElementById("messages").textContent.length > 0')
        told = self.b.js('document.getElementById("messages").textContent')
        self.assertIn('Nespárované závorky', told)

    def test_drag_turns_and_wheel_zooms(self):
        alpha = int(self.b.js('document.getElementById("alpha").value'))
        x, y = self.b.centre('#picture')
        self.b.send('Input.dispatchMouseEvent', type='mousePressed', x=x, y=y, button='left',
                    clickCount=1)
        for step in range(1, 11):
            self.b.send('Input.dispatchMouseEvent', type='mouseMoved', x=x + 4 * step, y=y,
                        button='left', buttons=1)
        self.b.send('Input.dispatchMouseEvent', type='mouseReleased', x=x + 40, y=y,
                    button='left', clickCount=1)
        self.b.wait_for(f'document.getElementById("alpha").value == "{alpha + 20}"')
        self.assertPicture('--alpha', str(alpha + 20))
        x1 = self.b.js('document.getElementById("x1").value')
        self.b.send('Input.dispatchMouseEvent', type='mouseWheel', x=x, y=y, deltaX=0,
                    deltaY=-100)
        self.b.wait_for(f'document.getElementById("x1").value != "{x1}"')
        self.assertLess(abs(float(self.b.js('document.getElementById("x1").value'))),
                        abs(float(x1)))
        # Undo goes back through the zoom and then the whole drag.
        self.b.click('#undo')
        self.b.click('#undo')
        self.assertEqual(self.b.js('document.getElementById("alpha").value'), str(alpha))
        self.assertEqual(self.b.js('document.getElementById("x1").value'), x1)

    def test_links_open_the_same_picture_or_are_told_field_by_field(self):
        self.b.open(self.url + '#x=t*cos(t)&alpha=45')
        self.assertEqual(self.b.js('document.getElementById("x").value'), 't*cos(t)')
        self.assertPicture('--x', 't*cos(t)', '--alpha', '45')
        self.b.open(self.url + '#x=t&bogus=1&t1=%zz')
        told = self.b.js('document.getElementById("messages").textContent')
        self.assertIn('bogus', told)
        self.assertIn('t1=%zz', told)
        # Nothing of a link that does not read is applied.
        self.assertNotEqual(self.b.js('document.getElementById("x").value'), 't')

    def test_a_box_read_other_than_as_written_says_so(self):
        self.b.click('#z')
        self.b.select_all()
        self.b.type('2t')
        hint = self.b.js('document.getElementById("z").title')
        self.assertIn('"2t"', hint.lower())
        self.assertTrue(self.b.js('document.getElementById("z").classList.contains("misread")'))
        self.b.select_all()
        self.b.type('2*t')
        self.assertEqual(self.b.js('document.getElementById("z").title'), '')

    def test_an_opened_link_wins_over_what_was_typed_and_not_applied(self):
        self.b.click('#x')
        self.b.select_all()
        self.b.type('sin(t')
        self.b.open(self.url + '#x=t&alpha=10')
        self.assertEqual(self.b.js('document.getElementById("x").value'), 't')
        self.assertPicture('--x', 't', '--alpha', '10')

    def test_a_sweep_stops_on_its_button_and_leaves_the_parameter_as_it_was(self):
        self.b.open(self.url + '#x=(2%2Br)*cos(t)&r=1')
        self.b.click('[data-sweep=r]')
        self.b.wait_for('document.querySelector("[data-sweep=r]").textContent == "Stop"')
        self.b.wait_for('document.getElementById("param-r").value != "1"')
        self.b.click('[data-sweep=r]')
        self.b.wait_for('document.querySelector("[data-sweep=r]").textContent == "Sweep"')
        self.b.wait_for('location.hash.includes("r=1")')
        self.assertEqual(self.b.js('document.getElementById("param-r").value'), '1')

    def test_special_points_are_listed_and_a_row_moves_the_point_there(self):
        self.b.open(self.url + '#x=t&y=t^2&z=t^4&t1=-1&t2=1&special-marks=on')
        rows = self.b.js('[...document.querySelectorAll("#specialpoints option")]'
                         '.map(o => o.textContent)')
        self.assertTrue(any(r.startswith('zero-torsion  t = 0') for r in rows), rows)
        self.assertIn('total curvature', self.b.js('document.getElementById("readout").textContent'))
        self.b.js('(() => { const s = document.getElementById("specialpoints");'
                  ' s.value = "0"; s.dispatchEvent(new Event("change")); })()')
        self.b.wait_for('document.getElementById("t0").value == "0"')
        self.assertIn('t0=0', self.b.js('location.hash'))

    def test_a_fault_is_told_with_its_cause(self):
        self.b.open(self.url + '#x=exp(1000*t)')
        told = self.b.js('document.getElementById("messages").textContent')
        self.assertIn('Floating point overflow', told)
        self.assertGreater(len(told.splitlines()), 1, told)

    def test_sliders_move_the_parameter_and_undo_takes_the_whole_move(self):
        self.b.open(self.url + '#x=(2%2Br)*cos(t)&r-max=2')
        x, y = self.b.centre('#slider-r')
        width = self.b.js('document.getElementById("slider-r").getBoundingClientRect().width')
        self.b.send('Input.dispatchMouseEvent', type='mousePressed', x=x, y=y, button='left',
                    clickCount=1)
        for step in range(1, 6):
            self.b.send('Input.dispatchMouseEvent', type='mouseMoved', x=x + step * width / 10,
                        y=y, button='left', buttons=1)
        self.b.send('Input.dispatchMouseEvent', type='mouseReleased', x=x + width / 2, y=y,
                    button='left', clickCount=1)
        self.b.wait_for('Number(document.getElementById("param-r").value) > 1.5')
        r = self.b.js('document.getElementById("param-r").value')
        self.b.wait_for(f'location.hash.includes("r={r}")')
        self.assertPicture('--x', '(2+r)*cos(t)', '--r-max', '2', '--r', r)
        self.b.js('document.body.focus()')
        self.b.click('#undo')
        self.assertEqual(self.b.js('document.getElementById("param-r").value'), '0')

    def test_the_page_speaks_czech_to_a_czech_browser(self):
        czech = Browser(language='cs')
        try:
            czech.open(self.url)
            self.assertEqual(czech.js('document.getElementById("draw").textContent'), 'Kreslit')
            self.assertEqual(czech.js('document.documentElement.lang'), 'cs')
            label = czech.js('document.getElementById("picture").getAttribute("aria-label")')
            self.assertIn('2.8*cos(t)', label)
            # What the windows say in Czech, the page says in Czech.
            czech.open(self.url + '#y=3*sin(')
            told = czech.js('document.getElementById("messages").textContent')
            self.assertIn('Nespárované závorky', told)
            self.assertIn('nelze vůbec přečíst', told)
        finally:
            czech.close()


if __name__ == '__main__':
    unittest.main(verbosity=2)
