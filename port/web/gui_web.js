// The web port's page glue: it hands the page's options to the program, runs one pass of the
// library per animation frame with the browser's clock, copies what each frame changed onto the
// canvas, and turns the canvas's mouse and touch events and the PC keyboard into the library's
// input. Load it before the compiled program (gui_demo.js), which reads the Module it sets up.
//
// The page needs a <canvas id="display"> and an element with id "status" for messages. The
// address may name the display's size: index.html?size=320x240.
//
// window.guiWeb holds what a test or a person may read: passes run, frames shown, the time the
// first frame took from the page's start, and the time of each pass and of its canvas copy.
'use strict';

(function () {
  const canvas = document.getElementById('display');
  const status = document.getElementById('status');
  const size = new URLSearchParams(window.location.search).get('size');

  const web = (window.guiWeb = {
    started: false,
    failed: null, // the program's message when it did not start
    passes: 0, // gui_process calls
    frames: 0, // pictures copied onto the canvas
    firstFrameMs: null, // from the page's start (performance.timeOrigin) to the first picture
    passMs: [], // each animation frame: [ms in gui_process, ms copying onto the canvas, 1 when it drew]
  });

  let ctx = null;
  let image = null; // ImageData over the program's pixels; made again when its memory grows
  let imageBuffer = null;
  let width = 0;
  let height = 0;

  window.Module = {
    arguments: size !== null ? ['--size', size] : [],
    print: (text) => console.log(text),
    printErr: (text) => {
      console.error(text);
      web.failed = text;
      status.textContent = 'The demonstration did not start: ' + text;
    },
    postRun: [start],
  };

  const now = () => Math.floor(performance.now()) >>> 0;

  function start() {
    if (!Module._gui_web_started()) return; // printErr said why
    width = Module._gui_web_width();
    height = Module._gui_web_height();
    canvas.width = width;
    canvas.height = height;
    ctx = canvas.getContext('2d');
    fit();
    window.addEventListener('resize', fit);
    listenForInput();
    web.started = true;
    status.textContent = width + ' × ' + height + ' pixels. Click or touch the display; the PC keyboard types into a field.';
    present();
    requestAnimationFrame(frame);
  }

  // Crisp on any screen: each display pixel a whole number of device pixels (nearest-neighbour
  // scaling), about one CSS pixel large, fewer on a screen too narrow for that.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const room = Math.max(1, canvas.parentElement.clientWidth) * ratio;
    const scale = Math.max(1, Math.min(Math.round(ratio), Math.floor(room / width)));
    canvas.style.width = (width * scale) / ratio + 'px';
    canvas.style.height = (height * scale) / ratio + 'px';
  }

  function frame() {
    const t0 = performance.now();
    Module._gui_web_frame(now());
    const t1 = performance.now();
    const drew = present();
    web.passes++;
    web.passMs.push([t1 - t0, performance.now() - t1, drew ? 1 : 0]);
    if (web.passMs.length > 100000) web.passMs.splice(0, 50000);
    requestAnimationFrame(frame);
  }

  // Copies the changed rectangle onto the canvas; true when there was one.
  function present() {
    const at = Module._gui_web_dirty() >> 2;
    const [x1, y1, x2, y2] = Module.HEAP32.subarray(at, at + 4);
    if (x1 >= x2 || y1 >= y2) return false;
    if (imageBuffer !== Module.HEAPU8.buffer) {
      imageBuffer = Module.HEAPU8.buffer;
      const pixels = new Uint8ClampedArray(imageBuffer, Module._gui_web_rgba(), width * height * 4);
      image = new ImageData(pixels, width, height);
    }
    ctx.putImageData(image, 0, 0, x1, y1, x2 - x1, y2 - y1);
    Module._gui_web_dirty_clear();
    web.frames++;
    if (web.firstFrameMs === null) web.firstFrameMs = performance.now();
    return true;
  }

  function listenForInput() {
    canvas.style.touchAction = 'none'; // no scrolling or zooming by the fingers on the display
    let pointer = null; // the one pointer that touches: a mouse's left button or the first finger
    const send = (kind, e) => {
      const r = canvas.getBoundingClientRect();
      Module._gui_web_pointer(kind, e.clientX - r.left, e.clientY - r.top, r.width, r.height, now());
    };
    canvas.addEventListener('pointerdown', (e) => {
      if (pointer !== null || !e.isPrimary || (e.pointerType === 'mouse' && e.button !== 0)) return;
      pointer = e.pointerId;
      canvas.setPointerCapture(e.pointerId); // a drag that leaves the canvas goes on
      send(1, e);
      e.preventDefault();
    });
    canvas.addEventListener('pointermove', (e) => {
      if (e.pointerId === pointer) send(2, e);
    });
    const release = (e) => {
      if (e.pointerId !== pointer) return;
      pointer = null;
      send(0, e);
    };
    canvas.addEventListener('pointerup', release);
    canvas.addEventListener('pointercancel', release);
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());

    // Characters, Backspace and Enter; shortcuts (Ctrl, Cmd) stay the browser's.
    window.addEventListener('keydown', (e) => {
      if (e.isComposing || ((e.ctrlKey || e.metaKey) && !e.getModifierState('AltGraph'))) return;
      let code = null;
      if (e.key === 'Backspace') code = 8;
      else if (e.key === 'Enter') code = 10;
      else if ([...e.key].length === 1) code = e.key.codePointAt(0);
      if (code === null) return;
      Module._gui_web_key(code, now());
      e.preventDefault(); // Backspace does not go back a page, Space does not scroll
    });
  }
})();
