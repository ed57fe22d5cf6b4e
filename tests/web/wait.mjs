// The browser test's one way to wait: for a condition, never for a time. test is asked again and
// again (it may be async) until it gives something truthy, which is returned; past the limit the
// wait fails, saying what did not happen and, if given, what was seen last.
export const timeout = 30000;

export async function waitUntil(test, what, { limit = timeout, seen = null } = {}) {
  const end = Date.now() + limit;
  for (;;) {
    const result = await test();
    if (result) return result;
    if (Date.now() > end) {
      const last = seen ? `\n${await seen()}` : '';
      throw new Error(`${what} did not happen within ${limit / 1000} s${last}`);
    }
    await new Promise((next) => setTimeout(next, 50));
  }
}
