// abacor-keys [--each] TOKEN...: see tools/keys/key_script.h.
#include <iostream>
#include <string>
#include <vector>

#include "tools/keys/key_script.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return abacor::keys::run(arguments, std::cout, std::cerr);
}
