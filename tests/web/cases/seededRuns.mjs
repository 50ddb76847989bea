// The seeded autoplay the page and the native build both play: twice on one data folder, the second
// run on what the first stored. The page's runs are played once and shared by the cases that read them.
import { firstDifference } from '../lib/Trace.mjs';

export const kSeedArgs = ['--seed', '1', '--date', '2026-12-01T10:00:00Z'];
export const kPageTracePath = '/trace.jsonl';

export function autoplayArgs(frames) {
    return ['--autoplay', '--frames', String(frames), ...kSeedArgs];
}

// How long the page may take for a run of `frames`: a minute to load, then no slower than real time (the
// page steps a run of given length as fast as it can, several frames an animation frame).
export function runTimeoutMs(frames) {
    return 60000 + (frames / 60) * 1000;
}

// Each run is played once, when a case first asks for it; a failed run fails every case that reads it
// without being played again.
export class SeededRuns {
    constructor(world) {
        this.world = world;
        this.native = null;
        this.page = [];
        this.session = null;
    }

    // The native build's run `index` (0 or 1), both played in order on one fresh data folder.
    nativeRun(index) {
        this.native ??= this.playNative();
        return this.native.then((runs) => runs[index]);
    }

    // The page's run `index` (0 or 1), the second one after a reload of the page.
    pageRun(index) {
        if (!this.page[index]) {
            const earlier = index === 0 ? Promise.resolve() : this.pageRun(index - 1);
            this.page[index] = earlier.then(() => this.playPage(index === 0));
        }
        return this.page[index];
    }

    async playNative() {
        const game = await this.world.nativeGame();
        try {
            const runs = [];
            for (let i = 0; i < 2; ++i) {
                runs.push(await game.play(autoplayArgs(this.world.frames)));
            }
            return runs;
        } finally {
            await game.dispose();
        }
    }

    async playPage(first) {
        const timeout = runTimeoutMs(this.world.frames);
        const started = Date.now();
        if (first) {
            this.session = await this.world.browser.openSession();
            const args = [...autoplayArgs(this.world.frames), '--trace', kPageTracePath];
            await this.session.load(this.world.baseUrl, args, timeout);
        } else {
            await this.session.waitForStorageSettled(timeout);
            await this.session.reload(timeout);
        }
        const result = await this.session.waitForDone(timeout);
        return { ...result, seconds: (Date.now() - started) / 1000 };
    }

    async close() {
        await this.session?.close();
    }
}

// Compares the page's run `index` with the native one, byte for byte; a reason on failure.
export async function traceMismatch(runs, index) {
    const native = await runs.nativeRun(index);
    const page = await runs.pageRun(index);
    if (page.status !== 0) {
        return `the page's run ended with status ${page.status}; log tail: ${tail(page.log)}`;
    }
    if (typeof page.trace !== 'string') {
        return `the page wrote no trace (it is ${page.trace}); log tail: ${tail(page.log)}`;
    }
    const difference = firstDifference(native.trace, page.trace);
    return difference === null ? null : `the page's trace differs from the native one at ${difference}`;
}

function tail(text, lines = 5) {
    return String(text ?? '').trimEnd().split('\n').slice(-lines).join(' | ');
}
