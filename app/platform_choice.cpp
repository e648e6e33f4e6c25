#include "app/platform_choice.h"

#include <cstdlib>
#include <cstring>

#include "app/platform/start_platform.h"

namespace abacor {
namespace {

bool set(const char* value) {
    return value != nullptr && *value != '\0';
}

}  // namespace

std::string ChoosePlatform(const PlatformEnvironment& env, int argc, const char* const* argv) {
    if (set(env.qpa_platform)) return {};
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr) break;
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0 ||
            std::strncmp(argv[i], "-platform=", 10) == 0 ||
            std::strncmp(argv[i], "--platform=", 11) == 0) {
            return {};
        }
    }
    if (!set(env.wayland_display)) return {};
    // Qt tries the names in turn: should the X11 plugin be missing, Wayland still starts.
    return set(env.display) ? "xcb;wayland" : "wayland";
}

void choose_platform(int argc, char** argv) {
    const PlatformEnvironment env{std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"),
                                  std::getenv("QT_QPA_PLATFORM")};
    const std::string platform = ChoosePlatform(env, argc, argv);
    if (!platform.empty()) set_environment("QT_QPA_PLATFORM", platform.c_str());
}

}  // namespace abacor
