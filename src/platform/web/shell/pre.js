// Runs inside the game's module before it starts: the page's side of the saves, the web
// client and the sound (the C++ side calls these through EM_JS).

// Transfers in flight, by request id: each entry cancels its transfer.
var zemroldFetches = {};
// The Web Audio context, once opened.
var zemroldAudio = { context: null };

// The data folder lives in IndexedDB: read into the in-memory file system before the game
// starts, written back by zemroldSyncSaves. Syncs never overlap; one asked for while another
// runs follows it.
var zemroldSaves = { running: false, again: false, done: 0 };
function zemroldSyncSaves() {
  if (zemroldSaves.running) { zemroldSaves.again = true; return; }
  zemroldSaves.running = true;
  FS.syncfs(false, function (error) {
    zemroldSaves.running = false;
    zemroldSaves.done++;
    if (error) console.error('[Saves] cannot write the saves to IndexedDB: ' + error);
    if (zemroldSaves.again) { zemroldSaves.again = false; zemroldSyncSaves(); }
  });
}

Module['preRun'] = (Module['preRun'] || []).concat([function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('zemrold-saves');
  FS.syncfs(true, function (error) {
    if (error) console.error('[Saves] cannot read the saves from IndexedDB: ' + error);
    removeRunDependency('zemrold-saves');
  });
}]);

// A closing page syncs what it has (the game syncs on hiding, which comes first).
window.addEventListener('pagehide', function () { zemroldSyncSaves(); });
