// SPDX-License-Identifier: GPL-3.0-or-later
// Reads an 8-bit RGB or RGBA PNG, or an indexed one of 1 to 8 bits (any filter,
// no interlace), into RGB bytes: enough to compare the native program's
// indexed screens with the browser build's RGB ones.
import { readFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';

export function readPng(path) {
  const bytes = readFileSync(path);
  if (bytes.readUInt32BE(0) !== 0x89504e47) throw new Error(`${path}: not a PNG`);
  let width = 0, height = 0, channels = 0, depth = 8, palette = null;
  const idat = [];
  for (let pos = 8; pos < bytes.length;) {
    const length = bytes.readUInt32BE(pos);
    const type = bytes.toString('latin1', pos + 4, pos + 8);
    const data = bytes.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      depth = data[8];
      channels = { 2: 3, 3: 1, 6: 4 }[data[9]];
      if (!channels) throw new Error(`${path}: colour type ${data[9]}`);
      if (data[12] !== 0 || (channels !== 1 && depth !== 8)) throw new Error(`${path}: depth ${depth}, or interlaced`);
    } else if (type === 'PLTE') {
      palette = Buffer.from(data);
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    pos += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = Math.ceil((width * channels * depth) / 8);
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const row = out.subarray(y * stride, (y + 1) * stride);
    const prev = y > 0 ? out.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? row[x - channels] : 0, b = prev[x], c = x >= channels ? prev[x - channels] : 0;
      let p;
      switch (filter) {
        case 0: p = 0; break;
        case 1: p = a; break;
        case 2: p = b; break;
        case 3: p = (a + b) >> 1; break;
        case 4: {
          const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
          p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
          break;
        }
        default: throw new Error(`${path}: filter ${filter}`);
      }
      row[x] = (src[x] + p) & 0xff;
    }
  }
  if (channels === 1) {
    if (!palette) throw new Error(`${path}: indexed without a palette`);
    const rgb = Buffer.alloc(width * height * 3);
    const perByte = 8 / depth, mask = (1 << depth) - 1;
    for (let y = 0; y < height; y++)
      for (let x = 0; x < width; x++) {
        const byte = out[y * stride + Math.floor(x / perByte)];
        const index = (byte >> (8 - depth * (1 + (x % perByte)))) & mask;
        palette.copy(rgb, 3 * (y * width + x), 3 * index, 3 * index + 3);
      }
    return { width, height, rgb };
  }
  if (channels === 3) return { width, height, rgb: out };
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0, j = 0; i < out.length; i += 4, j += 3) out.copy(rgb, j, i, i + 3);
  return { width, height, rgb };
}

// RGBA (a canvas's getImageData) to RGB.
export function rgbOf(rgba) {
  const rgb = Buffer.alloc((rgba.length / 4) * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
    rgb[j] = rgba[i];
    rgb[j + 1] = rgba[i + 1];
    rgb[j + 2] = rgba[i + 2];
  }
  return rgb;
}

// How many pixels differ, and the first one that does.
export function comparePixels(a, b, width) {
  let differ = 0, first = null;
  for (let i = 0; i < a.length; i += 3) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) {
      if (first === null) first = { x: (i / 3) % width, y: Math.floor(i / 3 / width) };
      differ++;
    }
  }
  return { differ, first };
}
