// Which Qt platform the program starts on. A Wayland client cannot place its window, keep it
// on top or slide it off the screen, so on a Wayland desktop the program prefers X11 through
// XWayland, and falls back to Wayland (keypad and system move, no docking) without it. A
// platform the user chose (QT_QPA_PLATFORM, -platform) is never overridden.
#pragma once

#include <string>

namespace abacor {

struct PlatformEnvironment {
    const char* wayland_display = nullptr;  // WAYLAND_DISPLAY
    const char* display = nullptr;          // DISPLAY
    const char* qpa_platform = nullptr;     // QT_QPA_PLATFORM
};

// The value for QT_QPA_PLATFORM, or "" to leave Qt's own choice alone.
std::string ChoosePlatform(const PlatformEnvironment& env, int argc, const char* const* argv);

// Reads the environment and the command line and sets QT_QPA_PLATFORM where a choice is made.
// Call before the application object is created.
void choose_platform(int argc, char** argv);

}  // namespace abacor
