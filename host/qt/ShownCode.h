// The code a SEQ block's window shows, for its simulation: each link block
// gives the code of its snippets (shown in the long form) on the lines they
// stand on, every other line of the block becomes empty, so that the lines
// of the code stay the lines of the window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vedra {

struct ShownCode {
    std::string code;
    std::vector<std::string> shortLinks;  // links shown short: their code is not in the text
};

ShownCode CodeOfShownText(std::string_view text);

}  // namespace vedra
