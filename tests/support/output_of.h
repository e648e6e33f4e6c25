// What a shell command prints on its standard output, for tests that read the X server through
// xdotool and xprop.
#pragma once

#include <cstdio>
#include <string>

namespace abacor::testing {

// Its errors are dropped; empty when the command cannot be started.
inline std::string output_of(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
        pclose(pipe);
    }
    return out;
}

}  // namespace abacor::testing
