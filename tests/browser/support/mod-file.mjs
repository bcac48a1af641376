// ProTracker-style MOD files, written by the tests for what the fixtures do not show.

/** A cell: Amiga period (0 for none), sample number, effect and parameter. */
export function cell(period, sample, fx = 0, param = 0) {
  return Buffer.from([(sample & 0xf0) | (period >> 8), period & 0xff, ((sample & 0x0f) << 4) | fx, param]);
}

/** 64 rows of $channels channels, empty but for cells[row][channel]. */
export function pattern(channels, cells) {
  const bytes = Buffer.alloc(64 * channels * 4);
  for (const [row, byChannel] of Object.entries(cells)) {
    for (const [channel, c] of Object.entries(byChannel)) c.copy(bytes, (Number(row) * channels + Number(channel)) * 4);
  }
  return bytes;
}

/**
 * The file: $samples are {name, data (even length), loop: true for a loop over the whole
 * sample}; 4 channels are "M.K.", others "xxCH".
 */
export function modFile({ title, channels = 4, samples, patterns, orders }) {
  const header = Buffer.alloc(20 + 31 * 30 + 2 + 128 + 4);
  header.write(title, 0, 'latin1');
  for (let s = 0; s < 31; s++) {
    const at = 20 + s * 30;
    const sample = samples[s];
    if (sample === undefined) {
      header.writeUInt16BE(1, at + 28);
      continue;
    }
    header.write(sample.name, at, 'latin1');
    header.writeUInt16BE(sample.data.length / 2, at + 22);
    header[at + 25] = 64;
    header.writeUInt16BE(sample.loop ? sample.data.length / 2 : 1, at + 28);
  }
  const song = 20 + 31 * 30;
  header[song] = orders.length;
  header[song + 1] = 0x7f;
  Buffer.from(orders).copy(header, song + 2);
  header.write(channels === 4 ? 'M.K.' : `${channels}CH`, song + 130, 'latin1');
  return Buffer.concat([header, ...patterns, ...samples.map((s) => s.data)]);
}

/** A saw wave of $bytes 8-bit samples. */
export const saw = (bytes) => Buffer.from(Array.from({ length: bytes }, (_, i) => (i * 5) & 0xff));

/**
 * A module that keeps libxmp busy: 32 channels each holding a looped note for 128 orders
 * (about 16 minutes), so rendering it takes a noticeable time.
 */
export function busyModule() {
  const row0 = {};
  // Sample 1 on the first row of every channel, in four octaves from period 428.
  for (let c = 0; c < 32; c++) row0[c] = cell(428 >> (c % 4), 1);
  return modFile({
    title: 'orvo busy',
    channels: 32,
    samples: [{ name: 'saw', data: saw(2048), loop: true }],
    patterns: [pattern(32, { 0: row0 })],
    orders: Array(128).fill(0),
  });
}

/**
 * Two sub-songs. Orders 0 1: pattern 0 jumps back to order 0 after 16 rows (B00), so order 1
 * is never reached from the start and starts a second sequence; pattern 1 breaks after 8
 * rows (D00) and that song ends. At speed 6 and tempo 125 a row is 120 ms: 1920 ms and 960 ms.
 * The first plays period 428 on channel 0, the second period 214 on channel 1.
 */
export function twoSongModule() {
  return modFile({
    title: 'orvo two songs',
    samples: [{ name: 'beep', data: saw(32), loop: true }],
    patterns: [
      pattern(4, { 0: { 0: cell(428, 1) }, 15: { 3: cell(0, 0, 0xb, 0) } }),
      pattern(4, { 0: { 1: cell(214, 1) }, 7: { 3: cell(0, 0, 0xd, 0) } }),
    ],
    orders: [0, 1],
  });
}

/** 31 samples of 128 KiB each (4 MiB of sample data) under a short song. */
export function bigSamplesModule() {
  return modFile({
    title: 'orvo big samples',
    samples: Array.from({ length: 31 }, (_, i) => ({ name: `big ${i + 1}`, data: saw(131070), loop: false })),
    patterns: [pattern(4, { 0: { 0: cell(428, 1) } })],
    orders: [0],
  });
}

/**
 * 32 channels, one pattern played once: on rows 0 to 31 channel r plays period 428 (ProTracker's
 * C-2) with effect C20, and on row 40 channel 31 alone plays period 214 (C-3). At speed 6 and tempo
 * 125 a row is 120 ms: 7.68 s.
 */
export function wideModule() {
  const cells = {};
  for (let r = 0; r < 32; r++) cells[r] = { [r]: cell(428, 1, 0xc, 0x20) };
  cells[40] = { 31: cell(214, 1) };
  return modFile({
    title: 'orvo 32 channels',
    channels: 32,
    samples: [{ name: 'saw', data: saw(512), loop: true }],
    patterns: [pattern(32, cells)],
    orders: [0],
  });
}
