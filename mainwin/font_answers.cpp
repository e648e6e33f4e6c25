#include "mainwin/font_answers.h"

#include <array>
#include <atomic>

namespace abacor::font_answers {
namespace {

struct Value {
    const char* object;
    FcValue value;  // owned by the answer's substituted pattern
    FcValueBinding binding;
};

struct Answer {
    FcPattern* asked = nullptr;        // as Qt builds it
    FcPattern* substituted = nullptr;  // after the configuration's substitutions
    std::vector<Value> values;         // of `substituted`, in order, to copy it fast
    FcPattern* completed = nullptr;    // and fontconfig's defaults: what Qt matches
    FcPattern* matched = nullptr;
    FcResult result = FcResultNoMatch;
};

// Written by one thread, in order; an answer is read only once `g_ready` counts it.
constexpr std::size_t kCapacity = 64;
std::array<Answer, kCapacity> g_answers;
std::atomic<std::size_t> g_ready{0};
std::atomic<bool> g_prepared{false};
FcConfig* g_config = nullptr;  // set before the first answer is counted
std::atomic<int> g_answered{0};
std::atomic<int> g_unanswered{0};

// The pattern this thread last substituted from an answer, which its match may then take.
thread_local FcPattern* t_substituted = nullptr;
thread_local std::size_t t_answer = 0;

// Calls `visit(object, value, binding)` for every value of `pattern`, in order.
template <class Visit>
void for_each_value(FcPattern* pattern, Visit visit) {
    FcPatternIter it;
    FcPatternIterStart(pattern, &it);
    // FcPatternIterNext, not FcPatternIterIsValid, tells the end: the iterator stays valid.
    if (!FcPatternIterIsValid(pattern, &it)) return;
    do {
        const char* object = FcPatternIterGetObject(pattern, &it);
        const int count = FcPatternIterValueCount(pattern, &it);
        for (int i = 0; i < count; ++i) {
            FcValue value;
            FcValueBinding binding = FcValueBindingWeak;
            FcPatternIterGetValue(pattern, &it, i, &value, &binding);
            visit(object, value, binding);
        }
    } while (FcPatternIterNext(pattern, &it));
}

// Equal values and equal bindings: fontconfig's matching weighs a strong value above a weak one.
bool same_pattern(FcPattern* a, FcPattern* b) {
    if (!FcPatternEqual(a, b)) return false;
    std::vector<FcValueBinding> bindings;
    for_each_value(a, [&bindings](const char*, const FcValue&, FcValueBinding binding) {
        bindings.push_back(binding);
    });
    std::size_t i = 0;
    bool same = true;
    for_each_value(b, [&](const char*, const FcValue&, FcValueBinding binding) {
        same = same && bindings[i++] == binding;
    });
    return same;
}

bool has_file(FcPattern* pattern) {
    FcChar8* file = nullptr;
    return FcPatternGetString(pattern, FC_FILE, 0, &file) == FcResultMatch;
}

// `to` becomes the answer's substituted pattern, values and bindings, in place: Qt goes on with
// the pattern it passed.
void copy_into(FcPattern* to, const Answer& answer) {
    std::vector<const char*> objects;
    for_each_value(to, [&objects](const char* object, const FcValue&, FcValueBinding) {
        if (objects.empty() || objects.back() != object) objects.push_back(object);
    });
    for (const char* object : objects) FcPatternDel(to, object);
    // Each value put first, last one first: no walk down a list of a hundred families.
    for (auto v = answer.values.rbegin(); v != answer.values.rend(); ++v) {
        if (v->binding == FcValueBindingWeak) {
            FcPatternAddWeak(to, v->object, v->value, FcFalse);
        } else {
            FcPatternAdd(to, v->object, v->value, FcFalse);
        }
    }
}

// The kept answers, once the configuration asked about is the one they were worked out in.
std::size_t usable_answers(FcConfig* config) {
    const std::size_t ready = g_ready.load(std::memory_order_acquire);
    if (ready == 0) return 0;
    return (config != nullptr ? config : FcConfigGetCurrent()) == g_config ? ready : 0;
}

void destroy(Answer& answer) {
    for (FcPattern* p : {answer.asked, answer.substituted, answer.completed, answer.matched}) {
        if (p != nullptr) FcPatternDestroy(p);
    }
    answer = Answer{};
}

}  // namespace

FcPattern* qt_face_pattern(const FaceRequest& request) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(request.family.c_str()));
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(request.file.c_str()));
    FcPatternAddInteger(pattern, FC_INDEX, request.index);
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, request.pixel_size);
    return pattern;
}

void prepare(const std::vector<FaceRequest>& requests) {
    if (g_prepared.exchange(true)) return;
    FcConfig* config = FcConfigGetCurrent();
    if (config == nullptr) return;
    g_config = config;
    std::size_t kept = 0;
    for (const FaceRequest& request : requests) {
        if (kept == kCapacity) break;
        Answer& answer = g_answers[kept];
        answer.asked = qt_face_pattern(request);
        FcPattern* pattern = FcPatternDuplicate(answer.asked);
        // Through the program's own entry points, which know no answer for these yet.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        answer.substituted = FcPatternDuplicate(pattern);
        bool copyable = true;
        for_each_value(
            answer.substituted,
            [&answer, &copyable](const char* object, const FcValue& value, FcValueBinding binding) {
                // A copy can give a value only a strong or a weak binding.
                copyable =
                    copyable && (binding == FcValueBindingWeak || binding == FcValueBindingStrong);
                answer.values.push_back({object, value, binding});
            });
        FcDefaultSubstitute(pattern);
        answer.completed = pattern;
        answer.matched = FcFontMatch(config, pattern, &answer.result);
        if (!copyable || answer.matched == nullptr) {
            destroy(answer);
            continue;
        }
        g_ready.store(++kept, std::memory_order_release);
    }
}

bool substitute(FcConfig* config, FcPattern* pattern, FcMatchKind kind) {
    if (kind != FcMatchPattern) return false;
    t_substituted = nullptr;
    if (!has_file(pattern)) return false;
    const std::size_t ready = usable_answers(config);
    for (std::size_t i = 0; i < ready; ++i) {
        if (same_pattern(pattern, g_answers[i].asked)) {
            copy_into(pattern, g_answers[i]);
            t_substituted = pattern;
            t_answer = i;
            g_answered.fetch_add(1, std::memory_order_relaxed);
            return true;
        }
    }
    g_unanswered.fetch_add(1, std::memory_order_relaxed);
    return false;
}

FcPattern* match(FcConfig* config, FcPattern* pattern, FcResult* result) {
    // Only the pattern just substituted from an answer: its bindings are the answer's, so equal
    // values make it the very question the answer was worked out for.
    if (pattern != t_substituted || usable_answers(config) == 0) return nullptr;
    t_substituted = nullptr;
    const Answer& answer = g_answers[t_answer];
    if (!FcPatternEqual(pattern, answer.completed)) return nullptr;
    *result = answer.result;
    return FcPatternDuplicate(answer.matched);
}

Counts counts() {
    return {g_answered.load(std::memory_order_relaxed),
            g_unanswered.load(std::memory_order_relaxed)};
}

}  // namespace abacor::font_answers
