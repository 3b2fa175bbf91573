#include "platform/core/Utf8.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

namespace laga {

std::filesystem::path pathFromUtf8(std::string_view text) {
#ifdef _WIN32
    // A char path is read in the C library's code page there; a char8_t one is UTF-8.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
#else
    return std::filesystem::path(text);
#endif
}

#ifdef _WIN32
namespace {

std::string utf8FromWide(const wchar_t* wide) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string text(static_cast<std::size_t>(size - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    return text;
}

}  // namespace
#endif

Utf8Arguments::Utf8Arguments(int argc, char** argv) {
#ifdef _WIN32
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i) text_.push_back(utf8FromWide(wide[i]));
        LocalFree(wide);
    }
    if (text_.empty())  // no wide command line: main's arguments are all there is
        text_.assign(argv, argv + argc);
#else
    text_.assign(argv, argv + argc);
#endif
    for (std::string& arg : text_) pointers_.push_back(arg.data());
    pointers_.push_back(nullptr);
}

}  // namespace laga
