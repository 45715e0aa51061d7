// The page's script: it wires the page's controls to the solving core, which
// is the desktop program's C++ compiled to WebAssembly (DazudozuvCore, above
// this script). It computes nothing itself: it passes the fields' texts in
// Windows-1252, plays back what the core answers (notices, lines, failures)
// and draws the curve the core lays out.
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);

  // Windows-1252, the core's character set, both ways. The browser's own
  // decoder gives every byte its character; a character with no byte is
  // typed and sent as "?", as in the desktop program's fields.
  const decoder = new TextDecoder('windows-1252');
  const byteOf = new Map();
  for (let byte = 0; byte < 256; ++byte) byteOf.set(decoder.decode(Uint8Array.of(byte)), byte);
  const QUESTION_MARK = 0x3f;
  const encode = (text) => Uint8Array.from(Array.from(text, (ch) => byteOf.get(ch) ?? QUESTION_MARK));
  const representable = (text) => Array.from(text, (ch) => (byteOf.has(ch) ? ch : '?')).join('');

  const fields = [$('Edit1'), $('Edit2'), $('Edit3')];
  const memo = $('Memo1');
  let core = null;
  let busy = false;

  // The core's answer to the last call: one JSON text in Windows-1252.
  function answer() {
    const at = core._dz_answer();
    return decoder.decode(core.HEAPU8.subarray(at, at + core._dz_answer_size()));
  }

  // Calls a core entry that takes texts (pointer and length each).
  function callWithTexts(entry, texts) {
    const blocks = texts.map((text) => {
      const bytes = encode(text);
      const at = core._malloc(bytes.length + 1);
      core.HEAPU8.set(bytes, at);
      return [at, bytes.length];
    });
    try {
      entry(...blocks.flat());
    } finally {
      for (const [at] of blocks) core._free(at);
    }
    return answer();
  }

  // The decimal separator is the browser's language's, when it is one
  // Windows-1252 character; "." otherwise.
  function readNumberSettings() {
    let separator = '.';
    try {
      const part = new Intl.NumberFormat(navigator.language)
        .formatToParts(0.5)
        .find((p) => p.type === 'decimal');
      if (part && Array.from(part.value).length === 1 && byteOf.has(part.value)) separator = part.value;
    } catch (_) {
      // An unknown language tag: the fallback.
    }
    core._dz_set_separator(byteOf.get(separator));
  }

  // Modal boxes. Each resolves once closed (OK, Enter, Escape), and the
  // focus goes back where it was.
  function showModal(dialog) {
    const focused = document.activeElement;
    return new Promise((resolve) => {
      dialog.addEventListener(
        'close',
        () => {
          if (focused && focused.isConnected) focused.focus();
          resolve();
        },
        { once: true },
      );
      dialog.showModal();
    });
  }

  function showNotice(kind, text) {
    const dialog = $('Notice');
    dialog.className = kind;
    $('NoticeTitle').textContent = kind === 'warning' ? 'Avertissement' : 'Information';
    $('NoticeText').textContent = text;
    return showModal(dialog);
  }

  function showFailure(text) {
    $('FailureText').textContent = text;
    return showModal($('Failure'));
  }

  // Lines as one text to be spoken: rules of "-" left out, and each line a
  // sentence unless it ends in punctuation already.
  function spokenLines(lines) {
    const endsInPunctuation = (text) => /[.:!?;,…]$/.test(text);
    let spoken = '';
    for (const line of lines) {
      if (!/[0-9A-Za-z\u00C0-\uFFFF]/.test(line)) continue;
      if (spoken) spoken += endsInPunctuation(spoken) ? ' ' : '. ';
      spoken += line.replace(/^[ \t]+|[ \t]+$/g, '');
    }
    if (spoken && !endsInPunctuation(spoken)) spoken += '.';
    return spoken;
  }

  function announce(text) {
    const region = $('Announce');
    region.textContent = '';
    // A new node, so that the same result twice is spoken twice.
    requestAnimationFrame(() => {
      region.textContent = text;
    });
  }

  const resultLines = () => memo.value.split('\n').slice(0, -1);

  function appendLine(line) {
    memo.value += line + '\n';
    memo.scrollTop = memo.scrollHeight;
  }

  // "Résoudre": the solve command's effects in their order; the lines that
  // follow a notice appear once it is closed.
  async function Button2Click() {
    if (busy || !core) return;
    busy = true;
    memo.setAttribute('aria-busy', 'true');
    try {
      const records = JSON.parse(callWithTexts(core._dz_solve, fields.map((f) => f.value)));
      const notices = [];
      let failed = false;
      for (const record of records) {
        if (record.k === 'C') memo.value = '';
        else if (record.k === 'L') appendLine(record.t);
        else if (record.k === 'W' || record.k === 'I') {
          notices.push(record.t);
          await showNotice(record.k === 'W' ? 'warning' : 'information', record.t);
        } else if (record.k === 'F') {
          failed = true;
          await showFailure(record.t);
        }
      }
      if (!failed) announce(spokenLines(notices.concat(resultLines())));
      if (!$('Form3').hidden) drawCurve();
    } finally {
      busy = false;
      memo.setAttribute('aria-busy', 'false');
    }
  }

  // "Ré-initialiser": the three fields, then the result area.
  function Button1Click() {
    for (const field of fields) field.value = '';
    memo.value = '';
  }

  function SpeedButton1Click() {
    return showNotice('information', 'Aide indisponible pour le moment !');
  }

  // The fields hold Windows-1252 text only.
  function keepRepresentable(field) {
    const fixed = representable(field.value);
    if (fixed === field.value) return;
    const caret = representable(field.value.slice(0, field.selectionStart ?? 0)).length;
    field.value = fixed;
    field.setSelectionRange(caret, caret);
  }

  // A pasted or dropped text ends at its first line break, as in the
  // desktop's fields (the browser would join the lines). Inserted as typed
  // text, so that Ctrl+Z undoes it.
  function insertLine(field, text) {
    const line = representable(text.split(/\r\n|[\r\n\u2028\u2029]/)[0]);
    if (!document.execCommand('insertText', false, line)) {
      field.setRangeText(line, field.selectionStart, field.selectionEnd, 'end');
    }
  }

  // The menu button: "Forme modèle" and "Courbe".
  const menuButton = $('MenuButton');
  const menu = $('Menu');
  const menuItems = Array.from(menu.querySelectorAll('[role="menuitem"]'));

  function openMenu(focusIndex) {
    menu.hidden = false;
    menuButton.setAttribute('aria-expanded', 'true');
    menuItems[focusIndex].focus();
  }

  function closeMenu(refocus) {
    if (menu.hidden) return;
    menu.hidden = true;
    menuButton.setAttribute('aria-expanded', 'false');
    if (refocus) menuButton.focus();
  }

  function choose(item) {
    closeMenu(false);
    if (!core) return;
    if (item.id === 'FormeModele1') FormeModele1Click();
    else Courbe1Click();
  }

  function showPanel(panel, focusTarget) {
    panel.hidden = false;
    focusTarget.focus({ preventScroll: true });
    panel.scrollIntoView({ block: 'nearest' });
  }

  function closePanel(panel) {
    panel.hidden = true;
    menuButton.focus();
  }

  // "Forme modèle": a [ (X + b/2a)² - (b² - 4ac)/4a² ] with the fields'
  // numbers and the discriminant of the last solve.
  const formulaLabels = ['Label13', 'Form2Label3', 'Form2Label4', 'Label9', 'Label10'].map($);

  function spokenForm() {
    const [a, b, a2, delta, a4] = formulaLabels.map((label) => label.textContent);
    return `${a.trimEnd()} fois, crochet, X plus ${b} sur ${a2}, au carré, moins ${delta} sur ${a4}, crochet`;
  }

  async function FormeModele1Click() {
    const form = JSON.parse(callWithTexts(core._dz_canonical_form, fields.map((f) => f.value)));
    showPanel($('Form2'), $('Form2Close'));
    if (form.failure !== undefined) {
      await showFailure(form.failure);
    } else {
      [form.a, form.b, form.a2, form.delta, form.a4].forEach((text, i) => {
        formulaLabels[i].textContent = text;
      });
    }
    $('Formula').setAttribute('aria-label', spokenForm());
  }

  // "Courbe": the curve of the last solve, following later ones.
  const plot = $('Plot1');
  const status = $('CurveStatus');
  const HINT =
    'Molette, pincement ou + et - : zoom ; glisser ou flèches : déplacement ; Début ou 0 : vue d\'ensemble.';
  const WHEEL_ZOOM = 0.8; // one notch of the wheel, one "+"
  const KEY_PAN = 0.1; // one arrow key, in half-extents
  let hasCurve = false;

  function Courbe1Click() {
    showPanel($('Form3'), plot);
    drawCurve();
    status.textContent = HINT;
  }

  const css = (name) => getComputedStyle(document.documentElement).getPropertyValue(name).trim();

  function blend(ctx, from, to, amount) {
    // Colours as the canvas parses them, mixed in sRGB.
    const rgb = (colour) => {
      ctx.fillStyle = colour;
      const hex = ctx.fillStyle;
      if (hex.startsWith('#')) return [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
      return hex.match(/[\d.]+/g).slice(0, 3).map(Number);
    };
    const [a, b] = [rgb(from), rgb(to)];
    return `rgb(${a.map((v, i) => Math.round(v + (b[i] - v) * amount)).join(' ')})`;
  }

  // The core lays everything out; the page only draws: the grid, the axes,
  // the axis of symmetry, the curve, then the labels and the marks.
  function drawCurve() {
    if (!core || $('Form3').hidden) return;
    const width = plot.clientWidth;
    const height = plot.clientHeight;
    if (width <= 0 || height <= 0) return;
    const ratio = window.devicePixelRatio || 1;
    plot.width = Math.round(width * ratio);
    plot.height = Math.round(height * ratio);
    const ctx = plot.getContext('2d');
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    const fontSize = parseFloat(getComputedStyle(plot).fontSize) || 14;
    ctx.font = `${fontSize}px ${getComputedStyle(document.body).fontFamily}`;
    const lineHeight = Math.round(fontSize * 1.25);
    const colours = { background: css('--plot'), text: css('--text') };
    const dark = matchMedia('(prefers-color-scheme: dark)').matches;
    colours.grid = blend(ctx, colours.background, colours.text, dark ? 0.16 : 0.11);
    colours.axis = blend(ctx, colours.background, colours.text, 0.7);
    colours.symmetry = blend(ctx, colours.background, colours.text, 0.45);

    core.textWidth = (bytes) => ctx.measureText(decoder.decode(bytes)).width;
    core._dz_curve_drawing(width, height, lineHeight);
    const d = JSON.parse(answer());
    ctx.fillStyle = colours.background;
    ctx.fillRect(0, 0, width, height);
    hasCurve = d.message === undefined;
    if (!hasCurve) {
      $('CurveHeading').textContent = '';
      plot.setAttribute('aria-label', d.message);
      drawWrapped(ctx, d.message, width, height, lineHeight, colours.text);
      return;
    }
    $('CurveHeading').textContent = d.heading;
    plot.setAttribute('aria-label', d.description);

    const snap = (v) => (Math.round(v * ratio - 0.5) + 0.5) / ratio;
    const line = (x0, y0, x1, y1) => {
      ctx.beginPath();
      ctx.moveTo(x0, y0);
      ctx.lineTo(x1, y1);
      ctx.stroke();
    };
    ctx.lineWidth = 1 / ratio;
    ctx.strokeStyle = colours.grid;
    for (const x of d.xTicks) line(snap(x), 0, snap(x), height);
    for (const y of d.yTicks) line(0, snap(y), width, snap(y));
    ctx.strokeStyle = colours.axis;
    ctx.lineWidth = Math.max(1, Math.round(ratio)) / ratio;
    if (d.axisRow !== null) line(0, snap(d.axisRow), width, snap(d.axisRow));
    if (d.axisColumn !== null) line(snap(d.axisColumn), 0, snap(d.axisColumn), height);
    if (d.symmetryColumn !== null) {
      ctx.strokeStyle = colours.symmetry;
      ctx.lineWidth = 1 / ratio;
      ctx.setLineDash([6, 4]);
      line(snap(d.symmetryColumn), 0, snap(d.symmetryColumn), height);
      ctx.setLineDash([]);
    }

    ctx.strokeStyle = css('--curve');
    ctx.lineWidth = 2;
    ctx.lineCap = 'round';
    ctx.lineJoin = 'round';
    for (const points of d.lines) {
      ctx.beginPath();
      for (let i = 0; i < points.length; i += 2) {
        if (i === 0) ctx.moveTo(points[i], points[i + 1]);
        else ctx.lineTo(points[i], points[i + 1]);
      }
      ctx.stroke();
    }

    // A label: its text centred on a box of the background's colour.
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    const drawLabel = (label, colour) => {
      const { left, top, width: w, height: h } = label.box;
      ctx.globalAlpha = 0.85;
      ctx.fillStyle = colours.background;
      ctx.fillRect(left, top, w, h);
      ctx.globalAlpha = 1;
      ctx.fillStyle = colour;
      ctx.fillText(label.t, left + w / 2, top + h / 2);
    };
    for (const label of d.graduations) drawLabel(label, colours.text);
    for (const m of d.marks) {
      const colour = css(m.vertex ? '--vertex' : '--root');
      ctx.fillStyle = colour;
      ctx.strokeStyle = colours.background;
      ctx.lineWidth = 1.5;
      ctx.beginPath();
      if (m.vertex) ctx.rect(m.x - 4, m.y - 4, 8, 8);
      else ctx.arc(m.x, m.y, 4.5, 0, 2 * Math.PI);
      ctx.fill();
      ctx.stroke();
      if (m.label) drawLabel(m.label, colour);
    }
    ctx.textAlign = 'start';
    ctx.textBaseline = 'alphabetic';
  }

  function drawWrapped(ctx, text, width, height, lineHeight, colour) {
    const lines = [];
    let current = '';
    for (const word of text.split(' ')) {
      const next = current ? `${current} ${word}` : word;
      if (current && ctx.measureText(next).width > width - 32) {
        lines.push(current);
        current = word;
      } else current = next;
    }
    if (current) lines.push(current);
    ctx.fillStyle = colour;
    ctx.textAlign = 'center';
    ctx.textBaseline = 'top';
    const top = (height - lines.length * lineHeight) / 2;
    lines.forEach((l, i) => ctx.fillText(l, width / 2, top + i * lineHeight));
    ctx.textAlign = 'start';
  }

  // Zoom and pan by wheel, drag, pinch and keys; the view's arithmetic is
  // the core's.
  function viewUnits(x, y) {
    return [x / (plot.clientWidth / 2) - 1, 1 - y / (plot.clientHeight / 2)];
  }

  function zoomAt(factor, x, y) {
    if (!hasCurve) return;
    core._dz_curve_zoom(factor, ...viewUnits(x, y));
    drawCurve();
  }

  function pan(du, dv) {
    if (!hasCurve) return;
    core._dz_curve_pan(du, dv);
    drawCurve();
  }

  function reportPointer(x, y) {
    if (!hasCurve) return;
    core._dz_curve_pointer(x, y, plot.clientWidth, plot.clientHeight);
    status.textContent = answer();
  }

  const pointers = new Map();
  const offset = (event) => {
    const rect = plot.getBoundingClientRect();
    return { x: event.clientX - rect.left, y: event.clientY - rect.top };
  };
  const spread = () => {
    const [p, q] = Array.from(pointers.values());
    return { x: (p.x + q.x) / 2, y: (p.y + q.y) / 2, d: Math.hypot(p.x - q.x, p.y - q.y) };
  };

  plot.addEventListener('wheel', (event) => {
    event.preventDefault();
    const lines = event.deltaMode === 1 ? event.deltaY * 33 : event.deltaMode === 2 ? event.deltaY * 400 : event.deltaY;
    const at = offset(event);
    zoomAt(WHEEL_ZOOM ** (-lines / 100), at.x, at.y);
    reportPointer(at.x, at.y);
  }, { passive: false });
  plot.addEventListener('pointerdown', (event) => {
    plot.setPointerCapture(event.pointerId);
    pointers.set(event.pointerId, offset(event));
  });
  plot.addEventListener('pointermove', (event) => {
    const at = offset(event);
    const before = pointers.get(event.pointerId);
    if (!before) return reportPointer(at.x, at.y);
    if (pointers.size === 1) {
      pointers.set(event.pointerId, at);
      pan(-(at.x - before.x) / (plot.clientWidth / 2), (at.y - before.y) / (plot.clientHeight / 2));
      reportPointer(at.x, at.y);
    } else if (pointers.size === 2) {
      const from = spread();
      pointers.set(event.pointerId, at);
      const to = spread();
      pan(-(to.x - from.x) / (plot.clientWidth / 2), (to.y - from.y) / (plot.clientHeight / 2));
      if (from.d > 0 && to.d > 0) zoomAt(from.d / to.d, to.x, to.y);
    }
  });
  const release = (event) => pointers.delete(event.pointerId);
  plot.addEventListener('pointerup', release);
  plot.addEventListener('pointercancel', release);
  plot.addEventListener('pointerleave', (event) => {
    if (event.pointerType === 'mouse') status.textContent = HINT;
  });
  plot.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const centre = [plot.clientWidth / 2, plot.clientHeight / 2];
    switch (event.key) {
      case '+':
      case '=':
        zoomAt(WHEEL_ZOOM, ...centre);
        break;
      case '-':
        zoomAt(1 / WHEEL_ZOOM, ...centre);
        break;
      case 'ArrowLeft':
        pan(-KEY_PAN, 0);
        break;
      case 'ArrowRight':
        pan(KEY_PAN, 0);
        break;
      case 'ArrowUp':
        pan(0, KEY_PAN);
        break;
      case 'ArrowDown':
        pan(0, -KEY_PAN);
        break;
      case 'Home':
      case '0':
        VueEnsemble1Click();
        break;
      default:
        return;
    }
    event.preventDefault();
  });

  function VueEnsemble1Click() {
    if (!hasCurve) return;
    core._dz_curve_overview();
    drawCurve();
  }

  // Served from a web server, the page can be added to the home screen and
  // used offline: a manifest made here (the page is its only file) and the
  // service worker published beside it, when there is one.
  function offerInstallation() {
    if (location.protocol !== 'https:' && location.protocol !== 'http:') return;
    const page = new URL(location.href);
    page.hash = '';
    page.search = '';
    const icon = new URL(document.querySelector('link[rel="apple-touch-icon"]').href, page).href;
    const manifest = {
      name: 'Dazudozuv', short_name: 'Dazudozuv', lang: 'fr',
      description: 'Résolution de a·x² + b·x + c = 0 dans les réels',
      start_url: page.href, scope: new URL('.', page).href, display: 'standalone',
      background_color: css('--page'), theme_color: css('--window'),
      icons: [{ src: icon, sizes: '256x256', type: 'image/png' }],
    };
    const link = document.createElement('link');
    link.rel = 'manifest';
    link.href = `data:application/manifest+json,${encodeURIComponent(JSON.stringify(manifest))}`;
    document.head.append(link);
    if ('serviceWorker' in navigator) {
      const worker = new URL('dazudozuv-sw.js', page);
      worker.searchParams.set('page', page.pathname);
      navigator.serviceWorker.register(worker.href).catch(() => {
        // Published alone: the page works, only not offline.
      });
    }
  }

  function bind() {
    $('Equation').addEventListener('submit', (event) => {
      event.preventDefault();
      Button2Click();
    });
    for (const field of fields) {
      // Not while an input method composes: its text is not final yet.
      field.addEventListener('input', (event) => event.isComposing || keepRepresentable(field));
      field.addEventListener('compositionend', () => keepRepresentable(field));
      field.addEventListener('paste', (event) => {
        event.preventDefault();
        insertLine(field, event.clipboardData.getData('text/plain'));
      });
      field.addEventListener('drop', (event) => {
        const text = event.dataTransfer.getData('text/plain');
        if (!text) return;
        event.preventDefault();
        field.focus();
        insertLine(field, text);
      });
      // Enter solves; with Shift, Ctrl or Alt held it does nothing.
      field.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' && (event.shiftKey || event.ctrlKey || event.altKey)) event.preventDefault();
      });
    }
    $('Button1').addEventListener('click', Button1Click);
    $('SpeedButton1').addEventListener('click', SpeedButton1Click);
    menuButton.addEventListener('click', () => (menu.hidden ? openMenu(0) : closeMenu(true)));
    menuButton.addEventListener('keydown', (event) => {
      if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        event.preventDefault();
        openMenu(event.key === 'ArrowDown' ? 0 : menuItems.length - 1);
      }
    });
    menu.addEventListener('keydown', (event) => {
      const i = menuItems.indexOf(document.activeElement);
      if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        const step = event.key === 'ArrowDown' ? 1 : menuItems.length - 1;
        menuItems[(i + step) % menuItems.length].focus();
      } else if (event.key === 'Home' || event.key === 'End') {
        menuItems[event.key === 'Home' ? 0 : menuItems.length - 1].focus();
      } else if (event.key === 'Enter' || event.key === ' ') {
        if (i >= 0) choose(menuItems[i]);
      } else if (event.key === 'Escape') {
        closeMenu(true);
      } else if (event.key === 'Tab') {
        closeMenu(false);
        return;
      } else return;
      event.preventDefault();
    });
    for (const item of menuItems) item.addEventListener('click', () => choose(item));
    document.addEventListener('pointerdown', (event) => {
      if (!menu.contains(event.target) && event.target !== menuButton) closeMenu(false);
    });
    $('Form2Close').addEventListener('click', () => closePanel($('Form2')));
    $('Form3Close').addEventListener('click', () => closePanel($('Form3')));
    $('VueEnsemble1').addEventListener('click', VueEnsemble1Click);
    $('ZoomIn').addEventListener('click', () => zoomAt(WHEEL_ZOOM, plot.clientWidth / 2, plot.clientHeight / 2));
    $('ZoomOut').addEventListener('click', () => zoomAt(1 / WHEEL_ZOOM, plot.clientWidth / 2, plot.clientHeight / 2));
    new ResizeObserver(() => drawCurve()).observe(plot);
    matchMedia('(prefers-color-scheme: dark)').addEventListener('change', () => drawCurve());
    window.addEventListener('languagechange', readNumberSettings);
  }

  bind();
  fields[0].focus();
  DazudozuvCore().then(
    (module) => {
      core = module;
      readNumberSettings();
      performance.mark('dazudozuv-ready');
      document.documentElement.dataset.ready = 'true';
    },
    () => {
      // A browser without WebAssembly or its exceptions: said, not silent.
      memo.value = 'Ce navigateur ne peut pas faire les calculs de cette page : ' +
        'il faut une version récente de Chrome, Edge, Firefox ou Safari.\n';
      $('Button2').disabled = true;
    },
  );
  offerInstallation();
})();
