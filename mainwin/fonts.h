// Font families the layout names that Linux desktops lack: registered before any widget exists.
#pragma once

namespace abacor {

// 宋体/SimSun, Tahoma and Arial fall back to installed look-alikes; the real fonts win where
// they exist.
void register_font_substitutions();

}  // namespace abacor
