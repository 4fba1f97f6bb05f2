#include "core/syncsettings.h"

#include <algorithm>

#include "core/gbktext.h"
#include "core/libraryformat.h"

namespace {

// Values are one line each.
std::string OneLine(std::string value) {
    std::replace(value.begin(), value.end(), '\r', ' ');
    std::replace(value.begin(), value.end(), '\n', ' ');
    return value;
}

}  // namespace

std::string FormatSyncSettings(const SyncSettings& settings) {
    std::string text;
    text += "address=" + OneLine(settings.address) + "\n";
    text += "account=" + OneLine(settings.account) + "\n";
    text += std::string("enabled=") + (settings.enabled ? "1" : "0") + "\n";
    text += "id=" + OneLine(settings.learnerId) + "\n";
    text += "lasttime=" + OneLine(settings.lastTime) + "\n";
    text += "lastresult=" + OneLine(settings.lastResult) + "\n";
    return text;
}

SyncSettings ParseSyncSettings(std::string_view text) {
    SyncSettings settings;
    for (const std::string& line : SplitLibraryLines(text)) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (key == "address")
            settings.address = value;
        else if (key == "account")
            settings.account = value;
        else if (key == "enabled")
            settings.enabled = value == "1";
        else if (key == "id")
            settings.learnerId = value;
        else if (key == "lasttime")
            settings.lastTime = value;
        else if (key == "lastresult")
            settings.lastResult = value;
    }
    return settings;
}

std::string SyncBaseAddress(const std::string& address) {
    std::string base = TrimGbk(address);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/";
}
