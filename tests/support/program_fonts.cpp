// Linked into the window tests: the program's fonts, Qt texts and names, set up before any test
// builds a widget, as the program sets them up before its first window.
#include <gtest/gtest.h>

#include "mainwin/fonts/chinese_texts.h"

namespace {

class ProgramFonts : public ::testing::Environment {
  public:
    void SetUp() override { abacor::set_up_chinese_texts(); }
};

[[maybe_unused]] const auto* const kRegistered =
    ::testing::AddGlobalTestEnvironment(new ProgramFonts);

}  // namespace
