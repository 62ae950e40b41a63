// The page: a thin face over the same core as the windows. Its sketch is a curve file's text,
// kept in the page's storage and in the address's fragment.
'use strict';

const kWords = {
  cs: {
    'Control panel': 'Ovládací panel', 'alpha': 'alfa', 'beta': 'beta', 'Draw': 'Kreslit',
    'Undo': 'Zpět', 'Redo': 'Znovu', 'Examples': 'Příklady', 'Choose…': 'Vyberte…',
    'Open…': 'Otevřít…', 'Save': 'Uložit', 'Export PNG': 'Exportovat PNG',
    'Copy link': 'Kopírovat odkaz', 'Picture': 'Obrázek',
    'Picture of the curve': 'Obrázek křivky',
    'Drag: turn the view · Wheel: zoom · Home: fit the picture':
        'Tažení: otočit pohled · Kolečko: zvětšit · Home: přizpůsobit obrázek',
    'The link does not read; the picture is the last one:':
        'Odkaz nelze přečíst; obrázek je ten předchozí:',
    'Link copied': 'Odkaz zkopírován', 'Export SVG': 'Exportovat SVG', 'Curve': 'Křivka',
    'Moving point': 'Pohyblivý bod', 'Play': 'Přehrát', 'Pause': 'Pozastavit',
    'Readout': 'Údaje bodu', 'View': 'Zobrazení', 'Parameters': 'Parametry',
    'Further curves': 'Další křivky', 'colour': 'barva', 'hidden': 'skrytá', 'Sweep': 'Projet',
    'Stop': 'Zastavit', 'What an expression may say': 'Co smí výraz obsahovat',
    'Numbers: 12, 2.5, .5 (a point, no exponent). T the parameter, R S C J N the parameters, PI.':
        'Čísla: 12, 2.5, .5 (s tečkou, bez exponentu). T je parametr křivky, R S C J N parametry, PI.',
    'Operators: ^ * / + - and parentheses. Functions: SIN COS TAN EXP LN ABS SQR (square) SQRT ARCSIN ARCCOS ARCTAN FA (factorial), each of one operand in parentheses.':
        'Operátory: ^ * / + - a závorky. Funkce: SIN COS TAN EXP LN ABS SQR (druhá mocnina) SQRT ARCSIN ARCCOS ARCTAN FA (faktoriál), každá s jedním operandem v závorkách.',
    'Powers come first: SIN(T)^2 is the sine of T², the square of the sine is SQR(SIN(T)); 2^3^2 is (2^3)^2 = 64; write 2*T, not 2T.':
        'Mocniny mají přednost: SIN(T)^2 je sinus T², druhá mocnina sinu je SQR(SIN(T)); 2^3^2 je (2^3)^2 = 64; pište 2*T, ne 2T.',
  },
};
const language = (navigator.language || 'en').toLowerCase().startsWith('cs') ? 'cs' : 'en';
let windowsWords = {};  // the windows' own translations, for their captions and messages
const word = (text) =>
  (kWords[language] && kWords[language][text]) || windowsWords[text] || text;
// A menu caption without its access key's "&".
const caption = (text) => word(text).replace(/&(.)/g, '$1');

// The View switches as the windows' View menu names them.
const kCaptions = {
  adaptive: '&Adaptive sampling', frame: '&Moving frame (T, N, B)', circle: '&Osculating circle',
  labels: '&Labels and ticks', arrows: 'Dir&ection arrows', smooth: '&Smooth picture',
  family: 'Famil&y of curves',
};

const kStateKey = 'spacecurve.sketch';
const kDraftKey = 'spacecurve.drafts';
const kPixelsPerDegree = 2;
const kTurnStep = 5;  // the horizontal angle's arrows; the vertical one's step by 1
const $ = (id) => document.getElementById(id);
const canvas = $('picture');
const messages = $('messages');
let boxes = [];

let core = null;
let lastPicture = null;

// The smooth picture: the plot's paths, antialiased by the canvas.
function drawPaths(context, picture) {
  context.fillStyle = picture.background;
  context.fillRect(0, 0, picture.width, picture.height);
  context.lineCap = 'round';
  context.lineJoin = 'round';
  for (const path of picture.paths) {
    const p = path.points;
    if (p.length < 2) continue;
    context.beginPath();
    context.moveTo(p[0], p[1]);
    for (let i = 2; i < p.length; i += 2) context.lineTo(p[i], p[i + 1]);
    if (path.filled) {
      context.closePath();
      context.fillStyle = path.colour;
      context.fill();
    } else {
      context.strokeStyle = path.colour;
      context.lineWidth = path.pen;
      context.stroke();
    }
  }
}

// The picture's texts (the axes' numbers, a scale's words) over it.
function drawTexts(context, picture) {
  for (const t of picture.texts) {
    context.font = `${t.bold ? 'bold ' : ''}${t.size}px sans-serif`;
    context.fillStyle = t.colour;
    context.textAlign = t.across < 0 ? 'left' : t.across > 0 ? 'right' : 'center';
    context.textBaseline = t.upright < 0 ? 'top' : t.upright > 0 ? 'bottom' : 'middle';
    context.fillText(t.text, t.x, t.y);
  }
}

// The special points while the picture marks them: a row each; a row chosen moves the point.
let specialShown = '';
function showSpecialPoints() {
  const list = $('specialpoints');
  const on = field(state, 'special-marks') === 'on';
  list.hidden = !on;
  if (!on) return;
  const lines = call('sc_special_points', 'string', ['string', 'number'], [state, 600]);
  if (lines === specialShown) return;
  specialShown = lines;
  list.textContent = '';
  for (const line of lines.split('\n').filter(Boolean)) {
    const [kind, t, lo, hi] = line.split('\t');
    const option = element('option', {value: t === '-' ? '' : t},
                           t === '-' ? `${kind} ${lo} … ${hi}` : `${kind}  t = ${t}`);
    list.appendChild(option);
  }
}

function svgOf(picture) {
  const esc = (t) => t.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  const out = [`<svg xmlns="http://www.w3.org/2000/svg" width="${picture.width}" ` +
               `height="${picture.height}" viewBox="0 0 ${picture.width} ${picture.height}">`,
               `<rect width="100%" height="100%" fill="${picture.background}"/>`];
  for (const path of picture.paths) {
    const p = path.points;
    const points = [];
    for (let i = 0; i < p.length; i += 2) points.push(`${p[i]},${p[i + 1]}`);
    out.push(path.filled ? `<polygon points="${points.join(' ')}" fill="${path.colour}"/>`
                         : `<polyline points="${points.join(' ')}" fill="none" stroke="${path.colour}" ` +
                           `stroke-width="${path.pen}" stroke-linecap="round" stroke-linejoin="round"/>`);
  }
  for (const t of picture.texts) {
    const anchor = t.across < 0 ? 'start' : t.across > 0 ? 'end' : 'middle';
    const baseline = t.upright < 0 ? 'hanging' : t.upright > 0 ? 'text-after-edge' : 'central';
    out.push(`<text x="${t.x}" y="${t.y}" fill="${t.colour}" font-size="${t.size}" ` +
             `font-family="sans-serif" text-anchor="${anchor}" dominant-baseline="${baseline}"` +
             `${t.bold ? ' font-weight="bold"' : ''}>${esc(t.text)}</text>`);
  }
  out.push('</svg>');
  return out.join('\n');
}
let state = '';
let past = [];
let future = [];

function call(name, ret, types, args) {
  return core.ccall(name, ret, types, args);
}
const field = (text, name) => call('sc_field', 'string', ['string', 'string'], [text, name]);
const lastMessage = () => call('sc_message', 'string', [], []);

function tell(text) {
  messages.textContent = text;
}

function translatePage() {
  document.documentElement.lang = language;
  for (const el of document.querySelectorAll('[data-spoken]'))
    el.setAttribute('aria-label', word(el.dataset.spoken));
  for (const el of document.querySelectorAll('[data-words]')) {
    const w = word(el.dataset.words);
    if (el.matches('section, canvas')) el.setAttribute('aria-label', w);
    else el.textContent = w;
  }
}

function drafts() {
  try {
    return JSON.parse(localStorage.getItem(kDraftKey) || '{}');
  } catch (e) {
    return {};
  }
}

function keepDrafts(typed) {
  try {
    localStorage.setItem(kDraftKey, JSON.stringify(typed));
  } catch (e) {
    // A full or refused storage: what is typed stays in its box.
  }
}

function keep() {
  try {
    localStorage.setItem(kStateKey, state);
  } catch (e) {
    // A full or refused storage loses the keeping, not the sketch on the page.
  }
  const link = call('sc_link', 'string', ['string'], [state]);
  history.replaceState(null, '', link ? '#' + link : location.pathname + location.search);
}

function valueOf(box) {
  return box.type === 'checkbox' ? (box.checked ? 'on' : 'off') : box.value;
}

// A box whose text is read other than as written is tinted, with how it is read as its hint.
function showHint(box) {
  if (box.type === 'checkbox' || box.tagName === 'SELECT') return;
  const hint = call('sc_hint', 'string', ['string', 'string'], [box.dataset.field, box.value]);
  box.classList.toggle('misread', hint !== '');
  box.title = hint;
}

function showFields() {
  const typed = drafts();
  for (const box of boxes) {
    const name = box.dataset.field;
    const value = name in typed ? typed[name] : field(state, name);
    if (box.type === 'checkbox') box.checked = value === 'on';
    else if (box !== document.activeElement) box.value = value;  // never under the typing
    showHint(box);
  }
  $('y2').value = call('sc_y2', 'string', ['string', 'number'], [state, 600]);
  $('title').textContent = call('sc_curve_words', 'string', ['string', 'string', 'string'],
                                [state, 'title', language]);
  $('note').textContent = call('sc_curve_words', 'string', ['string', 'string', 'string'],
                               [state, 'note', language]);
  showSliders();
}

// A new sketch: a step of the history, kept, shown and drawn.
function become(text, record = true) {
  if (!text || text === state) return;
  if (record && state) {
    past.push(state);
    future = [];
  }
  state = text;
  keep();
  showFields();
  plot();
}

function plot() {
  const dpr = window.devicePixelRatio || 1;
  const cssWidth = canvas.clientWidth || 600, cssHeight = canvas.clientHeight || 600;
  const w = Math.round(cssWidth * dpr), h = Math.round(cssHeight * dpr);
  const started = performance.now();
  const status = call('sc_plot', 'number', ['string', 'number', 'number'], [state, w, h]);
  const told = lastMessage();
  if (status !== 2) {
    canvas.width = w;
    canvas.height = h;
    const context = canvas.getContext('2d');
    const picture = JSON.parse(call('sc_paths', 'string', [], []));
    if (field(state, 'smooth') === 'on') {
      drawPaths(context, picture);
    } else {
      const ptr = call('sc_pixels', 'number', [], []);
      const pixels = new Uint8ClampedArray(core.HEAPU8.buffer, ptr, w * h * 4);
      context.putImageData(new ImageData(new Uint8ClampedArray(pixels), w, h), 0, 0);
    }
    drawTexts(context, picture);
    lastPicture = picture;
    canvas.setAttribute('aria-label', call('sc_description', 'string', [], []));
  }
  $('notes').textContent = call('sc_notes', 'string', [], []);
  const readout = call('sc_readout', 'string', ['string'], [state]);
  $('readout').textContent = readout || lastMessage();
  showSpecialPoints();
  window.lastPlotMs = performance.now() - started;
  // From the page's opening: how long a person waits for the first picture.
  if (window.firstPictureMs === undefined && status !== 2) window.firstPictureMs = performance.now();
  canvas.dataset.plots = String(Number(canvas.dataset.plots) + 1);
  tell(told);
}

// A box's text into the sketch; false, with the message, when it does not read.
function apply(box) {
  const name = box.dataset.field;
  // An angle box, once left, holds its range, as the panel's spin boxes do.
  const most = {alpha: 359, beta: 90}[name];
  if (most !== undefined && box.value !== '' && /^[+-]?\d+$/.test(box.value) &&
      document.activeElement !== box)
    box.value = String(Math.min(most, Math.max(0, Number(box.value))));
  const text = call('sc_set_field', 'string', ['string', 'string', 'string'],
                    [state, name, valueOf(box)]);
  if (!text) {
    tell(lastMessage());
    return false;
  }
  const typed = drafts();
  delete typed[name];
  keepDrafts(typed);
  if (text === state) plot();
  else become(text);
  return true;
}

function fromLink(fragment) {
  const text = call('sc_from_link', 'string', ['string'], [fragment]);
  if (!text) {
    tell(word('The link does not read; the picture is the last one:') + '\n' + lastMessage());
    return '';
  }
  return text;
}

// An address opened: its sketch replaces what was typed and not applied.
function openLink(fragment) {
  const text = fromLink(fragment);
  if (text) keepDrafts({});
  return text;
}

function bindBoxes() {
  boxes = [...document.querySelectorAll('[data-field]')];
  for (const box of boxes) {
    if (box.type === 'checkbox' || box.tagName === 'SELECT') {
      box.addEventListener('change', () => apply(box));
      continue;
    }
    box.addEventListener('input', () => {
      // What is typed survives a reload before it is applied.
      const typed = drafts();
      typed[box.dataset.field] = box.value;
      keepDrafts(typed);
      showHint(box);
      if (box.type === 'number' && document.activeElement !== box) apply(box);
    });
    box.addEventListener('change', () => apply(box));
    box.addEventListener('keydown', (e) => {
      if (e.key === 'Enter') {
        e.preventDefault();
        apply(box);
      }
    });
  }
  // The angles' arrows (and their keys) turn at once.
  for (const id of ['alpha', 'beta']) $(id).addEventListener('input', () => apply($(id)));
}

function angles() {
  return [Number(field(state, 'alpha')) || 0, Number(field(state, 'beta')) || 0];
}

function turnTo(alpha, beta, record) {
  let text = call('sc_set_field', 'string', ['string', 'string', 'string'],
                  [state, 'alpha', String(((alpha % 360) + 360) % 360)]);
  if (text) {
    text = call('sc_set_field', 'string', ['string', 'string', 'string'],
                [text, 'beta', String(Math.min(90, Math.max(0, beta)))]);
  }
  if (text) become(text, record);
}

function bindPicture() {
  let drag = null;
  let lastWheel = -Infinity;
  canvas.addEventListener('pointerdown', (e) => {
    canvas.setPointerCapture(e.pointerId);
    const [alpha, beta] = angles();
    drag = {x: e.clientX, y: e.clientY, alpha, beta, before: state};
  });
  canvas.addEventListener('pointermove', (e) => {
    if (!drag) return;
    const turn = Math.floor((e.clientX - drag.x) / kPixelsPerDegree);
    const tilt = Math.floor(-(e.clientY - drag.y) / kPixelsPerDegree);
    turnTo(drag.alpha + turn, drag.beta + tilt, false);
  });
  const end = () => {
    // A drag is one step of the history.
    if (drag && drag.before !== state) {
      past.push(drag.before);
      future = [];
    }
    drag = null;
  };
  canvas.addEventListener('pointerup', end);
  canvas.addEventListener('pointercancel', end);
  canvas.addEventListener('wheel', (e) => {
    e.preventDefault();
    const dpr = window.devicePixelRatio || 1;
    const rect = canvas.getBoundingClientRect();
    const notches = -e.deltaY / 100;
    const text = call('sc_zoom', 'string', ['string', 'number', 'number', 'number'],
                      [state, notches, (e.clientX - rect.left) * dpr, (e.clientY - rect.top) * dpr]);
    // A run of the wheel is one step, as in the windows.
    const now = performance.now();
    const newRun = now - lastWheel > 700;
    lastWheel = now;
    become(text, newRun);
  }, {passive: false});
  canvas.addEventListener('keydown', (e) => {
    const [alpha, beta] = angles();
    if (e.key === 'Home') become(call('sc_fit', 'string', ['string'], [state]));
    else if (e.key === '+' || e.key === '=') zoomCentre(1);
    else if (e.key === '-') zoomCentre(-1);
    else if (e.key === ' ') play();
    else if (!e.ctrlKey && e.key === 'ArrowLeft') stepPoint(-1);
    else if (!e.ctrlKey && e.key === 'ArrowRight') stepPoint(1);
    else if (e.ctrlKey && e.key === 'ArrowLeft') turnTo(alpha - kTurnStep, beta, true);
    else if (e.ctrlKey && e.key === 'ArrowRight') turnTo(alpha + kTurnStep, beta, true);
    else if (e.ctrlKey && e.key === 'ArrowUp') turnTo(alpha, beta + 1, true);
    else if (e.ctrlKey && e.key === 'ArrowDown') turnTo(alpha, beta - 1, true);
    else return;
    e.preventDefault();
  });
}

// The point a hundredth of the range back or forward, as the windows' Left and Right.
function stepPoint(direction) {
  const t1 = numberOf('t1'), t2 = numberOf('t2');
  const t = Math.min(Math.max(t1, t2), Math.max(Math.min(t1, t2),
                     numberOf('t0') + direction * (t2 - t1) / 100));
  slide('t0', stepped(t, t1, t2), true);
}

function zoomCentre(notches) {
  become(call('sc_zoom', 'string', ['string', 'number', 'number', 'number'],
              [state, notches, canvas.width / 2, canvas.height / 2]));
}

function undo() {
  if (!past.length) return;
  future.push(state);
  become(past.pop(), false);
}

function redo() {
  if (!future.length) return;
  past.push(state);
  become(future.pop(), false);
}

function download(name, blob) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = name;
  a.click();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

function bindCommands() {
  $('draw').addEventListener('click', () => {
    const focused = boxes.find((b) => b === document.activeElement);
    if (!focused || apply(focused)) plot();
  });
  $('undo').addEventListener('click', undo);
  $('redo').addEventListener('click', redo);
  document.addEventListener('keydown', (e) => {
    if (e.target.matches && e.target.matches('input')) return;  // the box's own undo
    if (e.ctrlKey && e.key.toLowerCase() === 'z') {
      e.preventDefault();
      e.shiftKey ? redo() : undo();
    } else if (e.ctrlKey && e.key.toLowerCase() === 'y') {
      e.preventDefault();
      redo();
    }
  });
  $('save').addEventListener('click', () =>
    download(fileName, new Blob([state], {type: 'text/plain'})));
  $('png').addEventListener('click', () => canvas.toBlob((b) => download('picture.png', b)));
  $('svg').addEventListener('click', () => {
    if (lastPicture) download('picture.svg', new Blob([svgOf(lastPicture)], {type: 'image/svg+xml'}));
  });
  $('copylink').addEventListener('click', async () => {
    try {
      await navigator.clipboard.writeText(location.href);
      tell(word('Link copied'));
    } catch (e) {
      tell(location.href);
    }
  });
  $('open').addEventListener('click', () => $('file').click());
  $('file').addEventListener('change', async () => {
    const file = $('file').files[0];
    if (!file) return;
    openText(await file.text(), file.name);
    $('file').value = '';
  });
  $('examples').addEventListener('change', async () => {
    const name = $('examples').value;
    if (!name) return;
    const response = await fetch('examples/' + encodeURIComponent(name));
    openText(await response.text(), name);
  });
}

// A curve file's text: read through the core, so that a file the windows refuse is refused here
// with the same message.
let fileName = 'sketch.curve';

function openText(text, name) {
  // Normalised: every field written as the windows write it, the title and note kept.
  const read = call('sc_open', 'string', ['string', 'string'], [text, name]);
  if (!read) {
    tell(lastMessage());
    return;
  }
  fileName = name;
  keepDrafts({});
  for (const box of boxes) if (box === document.activeElement) box.blur();
  become(read);
}

async function listExamples() {
  try {
    const names = (await (await fetch('examples/index.txt')).text()).split('\n').filter(Boolean);
    for (const name of names) {
      const option = document.createElement('option');
      option.value = name;
      option.textContent = name.replace(/\.curve$/, '').replace(/-/g, ' ');
      // The example's own title, in the reader's language where it has one.
      fetch('examples/' + encodeURIComponent(name)).then((r) => r.text()).then((text) => {
        const title = call('sc_curve_words', 'string', ['string', 'string', 'string'],
                           [text, 'title', language]);
        if (title) option.textContent = title;
      });
      $('examples').appendChild(option);
    }
  } catch (e) {
    // Opened from a file: no list of examples.
  }
}

const kPanelFields = new Set(['x', 'y', 'z', 't1', 't2', 'x1', 'x2', 'y1', 'alpha', 'beta', 't0']);
const kParameters = ['r', 's', 'c', 'j', 'n'];

function element(tag, attributes = {}, text = '') {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, v);
  if (text) e.textContent = text;
  return e;
}

// The curve window's controls, from the core's table of fields: whatever a sketch can say, the
// page can set.
function buildCurveWindow() {
  const fields = JSON.parse(call('sc_fields', 'string', [], []));
  const own = fields.filter((f) => !f.name.includes('.'));
  const parameterFields = new Set(kParameters.flatMap((p) => [p, p + '-min', p + '-max']));
  const view = $('viewswitches');
  for (const f of own) {
    if (kPanelFields.has(f.name) || parameterFields.has(f.name)) continue;
    const label = element('label', {class: 'switch', title: f.help});
    let control;
    if (f.kind === 'switch') {
      control = element('input', {type: 'checkbox', 'data-field': f.name, 'aria-label': f.help});
    } else if (f.kind === 'choice' && f.choices.length) {
      control = element('select', {'data-field': f.name, 'aria-label': f.help});
      for (const c of f.choices) control.appendChild(element('option', {value: c}, c));
    } else {
      control = element('input', {'data-field': f.name, class: 'short', 'aria-label': f.help});
    }
    const name = kCaptions[f.name] ? caption(kCaptions[f.name]) : f.name;
    if (control.type === 'checkbox') label.append(control, document.createTextNode(' ' + name));
    else label.append(document.createTextNode(name + ' '), control);
    view.appendChild(label);
  }
  const parameters = $('parameters');
  for (const p of kParameters) {
    const row = element('div', {class: 'row param'});
    row.append(element('label', {for: 'param-' + p}, p),
               element('input', {type: 'range', id: 'slider-' + p, 'data-param': p,
                                 min: '0', max: '1000', 'aria-label': p + ' slider'}),
               element('input', {id: 'param-' + p, 'data-field': p, class: 'short'}),
               element('input', {'data-field': p + '-min', class: 'short', 'aria-label': p + ' from'}),
               element('input', {'data-field': p + '-max', class: 'short', 'aria-label': p + ' to'}),
               element('button', {'data-sweep': p}, word('Sweep')));
    parameters.appendChild(row);
  }
  const rows = $('curverows');
  const parts = ['x', 'y', 'z', 't1', 't2', 'colour', 'hidden'];
  for (let curve = 2; curve <= 8; ++curve) {
    const row = element('tr');
    row.appendChild(element('th', {}, String(curve)));
    for (const part of parts) {
      const cell = element('td');
      const name = `${part}.${curve}`;
      cell.appendChild(element('input', part === 'hidden'
          ? {type: 'checkbox', 'data-field': name, 'aria-label': `curve ${curve} hidden`}
          : {'data-field': name, 'aria-label': `curve ${curve} ${part}`, spellcheck: 'false'}));
      row.appendChild(cell);
    }
    rows.appendChild(row);
  }
}

const numberOf = (name) => Number(field(state, name));

// The sliders where the sketch's numbers are; a slider that is moved writes its number.
function showSliders() {
  for (const p of kParameters) {
    const slider = $('slider-' + p);
    if (!slider || slider === document.activeElement) continue;
    const lo = numberOf(p + '-min'), hi = numberOf(p + '-max'), v = numberOf(p);
    slider.value = hi > lo ? String(Math.round(1000 * (v - lo) / (hi - lo))) : '0';
  }
  const t1 = numberOf('t1'), t2 = numberOf('t2'), t0 = numberOf('t0');
  if ($('t0slider') !== document.activeElement)
    $('t0slider').value = t2 !== t1 ? String(Math.round(1000 * (t0 - t1) / (t2 - t1))) : '0';
}

// A number a slider gives: as few digits as its step needs.
function stepped(value, lo, hi) {
  const step = Math.abs(hi - lo) / 1000;
  const digits = step > 0 ? Math.max(0, Math.ceil(-Math.log10(step))) : 3;
  return String(Number(value.toFixed(Math.min(digits, 12))));
}

let frameAsked = null;
// Moving a slider: the sketch changes at once, drawn once per frame, one step when let go.
function slide(name, value, record) {
  const text = call('sc_set_field', 'string', ['string', 'string', 'string'], [state, name, value]);
  if (!text) return;
  if (record) {
    become(text);
    return;
  }
  state = text;
  if (!frameAsked) {
    frameAsked = requestAnimationFrame(() => {
      frameAsked = null;
      keep();
      showFields();
      plot();
    });
  }
}

function bindCurveWindow() {
  for (const p of kParameters) {
    const slider = $('slider-' + p);
    let before = null;
    const value = () => {
      const lo = numberOf(p + '-min'), hi = numberOf(p + '-max');
      return stepped(lo + (hi - lo) * Number(slider.value) / 1000, lo, hi);
    };
    slider.addEventListener('input', () => {
      if (before === null) before = state;
      slide(p, value(), false);
    });
    slider.addEventListener('change', () => {
      slide(p, value(), false);
      if (before !== null && before !== state) {
        past.push(before);
        future = [];
      }
      before = null;
    });
  }
  for (const button of document.querySelectorAll('[data-sweep]')) {
    button.addEventListener('click', () => sweep(button.dataset.sweep, button));
  }
  const t0slider = $('t0slider');
  t0slider.addEventListener('input', () => {
    const t1 = numberOf('t1'), t2 = numberOf('t2');
    slide('t0', stepped(t1 + (t2 - t1) * Number(t0slider.value) / 1000, t1, t2), false);
  });
  $('play').addEventListener('click', () => play());
  $('specialpoints').addEventListener('change', () => {
    const t = $('specialpoints').value;
    if (t) slide('t0', t, true);
  });
}

let running = null;  // a sweep or play under way: its stop

// The parameter from its range's low end to its high end in two seconds, then back to its value.
function sweep(p, button) {
  const mine = running && running.button === button;
  if (running) running();
  if (mine) return;  // its own button again: Stop
  const lo = numberOf(p + '-min'), hi = numberOf(p + '-max');
  const original = field(state, p);
  const started = performance.now();
  let stopped = false;
  button.textContent = word('Stop');
  // However it ends, the parameter goes back to its value and the button to Sweep.
  running = () => {
    stopped = true;
    running = null;
    button.textContent = word('Sweep');
    slide(p, original, false);
  };
  running.button = button;
  const frame = (now) => {
    if (stopped) return;
    const share = Math.min(1, (now - started) / 2000);
    slide(p, stepped(lo + (hi - lo) * share, lo, hi), false);
    if (share < 1) requestAnimationFrame(frame);
    else if (running) running();
  };
  requestAnimationFrame(frame);
}

// The moving point along the curve, round and round, until Pause.
function play() {
  const button = $('play');
  if (running) {
    running();
    return;
  }
  const before = state;
  const t1 = numberOf('t1'), t2 = numberOf('t2');
  const from = numberOf('t0');
  const started = performance.now();
  let stopped = false;
  button.textContent = word('Pause');
  running = () => {
    stopped = true;
    running = null;
    button.textContent = word('Play');
    if (before !== state) {
      past.push(before);
      future = [];
    }
  };
  const frame = (now) => {
    if (stopped) return;
    const span = t2 - t1;
    const t = t1 + ((from - t1 + span * (now - started) / 5000) % span + span) % span;
    slide('t0', stepped(t, t1, t2), false);
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}

async function start() {
  core = await SpaceCurve();
  if (language !== 'en') {
    try {
      windowsWords = await (await fetch(`words-${language}.json`)).json();
      for (const [source, translation] of Object.entries(windowsWords))
        call('sc_word', null, ['string', 'string'], [source, translation]);
    } catch (e) {
      // Without the words the page speaks English.
    }
  }
  buildCurveWindow();
  translatePage();
  bindBoxes();
  bindCurveWindow();
  bindPicture();
  bindCommands();
  listExamples();
  let text = '';
  if (location.hash.length > 1) text = openLink(location.hash);
  const refused = messages.textContent;
  if (!text) {
    try {
      text = localStorage.getItem(kStateKey) || '';
    } catch (e) {
      text = '';  // no storage for this page: the default sketch
    }
  }
  if (!text || !call('sc_field', 'string', ['string', 'string'], [text, 'x'])) text = fromLink('');
  state = text;
  keep();
  showFields();
  plot();
  if (refused) tell(refused + (messages.textContent ? '\n' + messages.textContent : ''));
  window.addEventListener('hashchange', () => {
    const link = call('sc_link', 'string', ['string'], [state]);
    if (location.hash.slice(1) === link) return;
    const opened = openLink(location.hash);
    if (opened) {
      for (const box of boxes) if (box === document.activeElement) box.blur();
      become(opened);
    } else {
      const told = messages.textContent;
      keep();  // the address says the picture shown again
      tell(told);
    }
  });
  window.addEventListener('resize', plot);
}

start();
