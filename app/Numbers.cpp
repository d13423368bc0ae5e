/*
 * Turns text into numbers, or into nothing when any part of the text does not belong to one. The
 * integer readers share one template over from_chars. The floating reader checks the spelling
 * first and only then lets strtod convert, and the list reader applies it to each word.
 */
#include "app/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace gc {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// sign? digits (. digits?)? or . digits, then an optional exponent.
bool looksDecimal(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        ++i;
    std::size_t digits = 0;
    while (i < t.size() && isDigit(t[i]))
        ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && isDigit(t[i]))
            ++i, ++digits;
    }
    // "5." and ".5" pass, while ".", "-" and "e5" stop here for want of a digit.
    if (digits == 0)
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '-' || t[i] == '+'))
            ++i;
        std::size_t expDigits = 0;
        while (i < t.size() && isDigit(t[i]))
            ++i, ++expDigits;
        if (expDigits == 0)
            return false;
    }
    return i == t.size();
}

template <class T>
std::optional<T> parseInteger(std::string_view text) {
    // from_chars reads a minus but no plus, so one leading plus is dropped first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Out of range sets ec, and "12a" or "1.5" leaves end short of the text; both give nothing.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> parseInt(std::string_view text) {
    return parseInteger<int>(text);
}

std::optional<long long> parseLong(std::string_view text) {
    return parseInteger<long long>(text);
}

std::optional<double> parseNumber(std::string_view text) {
    if (!looksDecimal(text))
        return std::nullopt;
    const std::string copy(text);
    const double value = std::strtod(copy.c_str(), nullptr);
    // "1e999" is well spelt but overflows to infinity.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::vector<double> parseNumbers(std::string_view text) {
    std::vector<double> out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t end = text.find(' ', i);
        if (end == std::string_view::npos)
            end = text.size();
        const auto n = parseNumber(text.substr(i, end - i));
        // One bad word discards the numbers already read.
        if (!n)
            return {};
        out.push_back(*n);
        i = end;
    }
    return out;
}

}  // namespace gc
