// The answers worked out beforehand are fontconfig's own, values and bindings, for every face the
// window is expected to open; every other question is left to fontconfig, its pattern untouched.
#include "mainwin/font_answers.h"

#include <gtest/gtest.h>

#include <string>

#include "mainwin/font_requests.h"

namespace abacor {
namespace {

using font_answers::FaceRequest;

std::string text(FcPattern* pattern) {
    FcChar8* unparsed = FcNameUnparse(pattern);
    std::string out = unparsed != nullptr ? reinterpret_cast<const char*>(unparsed) : "?";
    FcStrFree(unparsed);
    return out;
}

// Every value's binding, in order: equal values with other bindings match differently.
std::string bindings(FcPattern* pattern) {
    std::string out;
    FcPatternIter it;
    FcPatternIterStart(pattern, &it);
    if (!FcPatternIterIsValid(pattern, &it)) return out;
    do {
        out += FcPatternIterGetObject(pattern, &it);
        out += ':';
        for (int i = 0; i < FcPatternIterValueCount(pattern, &it); ++i) {
            FcValue value;
            FcValueBinding binding = FcValueBindingWeak;
            FcPatternIterGetValue(pattern, &it, i, &value, &binding);
            out += std::to_string(static_cast<int>(binding));
        }
        out += ' ';
    } while (FcPatternIterNext(pattern, &it));
    return out;
}

class FontAnswersTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(FcInit());
        requests_ = start_face_requests();
        font_answers::prepare(requests_);
    }
    static std::vector<FaceRequest> requests_;
};
std::vector<FaceRequest> FontAnswersTest::requests_;

TEST_F(FontAnswersTest, AnswersAreFontconfigsOwn) {
    ASSERT_FALSE(requests_.empty()) << "no face of the layout's fonts is installed";
    const font_answers::Counts before = font_answers::counts();
    for (const FaceRequest& request : requests_) {
        FcPattern* answered = font_answers::qt_face_pattern(request);
        FcPattern* expected = font_answers::qt_face_pattern(request);
        ASSERT_TRUE(font_answers::substitute(nullptr, answered, FcMatchPattern)) << text(expected);
        FcConfigSubstitute(nullptr, expected, FcMatchPattern);
        EXPECT_TRUE(FcPatternEqual(answered, expected)) << text(answered) << "\n" << text(expected);
        EXPECT_EQ(bindings(answered), bindings(expected));

        FcDefaultSubstitute(answered);
        FcDefaultSubstitute(expected);
        FcResult answered_result = FcResultNoMatch;
        FcResult expected_result = FcResultNoMatch;
        FcPattern* answer = font_answers::match(nullptr, answered, &answered_result);
        FcPattern* match = FcFontMatch(nullptr, expected, &expected_result);
        ASSERT_NE(answer, nullptr) << text(answered);
        EXPECT_TRUE(FcPatternEqual(answer, match)) << text(answer) << "\n" << text(match);
        EXPECT_EQ(answered_result, expected_result);
        for (FcPattern* p : {answered, expected, answer, match}) FcPatternDestroy(p);
    }
    EXPECT_EQ(font_answers::counts().answered - before.answered,
              static_cast<int>(requests_.size()));
    EXPECT_EQ(font_answers::counts().unanswered, before.unanswered);
}

TEST_F(FontAnswersTest, OtherQuestionsAreLeftToFontconfigUntouched) {
    ASSERT_FALSE(requests_.empty());
    FaceRequest other_size = requests_.front();
    other_size.pixel_size += 0.5;
    FaceRequest other_face = requests_.front();
    other_face.index += 1000;
    FcPattern* without_file =
        FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:pixelsize=12"));
    FcConfig* other_config = FcConfigCreate();
    struct Question {
        const char* what;
        FcPattern* pattern;
        FcMatchKind kind;
        FcConfig* config;
    };
    const Question questions[] = {
        {"another size", font_answers::qt_face_pattern(other_size), FcMatchPattern, nullptr},
        {"another face", font_answers::qt_face_pattern(other_face), FcMatchPattern, nullptr},
        {"no file", without_file, FcMatchPattern, nullptr},
        {"substitution for a font", font_answers::qt_face_pattern(requests_.front()), FcMatchFont,
         nullptr},
        {"another configuration", font_answers::qt_face_pattern(requests_.front()), FcMatchPattern,
         other_config},
    };
    for (const Question& question : questions) {
        const std::string before = text(question.pattern) + bindings(question.pattern);
        EXPECT_FALSE(font_answers::substitute(question.config, question.pattern, question.kind))
            << question.what;
        EXPECT_EQ(text(question.pattern) + bindings(question.pattern), before) << question.what;
        FcResult result = FcResultNoMatch;
        EXPECT_EQ(font_answers::match(question.config, question.pattern, &result), nullptr)
            << question.what;
        FcPatternDestroy(question.pattern);
    }
    FcConfigDestroy(other_config);
}

}  // namespace
}  // namespace abacor
