// Linked into the window tests: the program's font substitutions, registered before any test
// builds a widget, as the program registers them before its first window.
#include <gtest/gtest.h>

#include "mainwin/fonts.h"

namespace {

class ProgramFonts : public ::testing::Environment {
  public:
    void SetUp() override { abacor::register_font_substitutions(); }
};

[[maybe_unused]] const auto* const kRegistered =
    ::testing::AddGlobalTestEnvironment(new ProgramFonts);

}  // namespace
