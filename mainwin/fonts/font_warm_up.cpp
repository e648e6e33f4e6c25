#include "mainwin/fonts/font_warm_up.h"

#if ABACOR_FONTCONFIG
#include <fontconfig/fontconfig.h>
#include <pthread.h>
#endif

#include <system_error>

namespace abacor {

FontConfigWarmUp::FontConfigWarmUp() {
#if ABACOR_FONTCONFIG
    try {
        thread_ = std::thread([this] {
            pthread_setname_np(pthread_self(), "abacor-fonts");
            FcInit();
            {
                const std::lock_guard lock(mutex_);
                loaded_ = true;
            }
            loaded_signal_.notify_all();
        });
    } catch (const std::system_error&) {
        // No thread to spare: Qt loads the configuration itself, as it always could.
    }
#endif
    // Without fontconfig Qt finds its fonts another way, with nothing to load ahead.
}

FontConfigWarmUp::~FontConfigWarmUp() {
    if (thread_.joinable()) thread_.join();
}

void FontConfigWarmUp::wait() {
    if (!thread_.joinable()) return;
    std::unique_lock lock(mutex_);
    loaded_signal_.wait(lock, [this] { return loaded_; });
}

}  // namespace abacor
