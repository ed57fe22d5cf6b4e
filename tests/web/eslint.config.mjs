// The one lint of the project's JavaScript: the page (apps/web), the page's side of the engine
// (engine/platform/web and engine/audio, linked into the module), the browser test and the web tools. ./test runs
// it from the repository's root:
//   tests/web/node_modules/.bin/eslint -c tests/web/eslint.config.mjs
import js from '@eslint/js';
import html from 'eslint-plugin-html';
import globals from 'globals';

// What emscripten's runtime gives the scripts linked into the module (--js-library, --pre-js).
const moduleRuntime = {
  Module: 'readonly', FS: 'readonly', AL: 'readonly', mergeInto: 'readonly', LibraryManager: 'readonly',
  UTF8ToString: 'readonly', stringToUTF8: 'readonly',
  HEAP16: 'readonly', HEAP32: 'readonly', HEAPU8: 'readonly', HEAPF64: 'readonly',
};

// A library's functions reach the module's exports (_rr_...) and the library's own objects
// ($rrMarks is rrMarks) by name, as emscripten lays them out side by side.
const libraryNames = {
  rrMarks: 'readonly', rrSafeArea: 'readonly',
  _rr_web_page_event: 'readonly', _rr_game_state: 'readonly', _rr_point_name: 'readonly',
  _rr_screen_point: 'readonly', _rr_replay: 'readonly', _rr_replay_size: 'readonly',
  _rr_sound_decoded: 'readonly', _rr_sound_room: 'readonly',
};

// The worker's list of files is stamped in at build time (apps/web/Ship.cmake): linted as an
// empty list.
const stamped = {
  preprocess: (text) => [text.replace(/@RR_FILES@/g, '[]')],
  postprocess: (messages) => messages.flat(),
};

export default [
  { ignores: ['**/node_modules/**', 'build/**'] },
  js.configs.recommended,
  {
    rules: {
      'no-unused-vars': ['error', { caughtErrors: 'none' }],
      eqeqeq: ['error', 'always'],
      'no-var': 'off',
      'prefer-const': 'error',
    },
  },
  {
    files: ['engine/platform/web/*.js', 'engine/audio/*.js', 'apps/web/*.js'],
    ignores: ['apps/web/sw.js'],
    languageOptions: {
      ecmaVersion: 2020, sourceType: 'script',
      globals: { ...globals.browser, ...moduleRuntime, ...libraryNames },
    },
  },
  {
    files: ['apps/web/sw.js'],
    processor: stamped,
    languageOptions: { sourceType: 'script', globals: globals.serviceworker },
  },
  {
    files: ['apps/web/*.html'],
    plugins: { html },
    languageOptions: { sourceType: 'script', globals: { ...globals.browser, GL: 'readonly', FS: 'readonly' } },
  },
  {
    // The tests run in node and hand functions to the page, where they run as the page's own.
    files: ['tests/web/*.mjs', 'tools/web/*.mjs'],
    languageOptions: {
      sourceType: 'module',
      globals: { ...globals.node, ...globals.browser, Module: 'readonly', FS: 'readonly', AL: 'readonly' },
    },
  },
];
