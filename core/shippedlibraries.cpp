#include "core/shippedlibraries.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "core/gbktext.h"
#include "core/wordlib0.h"

namespace {

// Written by the build from the library sources it turns into the shipped
// libraries (UTF-8 names).
constexpr std::string_view kShippedUtf8[] = {
#include "shippedlibraries.inc"
};

// Written by the build from the list of levels, easiest first (UTF-8
// names). An empty entry ends it, so that the list may be empty.
constexpr std::string_view kLevelsUtf8[] = {
#include "shippedlevels.inc"
    ""};
constexpr size_t kLevelCount = std::size(kLevelsUtf8) - 1;

constexpr std::string_view kLibraryExtension = ".lx";

}  // namespace

bool IsShippedLibrary(const std::string& gbkFile) {
    const std::string utf8 = Utf8(gbkFile);
    return std::find(std::begin(kShippedUtf8), std::end(kShippedUtf8), utf8) != std::end(kShippedUtf8);
}

// The easiest level; with no list of levels, the first level's vocabulary.
std::string FirstLevelLibrary() { return Gbk(kLevelCount > 0 ? std::string(kLevelsUtf8[0]) : "日语N5词汇.lx"); }

int ShippedLevelIndex(const std::string& gbkFile) {
    const std::string utf8 = Utf8(gbkFile);
    const auto* end = std::begin(kLevelsUtf8) + kLevelCount;
    const auto* found = std::find(std::begin(kLevelsUtf8), end, utf8);
    return found == end ? -1 : static_cast<int>(found - std::begin(kLevelsUtf8));
}

std::vector<ShippedLevel> ReadShippedLevels(const std::string& gbkLibraryFolder) {
    std::vector<ShippedLevel> levels;
    for (size_t i = 0; i < kLevelCount; ++i) {
        const std::string_view file = kLevelsUtf8[i];
        const std::string name = Gbk(std::string(file.substr(0, file.size() - kLibraryExtension.size())));
        const std::optional<WordLibHeader> header =
            ReadLibraryHeader(gbkLibraryFolder + name + std::string(kLibraryExtension));
        if (header) levels.push_back({name, header->WordCount});
    }
    return levels;
}
