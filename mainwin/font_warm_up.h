// Reading the font configuration (dozens of XML files and the cache of every font folder) takes
// a few milliseconds that Qt would spend on the window's first font. Started before the
// application object exists, it runs beside Qt's own start-up on another core.
#pragma once

#include <thread>

namespace abacor {

class FontConfigWarmUp {
  public:
    FontConfigWarmUp();
    ~FontConfigWarmUp() { wait(); }
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Before the first font is used; Qt then finds the configuration loaded.
    void wait();

  private:
    std::thread thread_;
};

}  // namespace abacor
