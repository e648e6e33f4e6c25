// The window's first paint on X11 asks fontconfig only questions answered beforehand: the faces
// and sizes worked out from the layout table are the ones Qt opens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "mainwin/abacor_window.h"
#include "mainwin/font_answers.h"
#include "mainwin/font_requests.h"

namespace abacor {
namespace {

TEST(FontAnswersWindowTest, TheFirstPaintAsksOnlyQuestionsAnsweredBeforehand) {
    Abacor::set_tray_check([] { return false; });
    const std::vector<font_answers::FaceRequest> requests = start_face_requests();
    ASSERT_FALSE(requests.empty());
    font_answers::prepare(requests);
    const font_answers::Counts before = font_answers::counts();
    {
        Abacor window;
        window.Show();
        const QImage painted = window.grab().toImage();
        ASSERT_FALSE(painted.isNull());
    }
    const font_answers::Counts after = font_answers::counts();
    EXPECT_EQ(after.unanswered, before.unanswered);
    EXPECT_GT(after.answered, before.answered);
}

}  // namespace
}  // namespace abacor
