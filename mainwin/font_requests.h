// The faces and sizes the window opens for its first paint, worked out from the layout table with
// fontconfig alone, before Qt has started, the way Qt picks them: the first installed family of
// each font's list, its face nearest in weight and slant, at the font's size in pixels at 96 dpi.
// A face Qt ends up not opening costs only the time spent on its answers (font_answers.h).
#pragma once

#include <vector>

#include "mainwin/font_answers.h"

namespace abacor {

std::vector<font_answers::FaceRequest> start_face_requests();

}  // namespace abacor
