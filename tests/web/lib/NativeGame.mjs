// The native build of the game, run headless as the reference for what the page must do.
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);

export class NativeGame {
    constructor(binary) {
        this.binary = binary;
    }

    // A fresh data folder, kept across runs until `dispose`, so that runs can rely on what earlier ones
    // stored.
    async open() {
        this.folder = await mkdtemp(join(tmpdir(), 'twinpaws-native-'));
        this.runs = 0;
        return this;
    }

    async dispose() {
        await rm(this.folder, { recursive: true, force: true });
    }

    // Runs the game headless with `args` on the data folder; resolves to the run's trace, log and
    // recording (null where not asked for).
    async play(args, { record = false } = {}) {
        const name = `run${++this.runs}`;
        const trace = join(this.folder, `${name}.jsonl`);
        const recording = join(this.folder, `${name}.rec`);
        const data = join(this.folder, 'data');
        const full = ['--headless', ...args, '--data-dir', data, '--trace', trace];
        if (record) {
            full.push('--record', recording);
        }
        const { stderr } = await run(this.binary, full, { maxBuffer: 64 << 20 });
        return {
            trace: await readFile(trace, 'utf8'),
            log: stderr,
            recording: record ? await readFile(recording, 'utf8') : null,
        };
    }
}
