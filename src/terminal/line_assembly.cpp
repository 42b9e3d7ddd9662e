#include "terminal/line_assembly.h"

#include <utility>

namespace telvar {

void LineAssembly::Receive(std::string_view bytes) {
    for (const char byte : bytes) {
        Take(byte);
    }
}

void LineAssembly::Take(char byte) {
    switch (byte) {
        case '\r':
            EndLine();
            return;
        case '\n':
        // A zero byte would cut the shown line short; the bytes after it are still the modem's.
        case '\0':
            return;
        default:
            break;
    }
    partial_.text += byte;
    if (partial_.text.size() > kLongestPartialLine) {
        ShowPartialLine();
    }
}

void LineAssembly::EndLine() {
    mode_.OnLine(partial_.text);
    ShowPartialLine();
}

void LineAssembly::ShowPartialLine() {
    responses_.Add(std::exchange(partial_.text, {}));
}

}  // namespace telvar
