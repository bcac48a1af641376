// A module that keeps libxmp busy: 32 channels each holding a looped note for 128 orders
// (about 16 minutes), so rendering it takes a noticeable time.
const channels = 32;
const rows = 64;
const orders = 128;
const sampleWords = 1024;

export function busyModule() {
  const header = Buffer.alloc(20 + 31 * 30 + 2 + 128 + 4);
  header.write('orvo busy', 0, 'latin1');
  const sample = 20;
  header.write('saw', sample, 'latin1');
  header.writeUInt16BE(sampleWords, sample + 22);
  header[sample + 25] = 64;
  header.writeUInt16BE(0, sample + 26);
  header.writeUInt16BE(sampleWords, sample + 28);
  for (let s = 1; s < 31; s++) header.writeUInt16BE(1, 20 + s * 30 + 28);
  const song = 20 + 31 * 30;
  header[song] = orders;
  header[song + 1] = 0x7f;
  header.write(`${channels}CH`, song + 2 + 128, 'latin1');
  const pattern = Buffer.alloc(rows * channels * 4);
  for (let c = 0; c < channels; c++) {
    // Sample 1 on the first row, in four octaves from C-2 (period 428).
    const period = 428 >> (c % 4);
    pattern[c * 4] = period >> 8;
    pattern[c * 4 + 1] = period & 0xff;
    pattern[c * 4 + 2] = 0x10;
  }
  const data = Buffer.alloc(sampleWords * 2);
  for (let i = 0; i < data.length; i++) data[i] = (i * 5) & 0xff;
  return Buffer.concat([header, pattern, data]);
}
