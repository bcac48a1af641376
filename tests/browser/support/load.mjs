// Clients that load a preview server the way hostile or slow visitors do, all bounded in
// count and time: readers that take a response at a set rate,
// requests that stop half-way, and a probe that times one page.
import { connect } from 'node:net';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/**
 * A GET of $path that reads the answer at about $bytesPerSecond, from $localAddress.
 * @returns {{received: () => number, closed: () => boolean, stop: () => void}}
 */
export function slowReader(port, path, bytesPerSecond, localAddress) {
  const socket = connect({ host: '127.0.0.1', port, localAddress });
  let received = 0;
  let closed = false;
  socket.on('error', () => {});
  socket.on('close', () => { closed = true; });
  socket.write(`GET ${path} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`);
  socket.pause();
  // Reading from the paused stream takes only what is asked; the kernel buffers the rest.
  const tick = 100;
  const timer = setInterval(() => {
    const chunk = socket.read(Math.max(1, Math.round((bytesPerSecond * tick) / 1000)))
      ?? socket.read();
    if (chunk) received += chunk.length;
  }, tick);
  return {
    received: () => received,
    closed: () => closed,
    stop: () => { clearInterval(timer); socket.destroy(); },
  };
}

/**
 * $count connections from $localAddress that send part of a request and then nothing:
 * headers cut off, or a POST whose body stops after a few bytes.
 * @returns {{open: () => number, stop: () => void}}
 */
export function halfSentRequests(port, count, localAddress) {
  const sockets = [];
  for (let i = 0; i < count; i++) {
    const socket = connect({ host: '127.0.0.1', port, localAddress });
    socket.on('error', () => {});
    socket.write(i % 2 === 0
      ? 'GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: half'
      : 'POST /upload HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: multipart/form-data; boundary=x\r\n'
        + 'Content-Length: 1000000\r\n\r\n--x\r\n');
    // Whatever the server answers is read, so that its closing is seen.
    socket.resume();
    sockets.push(socket);
  }
  return {
    /** How many the server has not closed yet. */
    open: () => sockets.filter((socket) => !socket.destroyed).length,
    stop: () => sockets.forEach((socket) => socket.destroy()),
  };
}

/**
 * Fetches $url every $everyMs for $seconds, from its own address, each with a $timeoutMs
 * limit: [{ms, status}] (status 0 when it failed or timed out).
 */
export async function probe(url, seconds, everyMs, timeoutMs) {
  const answers = [];
  for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
    const began = Date.now();
    let status = 0;
    try {
      const response = await fetch(url, { signal: AbortSignal.timeout(timeoutMs) });
      await response.text();
      status = response.status;
    } catch {
      // Counted as status 0.
    }
    answers.push({ ms: Date.now() - began, status });
    await sleep(everyMs);
  }
  return answers;
}

/** The status line of a GET of $path sent from $localAddress. */
export function statusLine(port, path, localAddress) {
  return new Promise((resolve, reject) => {
    const socket = connect({ host: '127.0.0.1', port, localAddress });
    let head = '';
    socket.on('error', reject);
    socket.on('data', (chunk) => {
      head += chunk.toString('latin1');
      if (head.includes('\r\n')) {
        socket.destroy();
        resolve(head.slice(0, head.indexOf('\r\n')));
      }
    });
    socket.write(`GET ${path} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`);
  });
}
