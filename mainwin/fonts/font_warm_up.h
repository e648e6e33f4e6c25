// Reading the font configuration (dozens of XML files and the cache of every font folder) takes
// a few milliseconds that Qt would spend on the window's first font. Started before the
// application object exists, it runs beside Qt's own start-up on another core. Built without
// fontconfig it does nothing.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace abacor {

class FontConfigWarmUp {
  public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Before the first font is used: the configuration is loaded.
    void wait();

  private:
    std::mutex mutex_;
    std::condition_variable loaded_signal_;
    bool loaded_ = false;
    std::thread thread_;
};

}  // namespace abacor
