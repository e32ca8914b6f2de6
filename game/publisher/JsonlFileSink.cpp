#include "game/publisher/JsonlFileSink.h"

#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace game {

JsonlFileSink::JsonlFileSink(std::filesystem::path file) : file(std::move(file)) {
    std::error_code ignored;
    if (this->file.has_parent_path()) std::filesystem::create_directories(this->file.parent_path(), ignored);
    out.open(this->file, std::ios::app | std::ios::binary);
    if (!out.is_open()) engine::Log::Warning("analytics events are not recorded: cannot open " + this->file.string());
}

void JsonlFileSink::Send(const AnalyticsEvent& event) {
    if (!out.is_open()) return;
    out << event.ToJsonLine() << '\n';
    out.flush();
    if (out && onWritten) onWritten();
}

}  // namespace game
