// Reading play traces (one JSON object a line) and saying where two differ.

export function eventsOf(trace) {
    return trace
        .split('\n')
        .filter((line) => line.length > 0)
        .map((line) => JSON.parse(line));
}

// Null when the two texts are equal, otherwise the first line where they part.
export function firstDifference(expected, actual) {
    if (expected === actual) {
        return null;
    }
    const want = expected.split('\n');
    const got = actual.split('\n');
    for (let i = 0; i < Math.max(want.length, got.length); ++i) {
        if (want[i] !== got[i]) {
            const cut = (line) => (line === undefined ? '(no line)' : line.slice(0, 160));
            return `line ${i + 1} of ${want.length - 1}: expected ${cut(want[i])}, got ${cut(got[i])}`;
        }
    }
    return 'the texts differ only in their line ends';
}
