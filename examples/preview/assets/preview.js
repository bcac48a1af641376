'use strict';

// Module page: plays the chosen sub-song as rendered WAV with the chosen start and muted
// channels, draws the per-channel activity with the playing position marked, and shows the
// pattern at the playing position with its playing row marked.
(() => {
  const section = document.getElementById('player');
  const form = document.getElementById('controls');
  const audio = document.getElementById('audio');
  const startInput = document.getElementById('start');
  const subsong = document.getElementById('subsong');
  const canvas = document.getElementById('activity');
  const patternView = document.getElementById('pattern-view');
  const patternNumber = document.getElementById('pattern-number');
  const patternCompact = document.getElementById('pattern-compact');
  const ctx = canvas.getContext('2d');
  const labelWidth = 28;

  let duration = 0;
  let activity = null;
  let picture = null;
  let offsetMs = 0;
  const patterns = new Map();

  const mutedChannels = () =>
    [...form.querySelectorAll('.mute-channel:checked')].map((box) => Number(box.value));

  /** The module's query with the chosen sub-song, plus $extra. */
  function query(extra = {}) {
    const params = new URLSearchParams(section.dataset.query);
    if (subsong.value !== '0') params.set('sequence', subsong.value);
    for (const [key, value] of Object.entries(extra)) params.set(key, String(value));
    return params.toString();
  }

  function renderUrl(startMs, muted) {
    const extra = {};
    if (startMs > 0) extra.start = startMs;
    if (muted.length > 0) extra.mute = muted.join(',');
    return '/render?' + query(extra);
  }

  function showError(after, message) {
    const note = document.createElement('p');
    note.className = 'error';
    note.textContent = message;
    after.after(note);
  }

  function play(startMs) {
    offsetMs = startMs;
    audio.src = renderUrl(startMs, mutedChannels());
    // A failed load is reported by the 'error' listener; the rejected promise says nothing more.
    audio.play().catch(() => {});
    drawMarker();
  }

  audio.addEventListener('error', () => {
    showError(audio, `Could not play the audio (${audio.error?.message || 'media error'}).`);
  });

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const seconds = Number(startInput.value);
    const startMs = Number.isFinite(seconds) ? Math.round(seconds * 1000) : 0;
    play(Math.min(Math.max(startMs, 0), Math.max(duration - 1, 0)));
  });

  // The picture of all channels is drawn once off screen; the marker is drawn over a copy.
  function drawActivity() {
    const lanes = activity.channels;
    const laneHeight = Math.max(6, Math.floor(200 / Math.max(lanes, 1)));
    canvas.height = laneHeight * lanes;
    picture = document.createElement('canvas');
    picture.width = canvas.width;
    picture.height = canvas.height;
    const p = picture.getContext('2d');
    const muted = new Set(mutedChannels());
    const steps = activity.volumes[0] ? activity.volumes[0].length : 0;
    const stepWidth = ((canvas.width - labelWidth) * activity.step) / Math.max(duration, 1);
    p.fillStyle = '#10141c';
    p.fillRect(0, 0, picture.width, picture.height);
    p.font = `${Math.min(11, laneHeight - 1)}px sans-serif`;
    p.textBaseline = 'middle';
    for (let c = 0; c < lanes; c++) {
      const top = c * laneHeight;
      p.fillStyle = '#8a93a6';
      p.fillText(String(c), 4, top + laneHeight / 2);
      // Hues between cyan and magenta; red is kept for the position marker.
      p.fillStyle = muted.has(c) ? '#4a5060' : `hsl(${160 + ((c * 47) % 140)} 70% 60%)`;
      for (let k = 0; k < steps; k++) {
        const level = Math.min(activity.volumes[c][k] / 64, 1);
        if (level === 0) continue;
        const x = labelWidth + Math.floor(k * stepWidth);
        const w = Math.max(1, Math.ceil(stepWidth));
        const h = Math.max(1, Math.round(level * (laneHeight - 2)));
        p.fillRect(x, top + laneHeight - 1 - h, w, h);
      }
    }
    drawMarker();
  }

  function positionMs() {
    return offsetMs + (Number.isFinite(audio.currentTime) ? audio.currentTime * 1000 : 0);
  }

  /** The row that plays at $ms: the last of the activity's rows that began by then. */
  function rowAt(ms) {
    const rows = activity.rows;
    let low = 0;
    let high = rows.length - 1;
    if (high < 0) return null;
    while (low < high) {
      const mid = (low + high + 1) >> 1;
      if (rows[mid].ms <= ms) low = mid;
      else high = mid - 1;
    }
    return rows[low];
  }

  function loadPattern(number) {
    if (!patterns.has(number)) {
      patterns.set(number, fetch('/pattern?' + query({ pattern: number })).then((response) => {
        if (!response.ok) throw new Error(`pattern: HTTP ${response.status}`);
        return response.json();
      }));
    }
    return patterns.get(number);
  }

  function fillPattern(data) {
    OrvoPatternView.fill(patternView, data);
    patternView.dataset.pattern = String(data.pattern);
    patternNumber.textContent = String(data.pattern);
  }

  function markRow(row) {
    const body = patternView.tBodies[0];
    body.querySelector('tr.current')?.classList.remove('current');
    const tr = body.rows[row];
    if (tr === undefined) return;
    tr.classList.add('current');
    patternView.dataset.row = String(row);
    OrvoPatternView.keepInView(patternView, tr);
  }

  // A page without a pattern view has no compact switch either.
  patternCompact?.addEventListener('change', () => {
    OrvoPatternView.setCompact(patternView, patternCompact.checked);
    const tr = patternView.tBodies[0].querySelector('tr.current');
    if (tr !== null) OrvoPatternView.keepInView(patternView, tr);
  });

  let wantedPattern = null;
  function followPattern(ms) {
    // A module whose pattern data is too large to show has no pattern view.
    if (patternView === null) return;
    const at = rowAt(ms);
    if (at === null) return;
    const { order, pattern: number, row } = at;
    patternView.dataset.order = String(order);
    if (patternView.dataset.pattern === String(number)) {
      markRow(row);
      return;
    }
    if (wantedPattern === number) return;
    wantedPattern = number;
    loadPattern(number)
      .then((data) => {
        if (wantedPattern !== number) return;
        wantedPattern = null;
        fillPattern(data);
        const now = rowAt(positionMs());
        markRow(now !== null && now.pattern === number ? now.row : row);
      })
      .catch((error) => {
        wantedPattern = null;
        showError(patternView, `Could not load pattern ${number} (${error.message}).`);
      });
  }

  function drawMarker() {
    if (picture === null) return;
    const ms = positionMs();
    followPattern(ms);
    canvas.dataset.positionMs = String(Math.round(ms));
    ctx.drawImage(picture, 0, 0);
    const x = labelWidth + Math.round((ms / Math.max(duration, 1)) * (canvas.width - labelWidth));
    ctx.fillStyle = '#ff3b30';
    ctx.fillRect(Math.min(x, canvas.width - 2), 0, 2, canvas.height);
  }

  function follow() {
    drawMarker();
    if (!audio.paused) requestAnimationFrame(follow);
  }

  audio.addEventListener('play', () => requestAnimationFrame(follow));
  audio.addEventListener('seeked', drawMarker);
  audio.addEventListener('timeupdate', drawMarker);
  form.addEventListener('change', (event) => {
    if (event.target.classList.contains('mute-channel') && activity !== null) drawActivity();
  });

  canvas.addEventListener('click', (event) => {
    const box = canvas.getBoundingClientRect();
    const x = ((event.clientX - box.left) / box.width) * canvas.width - labelWidth;
    const fraction = Math.min(Math.max(x / (canvas.width - labelWidth), 0), 1);
    const startMs = Math.min(Math.round(fraction * duration), Math.max(duration - 1, 0));
    startInput.value = (startMs / 1000).toFixed(1);
    play(startMs);
  });

  /** Fetches and draws the activity of the chosen sub-song. */
  function loadActivity() {
    const wanted = subsong.value;
    duration = Number(subsong.selectedOptions[0].dataset.duration);
    activity = null;
    picture = null;
    canvas.dataset.state = 'loading';
    fetch('/activity?' + query())
      .then((response) => {
        if (!response.ok) throw new Error(`activity: HTTP ${response.status}`);
        return response.json();
      })
      .then((data) => {
        if (subsong.value !== wanted) return;
        activity = data;
        drawActivity();
        canvas.dataset.state = 'drawn';
      })
      .catch((error) => {
        canvas.dataset.state = 'failed';
        showError(canvas, `Could not load the channel activity (${error.message}).`);
      });
  }

  subsong.addEventListener('change', () => {
    audio.pause();
    audio.src = renderUrl(0, mutedChannels());
    offsetMs = 0;
    startInput.value = '0';
    loadActivity();
  });

  loadActivity();
})();
