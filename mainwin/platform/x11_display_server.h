// The X11 side of the display server seam; built only with ABACOR_X11.
#pragma once

#include <memory>

#include "mainwin/platform/display_server.h"

namespace abacor {

std::unique_ptr<DisplayServer> make_x11_display_server();

}  // namespace abacor
