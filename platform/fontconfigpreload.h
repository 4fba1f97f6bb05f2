#pragma once
// The desktop's font configuration read ahead on a second thread while the
// application object and the start window are made. Reading it (several
// dozen configuration files and the font caches) is the largest single
// piece of work before the start window's first text can be measured; the
// window's thread would otherwise do it when the window is first laid out,
// with the second processor idle. Where the program's fonts do not come
// from fontconfig, nothing is started.

#include <thread>

class FontConfigPreload {
public:
    // Starts reading; without a thread to spare, Qt reads the configuration
    // itself when it first needs it, as it always would.
    FontConfigPreload();
    // Waits for the reading, which never outlives the program's start.
    ~FontConfigPreload();
    FontConfigPreload(const FontConfigPreload&) = delete;
    FontConfigPreload& operator=(const FontConfigPreload&) = delete;

    // Returns once the configuration is read. Call it before the first text
    // is measured: a window thread asking fontconfig while it is still being
    // read would read it a second time instead of waiting for it.
    void Wait();
    // Whether a thread was started (false where there is no fontconfig).
    bool Started() const { return started_; }

private:
    std::thread thread_;
    bool started_ = false;
};
