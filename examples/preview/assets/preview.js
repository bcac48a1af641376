'use strict';

// Module page: plays the rendered WAV with the chosen start and muted channels, and
// draws the per-channel activity with the playing position marked.
(() => {
  const section = document.getElementById('player');
  const form = document.getElementById('controls');
  const audio = document.getElementById('audio');
  const startInput = document.getElementById('start');
  const canvas = document.getElementById('activity');
  const duration = Number(section.dataset.duration);
  const ctx = canvas.getContext('2d');
  const labelWidth = 28;

  let activity = null;
  let picture = null;
  let offsetMs = 0;

  const mutedChannels = () =>
    [...form.querySelectorAll('.mute-channel:checked')].map((box) => Number(box.value));

  function renderUrl(startMs, muted) {
    const params = new URLSearchParams(section.dataset.query);
    if (startMs > 0) params.set('start', String(startMs));
    if (muted.length > 0) params.set('mute', muted.join(','));
    return '/render?' + params.toString();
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

  function drawMarker() {
    if (picture === null) return;
    const ms = positionMs();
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

  fetch(canvas.dataset.src)
    .then((response) => {
      if (!response.ok) throw new Error(`activity: HTTP ${response.status}`);
      return response.json();
    })
    .then((data) => {
      activity = data;
      drawActivity();
      canvas.dataset.state = 'drawn';
    })
    .catch((error) => {
      canvas.dataset.state = 'failed';
      showError(canvas, `Could not load the channel activity (${error.message}).`);
    });
})();
