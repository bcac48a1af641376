// Reads the fields of a canonical 44-byte PCM WAV header.
export function parseWavHeader(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, 44);
  const text = (offset) => String.fromCharCode(...bytes.subarray(offset, offset + 4));
  return {
    riff: text(0),
    riffSize: view.getUint32(4, true),
    wave: text(8),
    format: view.getUint16(20, true),
    channels: view.getUint16(22, true),
    rate: view.getUint32(24, true),
    bits: view.getUint16(34, true),
    data: text(36),
    dataSize: view.getUint32(40, true),
  };
}
