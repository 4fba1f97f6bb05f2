#include "platform/fontconfigpreload.h"

#include <system_error>

#if LEXILARK_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

FontConfigPreload::FontConfigPreload() {
#if LEXILARK_HAVE_FONTCONFIG
    try {
        // Safe beside other threads' fontconfig calls: one that asks during
        // the reading reads a configuration of its own, and one is dropped.
        thread_ = std::thread([] { FcInit(); });
        started_ = true;
    } catch (const std::system_error&) {
        // No thread to spare: Qt reads the configuration on first use.
    }
#endif
}

FontConfigPreload::~FontConfigPreload() { Wait(); }

void FontConfigPreload::Wait() {
    if (thread_.joinable()) thread_.join();
}
