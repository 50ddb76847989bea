// (a) The page's seeded autoplay writes the native build's trace, byte for byte.
import { traceMismatch } from './seededRuns.mjs';

export async function autoplayTrace(world) {
    const mismatch = await traceMismatch(world.seededRuns, 0);
    if (mismatch) {
        return { pass: false, reason: mismatch };
    }
    const run = await world.seededRuns.pageRun(0);
    const events = run.trace.split('\n').filter((line) => line.length > 0).length;
    return {
        pass: true,
        reason:
            `${events} events, identical to the native trace; ` +
            `${world.frames} frames in ${run.seconds.toFixed(1)} s`,
    };
}
