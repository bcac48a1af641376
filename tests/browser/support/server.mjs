// Starts a preview server of its own for a test (the kind scripts/browser-test.sh runs:
// the built-in server, or nginx with php-fpm), on a free port, with its own temp folder,
// log folder and settings, so the test can measure what the server leaves behind.
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { extension, projectRoot, serverKind } from './env.mjs';

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

/**
 * @param {Record<string, string>} env settings on top of the test run's environment
 * @param {{cgroupProcs?: string}} options cgroupProcs: the cgroup.procs file of a cgroup the
 *   server and every process it starts are to run in (the script enters it before it starts)
 * @returns the server: base URL, its temp and log folders, its process id, stop()
 */
export async function startServer(env = {}, { cgroupProcs } = {}) {
  const root = mkdtempSync(join(tmpdir(), 'orvo-server-'));
  const temp = join(root, 'tmp');
  const logs = join(root, 'logs');
  mkdirSync(temp);
  mkdirSync(logs);
  const port = await freePort();
  const script = serverKind === 'fpm' ? 'preview-fpm.sh' : 'preview.sh';
  const command = cgroupProcs === undefined
    ? ['bash', join(projectRoot, 'scripts', script)]
    : ['sh', '-c', 'echo $$ > "$0" && exec bash "$1"', cgroupProcs, join(projectRoot, 'scripts', script)];
  const child = spawn(command[0], command.slice(1), {
    env: {
      ...process.env,
      ORVO_SO: extension,
      ORVO_PREVIEW_PORT: String(port),
      ORVO_PREVIEW_LOG_DIR: logs,
      TMPDIR: temp,
      ...env,
    },
    detached: true,
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  let stderr = '';
  child.stderr.on('data', (chunk) => { stderr += chunk; });
  const url = `http://127.0.0.1:${port}`;
  const server = {
    url,
    temp,
    pid: child.pid,
    /** What the server logged: its own output and every log file. */
    log: () => stderr + readdirSync(logs).map((f) => readFileSync(join(logs, f), 'utf8')).join(''),
    async stop() {
      if (child.exitCode === null) {
        const exited = new Promise((resolve) => child.once('exit', resolve));
        child.kill('SIGTERM');
        await exited;
      }
      rmSync(root, { recursive: true, force: true });
    },
  };
  for (let i = 0; i < 200; i++) {
    if (child.exitCode !== null) break;
    try {
      // The list page needs PHP: behind nginx, a 502 means php-fpm is not up yet.
      if ((await fetch(url)).ok) return server;
    } catch {
      // Not listening yet.
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  const log = server.log();
  await server.stop();
  throw new Error(`the preview server did not start:\n${log}`);
}
