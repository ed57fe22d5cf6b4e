// The page's side of WebHaptics.cpp. Linked with --js-library.
mergeInto(LibraryManager.library, {
  // Buzzes the phone to the pattern (milliseconds of buzz and pause, alternating), once the
  // player has touched the page (before that the browser refuses and says so in the console).
  rr_vibrate: function (pattern, count) {
    if (typeof navigator.vibrate !== 'function') return;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    var steps = [];
    for (var i = 0; i < count; ++i) steps.push(HEAP32[(pattern >> 2) + i]);
    navigator.vibrate(steps);
  },
});
