// The page records every session; the native replay tool plays what it recorded to the very
// state the page stands in: one game on the phone and on the desktop, to the bit.
import { execFileSync } from 'node:child_process';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';

// The page's replay and its own state hash, taken between two frames.
export async function takeReplay(phone) {
  const taken = await phone.page.evaluate(() => {
    const bytes = Module.saveReplay();
    const state = Module.gameState();
    return { bytes: Array.from(bytes), hash: state.stateHash, frames: state.frames };
  });
  return { ...taken, bytes: Uint8Array.from(taken.bytes) };
}

// Plays the bytes with the headless build's replay tool; what it prints.
export async function playNatively(repo, folder, bytes) {
  const file = join(folder, 'page.rrreplay');
  await writeFile(file, bytes);
  const tool = join(repo, 'build/headless/tools/replay/replay');
  try {
    return execFileSync(tool, [file], { encoding: 'utf8' });
  } catch (error) {
    throw new Error(`the replay tool refused the page's replay:\n${error.stdout}${error.stderr}`);
  }
}

// One step: what the page played so far (the boot, the lay, the purchase), played again by the
// native tool, ends in the page's own state hash.
export function replaySteps(repo, folder) {
  return [
    ['the session so far, as a replay, plays back natively to the state the page is in', async ({ phone }) => {
      const { bytes, hash, frames } = await takeReplay(phone);
      const printed = await playNatively(repo, folder, bytes);
      const final = /state hash\s+([0-9a-f]{16})/.exec(printed)?.[1];
      const played = Number(/frames\s+(\d+)/.exec(printed)?.[1]);
      if (final !== hash || played !== frames)
        throw new Error(`the page stands at ${hash} after ${frames} frames; its replay plays ` +
          `natively to ${final} after ${played}:\n${printed}`);
      console.log(`web: the page's replay of ${frames} frames, ${bytes.length} bytes, ends at ${hash} natively too`);
    }],
  ];
}
