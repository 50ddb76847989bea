// (b) The menu and play, screenshot at the phone's size, are pictures: the size of the screen in
// device pixels, many colours, no colour covering most of it. They are saved for a look.
import { writeFile, mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { kPhonePixels } from '../lib/GameBrowser.mjs';
import { PngImage } from '../lib/PngImage.mjs';

// A drawn page has thousands of colours (art, text edges, gradients); a blank or half-drawn one a few.
const kMinColours = 1000;
const kMaxCommonestShare = 0.5;

function blankness(image) {
    const { width, height } = kPhonePixels;
    if (image.width !== width || image.height !== height) {
        return `it is ${image.width} × ${image.height}, not ${width} × ${height}`;
    }
    const { colours, commonestShare } = image.colourStatistics();
    if (colours < kMinColours || commonestShare > kMaxCommonestShare) {
        const share = (commonestShare * 100).toFixed(1);
        return `it looks blank: ${colours} colours, the commonest on ${share} % of it`;
    }
    return null;
}

export async function screenshots(world) {
    const played = await world.touchSession.play();
    if (!played.menuShot || !played.playShot) {
        return { pass: false, reason: played.error ?? 'no screenshot was taken' };
    }
    await mkdir(world.shotsFolder, { recursive: true });
    const found = [];
    for (const [name, shot] of [['menu', played.menuShot], ['play', played.playShot]]) {
        const file = join(world.shotsFolder, `${name}.png`);
        await writeFile(file, shot);
        const image = PngImage.decode(shot);
        const problem = blankness(image);
        if (problem) {
            return { pass: false, reason: `the ${name} screenshot (${file}): ${problem}` };
        }
        found.push(`${name} ${image.colourStatistics().colours} colours`);
    }
    return { pass: true, reason: `${found.join(', ')}; saved in ${world.shotsFolder}` };
}
