#include "tools/openlibrary.h"

#include <optional>

#include "core/gbktext.h"
#include "core/libtext.h"
#include "core/scrambledfile.h"
#include "tools/lxtool.h"

namespace lxtool {

bool OpenLibraryArg(const std::string& utf8Name, TWordLib0& lib) {
    std::optional<std::string> gbkName = TryUtf8ToGbk(PathArg(utf8Name));
    if (!gbkName) {
        Fail("cannot open '" + utf8Name + "': the name has characters a library name cannot hold");
        return false;
    }
    if (!lib.OpenWordLib(*gbkName)) return false;
    // The program reads any bytes as a library, one without words at worst;
    // a maker asking about a file is told when it holds no mark of one.
    if (lib.Count == 0) {
        const std::optional<std::string> plain = ReadScrambledFile(ToNativePath(*gbkName));
        if (!plain || FindFormatMark(*plain).empty()) {
            Fail("'" + utf8Name + "' is not a library: it holds none of a library's marks (<editor>, <e>, ...)");
            return false;
        }
    }
    return true;
}

}  // namespace lxtool
