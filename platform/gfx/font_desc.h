#pragma once
// A font as the drawing code asks for it (the fields of a logical font that matter here).
#include <string>

namespace platform {

struct FontDesc {
    std::string face = "Tahoma";  // the system's fallback stands in when it is missing
    int height = -12;             // negative: character height in pixels; positive: cell height
    int weight = 400;             // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    bool antialiased = true;
};

}  // namespace platform
