// The page's side of PromptTextEntry.cpp. Linked with --js-library.
mergeInto(LibraryManager.library, {
  // The browser's own question box: the answer into `out` (cut to `size` bytes); 0 when the
  // player cancelled.
  rr_prompt: function (question, text, out, size) {
    var answer = window.prompt(UTF8ToString(question), UTF8ToString(text));
    if (answer === null) return 0;
    stringToUTF8(answer, out, size);
    return 1;
  },
});
