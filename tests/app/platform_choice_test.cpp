#include "app/platform_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace abacor {
namespace {

TEST(ChoosePlatform, PrefersXWaylandOnWaylandDesktopsAndNeverOverridesTheUser) {
    struct Case {
        const char* name;
        PlatformEnvironment env;
        std::vector<const char*> args;
        std::string expected;
    };
    const Case cases[] = {
        {"X11 desktop: Qt's choice", {nullptr, ":0", nullptr}, {}, ""},
        {"Wayland with XWayland: X11 first", {"wayland-0", ":0", nullptr}, {}, "xcb;wayland"},
        {"Wayland without XWayland", {"wayland-0", nullptr, nullptr}, {}, "wayland"},
        {"empty DISPLAY counts as none", {"wayland-0", "", nullptr}, {}, "wayland"},
        {"empty WAYLAND_DISPLAY counts as none", {"", ":0", nullptr}, {}, ""},
        {"the user's QT_QPA_PLATFORM", {"wayland-0", ":0", "wayland"}, {}, ""},
        {"an empty QT_QPA_PLATFORM is no choice", {"wayland-0", ":0", ""}, {}, "xcb;wayland"},
        {"-platform on the command line",
         {"wayland-0", ":0", nullptr},
         {"-platform", "wayland"},
         ""},
        {"--platform=", {"wayland-0", ":0", nullptr}, {"--platform=wayland"}, ""},
        {"other arguments", {"wayland-0", ":0", nullptr}, {"--help"}, "xcb;wayland"},
        {"nothing at all", {nullptr, nullptr, nullptr}, {}, ""},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"abacor"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(ChoosePlatform(c.env, static_cast<int>(argv.size()), argv.data()), c.expected)
            << c.name;
    }
}

}  // namespace
}  // namespace abacor
