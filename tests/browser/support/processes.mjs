// The processes under a server and what they hold, read from /proc.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';

function children(pid) {
  const found = [];
  for (const task of readdirSync(`/proc/${pid}/task`)) {
    try {
      const list = readFileSync(`/proc/${pid}/task/${task}/children`, 'utf8').trim();
      if (list !== '') found.push(...list.split(/\s+/).map(Number));
    } catch {
      // The task ended while we looked.
    }
  }
  return found;
}

/** Every process below $pid: [{pid, ppid, name, rssKiB}], by pid. */
export function descendants(pid) {
  const all = [];
  const queue = children(pid);
  while (queue.length > 0) {
    const next = queue.shift();
    try {
      const status = readFileSync(`/proc/${next}/status`, 'utf8');
      const name = /^Name:\s*(.*)$/m.exec(status)[1];
      const rss = Number(/^VmRSS:\s*(\d+) kB$/m.exec(status)?.[1] ?? 0);
      const ppid = Number(/^PPid:\s*(\d+)$/m.exec(status)[1]);
      all.push({ pid: next, ppid, name, rssKiB: rss });
      queue.push(...children(next));
    } catch {
      // The process ended while we looked.
    }
  }
  return all.sort((a, b) => a.pid - b.pid);
}

/** Bytes of the regular files under $dir that $counts (a full path test), and how many there are. */
export function folderUsage(dir, counts = () => true) {
  let bytes = 0;
  let files = 0;
  const walk = (path) => {
    for (const entry of readdirSync(path, { withFileTypes: true })) {
      const full = join(path, entry.name);
      if (entry.isDirectory()) walk(full);
      else if (entry.isFile() && counts(full)) {
        bytes += statSync(full).size;
        files++;
      }
    }
  };
  walk(dir);
  return { bytes, files };
}
