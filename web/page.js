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
    'Link copied': 'Odkaz zkopírován',
  },
};
const language = (navigator.language || 'en').toLowerCase().startsWith('cs') ? 'cs' : 'en';
const word = (text) => (kWords[language] && kWords[language][text]) || text;

const kStateKey = 'spacecurve.sketch';
const kDraftKey = 'spacecurve.drafts';
const kPixelsPerDegree = 2;
const kTurnStep = 5;  // the horizontal angle's arrows; the vertical one's step by 1
const $ = (id) => document.getElementById(id);
const canvas = $('picture');
const messages = $('messages');
const boxes = [...document.querySelectorAll('[data-field]')];

let core = null;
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

function keep() {
  try {
    localStorage.setItem(kStateKey, state);
  } catch (e) {
    // A full or refused storage loses the keeping, not the sketch on the page.
  }
  const link = call('sc_link', 'string', ['string'], [state]);
  history.replaceState(null, '', link ? '#' + link : location.pathname + location.search);
}

function showFields() {
  const typed = drafts();
  for (const box of boxes) {
    const name = box.dataset.field;
    box.value = name in typed ? typed[name] : field(state, name);
  }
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
    const ptr = call('sc_pixels', 'number', [], []);
    const pixels = new Uint8ClampedArray(core.HEAPU8.buffer, ptr, w * h * 4);
    canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(pixels), w, h), 0, 0);
  }
  window.lastPlotMs = performance.now() - started;
  canvas.dataset.plots = String(Number(canvas.dataset.plots) + 1);
  tell(told);
}

// A box's text into the sketch; false, with the message, when it does not read.
function apply(box) {
  const name = box.dataset.field;
  const text = call('sc_set_field', 'string', ['string', 'string', 'string'],
                    [state, name, box.value]);
  if (!text) {
    tell(lastMessage());
    return false;
  }
  const typed = drafts();
  delete typed[name];
  localStorage.setItem(kDraftKey, JSON.stringify(typed));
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

function bindBoxes() {
  for (const box of boxes) {
    box.addEventListener('input', () => {
      // What is typed survives a reload before it is applied.
      const typed = drafts();
      typed[box.dataset.field] = box.value;
      localStorage.setItem(kDraftKey, JSON.stringify(typed));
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
    become(text);
  }, {passive: false});
  canvas.addEventListener('keydown', (e) => {
    const [alpha, beta] = angles();
    if (e.key === 'Home') become(call('sc_fit', 'string', ['string'], [state]));
    else if (e.key === '+' || e.key === '=') zoomCentre(1);
    else if (e.key === '-') zoomCentre(-1);
    else if (e.ctrlKey && e.key === 'ArrowLeft') turnTo(alpha - kTurnStep, beta, true);
    else if (e.ctrlKey && e.key === 'ArrowRight') turnTo(alpha + kTurnStep, beta, true);
    else if (e.ctrlKey && e.key === 'ArrowUp') turnTo(alpha, beta + 1, true);
    else if (e.ctrlKey && e.key === 'ArrowDown') turnTo(alpha, beta - 1, true);
    else return;
    e.preventDefault();
  });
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
    download('sketch.curve', new Blob([state], {type: 'text/plain'})));
  $('png').addEventListener('click', () => canvas.toBlob((b) => download('picture.png', b)));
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
    openText(await file.text());
    $('file').value = '';
  });
  $('examples').addEventListener('change', async () => {
    const name = $('examples').value;
    if (!name) return;
    const response = await fetch('examples/' + encodeURIComponent(name));
    openText(await response.text());
  });
}

// A curve file's text: read through the core, so that a file the windows refuse is refused here
// with the same message.
function openText(text) {
  const ok = call('sc_field', 'string', ['string', 'string'], [text, 'x']);
  if (!ok && lastMessage()) {
    tell(lastMessage());
    return;
  }
  // Normalised: every field written as the windows write it.
  const link = call('sc_link', 'string', ['string'], [text]);
  localStorage.removeItem(kDraftKey);
  become(fromLink(link));
}

async function listExamples() {
  try {
    const names = (await (await fetch('examples/index.txt')).text()).split('\n').filter(Boolean);
    for (const name of names) {
      const option = document.createElement('option');
      option.value = name;
      option.textContent = name.replace(/\.curve$/, '').replace(/-/g, ' ');
      $('examples').appendChild(option);
    }
  } catch (e) {
    // Opened from a file: no list of examples.
  }
}

async function start() {
  core = await SpaceCurve();
  translatePage();
  bindBoxes();
  bindPicture();
  bindCommands();
  listExamples();
  let text = '';
  if (location.hash.length > 1) text = fromLink(location.hash);
  if (!text) text = localStorage.getItem(kStateKey) || '';
  if (!text || !call('sc_field', 'string', ['string', 'string'], [text, 'x'])) text = fromLink('');
  state = text;
  keep();
  showFields();
  plot();
  window.addEventListener('hashchange', () => {
    const link = call('sc_link', 'string', ['string'], [state]);
    if (location.hash.slice(1) === link) return;
    const opened = fromLink(location.hash);
    if (opened) become(opened);
  });
  window.addEventListener('resize', plot);
}

start();
