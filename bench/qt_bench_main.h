#pragma once
// The main() of the window benchmarks: the windows are made and drawn on
// Qt's offscreen platform, so that no display is needed and nothing of the
// desktop's compositing enters the times.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>
#include <memory>
#include <string>

#include "core/appmessage.h"
#include "platform/hotkey.h"
#include "widgets/plainmessage.h"

// A benchmark's windows ask nobody: every message box is answered with OK,
// plain messages are dropped and F9 is left to the desktop.
class NoHotKey : public HotKeyAdapter {
public:
    bool Register(int, int, std::function<void()>) override { return true; }
    void Unregister(int) override {}
};
inline void QuietWindows() {
    SetMessageSink([](const std::string&, int) { return kIdOk; });
    SetPlainMessageSink([](const std::string&) {});
    SetHotKeyFactory([] { return std::make_unique<NoHotKey>(); });
}

inline int RunOffscreenBenchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
