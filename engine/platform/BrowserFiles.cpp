#include "engine/platform/BrowserFiles.h"

#include <emscripten.h>

namespace {

// The state of the saves lives on the page's Module object: one page, one game, one folder.
EM_JS(void, redline_save_files, (), {
    if (Module.redlineSaving) {
        Module.redlineSaveAgain = true;
        return;
    }
    Module.redlineSaving = true;
    const done = function(error) {
        if (error) console.error("redline: the profile could not be saved in this browser: " + error);
        if (Module.redlineSaveAgain) {
            Module.redlineSaveAgain = false;
            FS.syncfs(false, done);
            return;
        }
        Module.redlineSaving = false;
        Module.redlineSaves = (Module.redlineSaves || 0) + 1;
    };
    FS.syncfs(false, done);
});

}  // namespace

namespace engine {

void SaveBrowserFiles() { redline_save_files(); }

}  // namespace engine
