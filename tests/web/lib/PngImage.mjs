// Reads the pixels of a PNG (8 bits a channel, grey, RGB, grey with alpha or RGBA, not interlaced: what
// the browser's screenshots are) with Node's zlib, to tell a picture from a blank one.
import { inflateSync } from 'node:zlib';

const kSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const kChannelsOfColourType = { 0: 1, 2: 3, 4: 2, 6: 4 };

function paeth(left, up, upLeft) {
    const estimate = left + up - upLeft;
    const toLeft = Math.abs(estimate - left);
    const toUp = Math.abs(estimate - up);
    const toUpLeft = Math.abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) {
        return left;
    }
    return toUp <= toUpLeft ? up : upLeft;
}

// Undoes the per-row filters in place; `rows` holds each row's filter byte before its bytes.
function unfilter(rows, height, stride, bytesPerPixel) {
    const pixels = Buffer.alloc(height * stride);
    for (let y = 0; y < height; ++y) {
        const filter = rows[y * (stride + 1)];
        const source = y * (stride + 1) + 1;
        const row = y * stride;
        for (let i = 0; i < stride; ++i) {
            const left = i >= bytesPerPixel ? pixels[row + i - bytesPerPixel] : 0;
            const up = y > 0 ? pixels[row - stride + i] : 0;
            const upLeft = y > 0 && i >= bytesPerPixel ? pixels[row - stride + i - bytesPerPixel] : 0;
            const raw = rows[source + i];
            let value;
            switch (filter) {
                case 0: value = raw; break;
                case 1: value = raw + left; break;
                case 2: value = raw + up; break;
                case 3: value = raw + ((left + up) >> 1); break;
                case 4: value = raw + paeth(left, up, upLeft); break;
                default: throw new Error(`PNG row ${y} has unknown filter ${filter}`);
            }
            pixels[row + i] = value & 0xff;
        }
    }
    return pixels;
}

export class PngImage {
    constructor(width, height, channels, pixels) {
        this.width = width;
        this.height = height;
        this.channels = channels;
        this.pixels = pixels;
    }

    static decode(buffer) {
        if (buffer.length < kSignature.length || !buffer.subarray(0, 8).equals(kSignature)) {
            throw new Error('not a PNG file');
        }
        let header = null;
        const data = [];
        for (let at = 8; at + 8 <= buffer.length; ) {
            const length = buffer.readUInt32BE(at);
            const type = buffer.toString('latin1', at + 4, at + 8);
            const body = buffer.subarray(at + 8, at + 8 + length);
            if (type === 'IHDR') {
                header = {
                    width: body.readUInt32BE(0),
                    height: body.readUInt32BE(4),
                    depth: body[8],
                    colourType: body[9],
                    interlace: body[12],
                };
            } else if (type === 'IDAT') {
                data.push(body);
            } else if (type === 'IEND') {
                break;
            }
            at += 12 + length;
        }
        const channels = header ? kChannelsOfColourType[header.colourType] : undefined;
        if (!header || header.depth !== 8 || !channels || header.interlace !== 0) {
            throw new Error('unsupported PNG: ' + JSON.stringify(header));
        }
        const stride = header.width * channels;
        const rows = inflateSync(Buffer.concat(data));
        if (rows.length !== header.height * (stride + 1)) {
            throw new Error('PNG data does not fill its picture');
        }
        const pixels = unfilter(rows, header.height, stride, channels);
        return new PngImage(header.width, header.height, channels, pixels);
    }

    // How many distinct colours the picture has, and the share of its pixels in the commonest one.
    colourStatistics() {
        const counts = new Map();
        const { pixels, channels } = this;
        for (let at = 0; at < pixels.length; at += channels) {
            let key = 0;
            for (let c = 0; c < channels; ++c) {
                key = key * 256 + pixels[at + c];
            }
            counts.set(key, (counts.get(key) ?? 0) + 1);
        }
        let commonest = 0;
        for (const count of counts.values()) {
            commonest = Math.max(commonest, count);
        }
        return { colours: counts.size, commonestShare: commonest / (this.width * this.height) };
    }
}
