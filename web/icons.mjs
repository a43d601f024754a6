// SPDX-License-Identifier: GPL-3.0-or-later
// The page's icons from the program's own pixel-drawn ones, scaled by whole
// factors so that they stay sharp: 32 as it is, 192 = 64 x 3, 512 = 128 x 4.
// usage: node icons.mjs ICONS_DIR OUT_DIR
//        node icons.mjs --inline ICON.png HEAD.html   (a <link> with the icon inside)
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync, inflateSync } from 'node:zlib';

const [first, second, third] = process.argv.slice(2);
if (first === '--inline') {
  const data = readFileSync(second).toString('base64');
  writeFileSync(third, `<link rel="icon" href="data:image/png;base64,${data}" type="image/png">\n`);
  process.exit(0);
}

// 8-bit RGB(A) or indexed PNG, no interlace, to RGBA.
function read(path) {
  const b = readFileSync(path);
  let w = 0, h = 0, depth = 8, type = 0, palette = null, trns = null;
  const idat = [];
  for (let p = 8; p < b.length;) {
    const n = b.readUInt32BE(p), t = b.toString('latin1', p + 4, p + 8), d = b.subarray(p + 8, p + 8 + n);
    if (t === 'IHDR') { w = d.readUInt32BE(0); h = d.readUInt32BE(4); depth = d[8]; type = d[9]; }
    else if (t === 'PLTE') palette = d;
    else if (t === 'tRNS') trns = d;
    else if (t === 'IDAT') idat.push(d);
    p += 12 + n;
  }
  const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[type];
  const bpp = Math.max(1, (channels * depth) >> 3);
  const stride = Math.ceil((w * channels * depth) / 8);
  const raw = inflateSync(Buffer.concat(idat));
  const px = Buffer.alloc(stride * h);
  for (let y = 0; y < h; y++) {
    const f = raw[y * (stride + 1)], src = raw.subarray(y * (stride + 1) + 1);
    for (let x = 0; x < stride; x++) {
      const a = x >= bpp ? px[y * stride + x - bpp] : 0, up = y ? px[(y - 1) * stride + x] : 0;
      const c = x >= bpp && y ? px[(y - 1) * stride + x - bpp] : 0;
      const pa = Math.abs(up - c), pb = Math.abs(a - c), pc = Math.abs(a + up - 2 * c);
      const pred = [0, a, up, (a + up) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? up : c][f];
      px[y * stride + x] = (src[x] + pred) & 255;
    }
  }
  const out = Buffer.alloc(w * h * 4);
  for (let y = 0; y < h; y++) for (let x = 0; x < w; x++) {
    const o = (y * w + x) * 4;
    if (type === 3 || type === 0) {
      const bit = x * depth, v = (px[y * stride + (bit >> 3)] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
      if (type === 3) {
        out.set(palette.subarray(v * 3, v * 3 + 3), o);
        out[o + 3] = trns && v < trns.length ? trns[v] : 255;
      } else {
        const g = (v * 255) / ((1 << depth) - 1);
        out.fill(g, o, o + 3);
        out[o + 3] = 255;
      }
    } else {
      const s = y * stride + x * channels;
      const g = channels <= 2;
      out[o] = px[s]; out[o + 1] = px[g ? s : s + 1]; out[o + 2] = px[g ? s : s + 2];
      out[o + 3] = channels === 4 ? px[s + 3] : channels === 2 ? px[s + 1] : 255;
    }
  }
  return { w, h, rgba: out };
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc = (buf) => {
  let c = 0xffffffff;
  for (const x of buf) c = crcTable[(c ^ x) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, tail]);
}
function write(path, { w, h, rgba }, k) {
  const W = w * k, H = h * k;
  const raw = Buffer.alloc((W * 4 + 1) * H);
  for (let y = 0; y < H; y++) for (let x = 0; x < W; x++)
    rgba.copy(raw, y * (W * 4 + 1) + 1 + x * 4, (((y / k) | 0) * w + ((x / k) | 0)) * 4, (((y / k) | 0) * w + ((x / k) | 0)) * 4 + 4);
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(W, 0);
  ihdr.writeUInt32BE(H, 4);
  ihdr[8] = 8;
  ihdr[9] = 6;
  writeFileSync(path, Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr), chunk('IDAT', deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]));
}

write(join(second, 'icon-32.png'), read(join(first, 'voile-solaire-32.png')), 1);
write(join(second, 'icon-192.png'), read(join(first, 'voile-solaire-64.png')), 3);
write(join(second, 'icon-512.png'), read(join(first, 'voile-solaire-128.png')), 4);
