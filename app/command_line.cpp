/*
 * Walks the arguments left to right and sets a flag for each one it knows. The first bad argument
 * stops parsing and leaves a message in error, while flags already set are kept. --screenshot
 * takes its file name from the next argument or from the text after "=". Repeated options are
 * allowed, and the last screenshot name wins.
 */
#include "app/command_line.h"

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "-killprev" || a == "--killprev") {
            line.killPrevious = true;
        } else if (a == "-minimized" || a == "--minimized") {
            line.minimized = true;
        } else if (a == "--help" || a == "-h" || a == "-help") {
            line.help = true;
        } else if (a == "--version" || a == "-version") {
            line.version = true;
        } else if (a == "--screenshot") {
            // A trailing "--screenshot", or one followed by an empty argument, is an error.
            // Otherwise the next argument is taken as the file name even if it looks like an
            // option: "--screenshot -h" names the file "-h".
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                line.error = "--screenshot needs the name of a PNG file";
                return line;
            }
            line.screenshot = arguments[++i];
        } else if (a.rfind("--screenshot=", 0) == 0) {
            // 13 is the length of "--screenshot=", so "--screenshot=a.png" gives "a.png".
            line.screenshot = a.substr(13);
            if (line.screenshot.empty()) {
                line.error = "--screenshot needs the name of a PNG file";
                return line;
            }
        } else {
            // Any other argument, including a bare file name, stops parsing with an error.
            line.error = "unknown argument: " + a;
            return line;
        }
    }
    return line;
}

std::string UsageText() {
    return "Usage: nimbrelle [-minimized] [-killprev]\n"
           "       nimbrelle --screenshot FILE.png\n"
           "       nimbrelle --help | --version\n"
           "\n"
           "  -minimized           start with only the tray icon, window hidden\n"
           "  -killprev            close the running Nimbrelle and take its place\n"
           "  --screenshot FILE    draw the main screen for a moment, write it as PNG, exit\n"
           "  --help               show this text\n"
           "  --version            show the program version\n"
           "\n"
           "Starting the program again shows the window of the running one.\n";
}

const char* ProgramVersion() {
    return "1.0.1.199";
}
