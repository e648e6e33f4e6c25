#include "mainwin/font_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace abacor {

FontConfigWarmUp::FontConfigWarmUp() {
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt loads the configuration itself, as it always could.
    }
}

void FontConfigWarmUp::wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace abacor
