#include "mainwin/platform/selection_reader.h"

namespace abacor {

std::string utf8_prefix(std::string_view text, std::size_t max_bytes) {
    std::string out(text.substr(0, max_bytes));
    if (out.size() == text.size()) return out;
    // Cut at most a partial sequence off the end.
    const std::size_t end = out.size();
    std::size_t back = 0;
    while (back < 4 && end > back &&
           (static_cast<unsigned char>(out[end - 1 - back]) & 0xC0) == 0x80) {
        ++back;
    }
    if (end > back) {
        const auto lead = static_cast<unsigned char>(out[end - 1 - back]);
        const std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (need > back + 1) out.resize(end - 1 - back);
    }
    return out;
}

}  // namespace abacor
