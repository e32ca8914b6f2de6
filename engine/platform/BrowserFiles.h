#pragma once

namespace engine {

// The browser build's files live in memory; the page mounts the data folder on IndexedDB
// (Emscripten's IDBFS) and fills it from there before the game starts. This asks for the
// folder to be saved back. Saves run in the background, one at a time: a request while one
// runs is folded into one more save after it, so a burst of writes costs two saves at most.
// A failed save is reported on the console. Only the browser build has it.
void SaveBrowserFiles();

}  // namespace engine
