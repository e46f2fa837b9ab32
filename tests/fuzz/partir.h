// Splits a fuzz input into the fields of a data entry: a few bytes of flags,
// then texts separated by newlines. Plain and the same under every compiler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

class partidor {
public:
    partidor(const std::uint8_t *datos, std::size_t largo)
        : resto_(reinterpret_cast<const char *>(datos), largo)
    {
    }

    // The next byte (0 when the input is used up).
    std::uint8_t byte()
    {
        if (resto_.empty()) {
            return 0;
        }
        const auto b = static_cast<std::uint8_t>(resto_.front());
        resto_.remove_prefix(1);
        return b;
    }

    bool bit() { return (byte() & 1) != 0; }

    // The next text up to a newline (the rest when there is none).
    std::string texto()
    {
        const std::size_t fin = resto_.find('\n');
        std::string t(resto_.substr(0, fin));
        resto_.remove_prefix(fin == std::string_view::npos ? resto_.size() : fin + 1);
        return t;
    }

private:
    std::string_view resto_;
};

}  // namespace fuzz
