// (c) What a run stores survives a reload of the page: the second autoplay run after a reload plays on
// the first one's gems, level progress and best score, as the native build's second run on the same
// data folder does.
import { eventsOf } from '../lib/Trace.mjs';
import { traceMismatch } from './seededRuns.mjs';

// The log's lines about a new best score entering the leaderboard: a score enters only when it beats
// the best one stored, so these lines tell which best score the run started from.
function leaderboardLines(log) {
    return String(log ?? '')
        .split('\n')
        .filter((line) => / is number \d+ of the leaderboard$/.test(line));
}

function firstGems(trace) {
    return eventsOf(trace).find((event) => 'gems' in event)?.gems;
}

export async function persistence(world) {
    const runs = world.seededRuns;
    const [native1, native2] = [await runs.nativeRun(0), await runs.nativeRun(1)];
    if (native1.trace === native2.trace) {
        return {
            pass: false,
            reason: 'the native runs do not depend on stored data, so comparing them would prove nothing',
        };
    }
    const mismatch = await traceMismatch(runs, 1);
    if (mismatch) {
        return { pass: false, reason: `after the reload, ${mismatch}` };
    }
    const page2 = await runs.pageRun(1);
    const want = leaderboardLines(native2.log);
    const got = leaderboardLines(page2.log);
    if (want.join('\n') !== got.join('\n')) {
        return {
            pass: false,
            reason:
                'new best scores after the reload: expected the log lines ' +
                `[${want.join('; ')}], got [${got.join('; ')}]`,
        };
    }
    return {
        pass: true,
        reason:
            "after the reload the trace equals the native second run's " +
            `(gems ${firstGems(native1.trace)} on a fresh folder, ` +
            `${firstGems(page2.trace)} after the reload; ` +
            `new best scores: ${got.join('; ') || 'none'})`,
    };
}
