// The unit tests' module under node sees the process's environment (gtest's shards and
// filter, the tests' source folder), which emscripten does not hand over by itself.
Module['preRun'] = (Module['preRun'] || []).concat([function () { Object.assign(ENV, process.env); }]);
