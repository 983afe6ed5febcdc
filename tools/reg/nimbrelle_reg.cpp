// nimbrelle-reg: reads and writes the settings store like a registry tool.
#include <iostream>

#include "tools/reg/reg_command.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunRegCommand(args, std::cout, std::cerr);
}
