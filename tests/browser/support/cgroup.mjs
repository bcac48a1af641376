// A memory cgroup of its own below the test's, for a server whose processes must share a bound
// the kernel enforces: cgroup v2 (memory.max) where the test's cgroup may have children with the
// memory controller, else cgroup v1's memory hierarchy (memory.limit_in_bytes). The kernel's OOM
// killer ends a process in it that takes the group past the bound; oomKills() counts those.
import { existsSync, mkdirSync, readFileSync, rmdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const ownCgroups = () => readFileSync('/proc/self/cgroup', 'utf8').trim().split('\n')
  .map((line) => line.split(':'));

function v2Parent() {
  const unified = ownCgroups().find(([id]) => id === '0')?.[2];
  if (unified === undefined) return null;
  for (const mount of ['/sys/fs/cgroup', '/sys/fs/cgroup/unified']) {
    const dir = join(mount, unified);
    if (existsSync(join(dir, 'cgroup.controllers'))
      && readFileSync(join(dir, 'cgroup.controllers'), 'utf8').split(/\s+/).includes('memory')) return dir;
  }
  return null;
}

function v1Parent() {
  const path = ownCgroups().find(([, controllers]) => controllers.split(',').includes('memory'))?.[2];
  const dir = path === undefined ? null : join('/sys/fs/cgroup/memory', path);
  return dir !== null && existsSync(join(dir, 'memory.limit_in_bytes')) ? dir : null;
}

function counter(file, key) {
  const line = readFileSync(file, 'utf8').split('\n').find((l) => l.startsWith(`${key} `));
  return Number(line?.split(' ')[1] ?? 0);
}

function tryCreate(parent, name, setUp) {
  const dir = join(parent, name);
  try {
    mkdirSync(dir);
    setUp(dir);
    return dir;
  } catch (error) {
    try { rmdirSync(dir); } catch { /* not made, or not empty */ }
    return error;
  }
}

/**
 * A cgroup bounding its processes' memory to $bytes (without swap), or a string saying why this
 * machine gives the test none.
 * @returns {{procs: string, oomKills: () => number, peak: () => number, remove: () => void} | string}
 */
export function memoryCgroup(bytes, name = `orvo-test-${process.pid}`) {
  const reasons = [];
  const v2 = v2Parent();
  if (v2 !== null) {
    try {
      writeFileSync(join(v2, 'cgroup.subtree_control'), '+memory');
    } catch { /* already on, or not allowed: the child shows which */ }
    const dir = tryCreate(v2, name, (d) => {
      writeFileSync(join(d, 'memory.max'), String(bytes));
      if (existsSync(join(d, 'memory.swap.max'))) writeFileSync(join(d, 'memory.swap.max'), '0');
    });
    if (typeof dir === 'string') {
      return {
        procs: join(dir, 'cgroup.procs'),
        oomKills: () => counter(join(dir, 'memory.events'), 'oom_kill'),
        peak: () => (existsSync(join(dir, 'memory.peak')) ? Number(readFileSync(join(dir, 'memory.peak'), 'utf8')) : NaN),
        remove: () => rmdirSync(dir),
      };
    }
    reasons.push(`cgroup v2 under ${v2}: ${dir.message}`);
  }
  const v1 = v1Parent();
  if (v1 !== null) {
    const dir = tryCreate(v1, name, (d) => {
      writeFileSync(join(d, 'memory.limit_in_bytes'), String(bytes));
      if (existsSync(join(d, 'memory.memsw.limit_in_bytes'))) {
        writeFileSync(join(d, 'memory.memsw.limit_in_bytes'), String(bytes));
      }
    });
    if (typeof dir === 'string') {
      return {
        procs: join(dir, 'cgroup.procs'),
        oomKills: () => counter(join(dir, 'memory.oom_control'), 'oom_kill'),
        peak: () => Number(readFileSync(join(dir, 'memory.max_usage_in_bytes'), 'utf8')),
        remove: () => rmdirSync(dir),
      };
    }
    reasons.push(`cgroup v1 under ${v1}: ${dir.message}`);
  }
  return reasons.length > 0 ? reasons.join('; ') : 'no memory cgroup controller this test may use';
}
