// Small text rules that the logic folders and the profile reader share. They depend on neither
// the system nor the locale: letter case is ASCII's, as in the "C" locale the plug-in runs in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zet::platform {

// White space as isspace sees it in the "C" locale: space, and tab to CR.
constexpr bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Equal when only the letter case of A to Z differs.
constexpr bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

// A CR, an LF or a NUL: text holding one cannot be stored as one line of a file.
constexpr bool holdsLineBreak(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Text read as a C string reads it: up to its first NUL.
constexpr std::string_view beforeFirstNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// A line without its line end: one LF, then one CR.
constexpr std::string_view withoutLineEnd(std::string_view line) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// How the profile calls (GetPrivateProfileString and the POSIX layer's reader) read the lines
// of an INI file, for every reader that must see the sections and keys they see.

// Blanks around names and values do not count; Ctrl-Z counts as one, as the profile calls do.
constexpr bool isProfileBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1a';
}

constexpr std::string_view withoutBlanks(std::string_view text) {
    while (!text.empty() && isProfileBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isProfileBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A name or a value as the profile calls hold it: a C string, so up to its first NUL, and
// without the blanks around it.
constexpr std::string_view profileField(std::string_view text) {
    return withoutBlanks(beforeFirstNul(text));
}

// The next line of a profile file's text, taken off it with its line end: CR LF, LF or a lone
// CR each end a line.
constexpr std::string_view takeProfileLine(std::string_view& text) {
    std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos)
        end = text.size();
    else
        end += text.substr(end, 2) == "\r\n" ? 2 : 1;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end);
    return line;
}

// The section a line (without its line end) opens: "[name]" after blanks, the name ending at the
// last "]", whatever follows it; nullopt for any other line.
constexpr std::optional<std::string_view> profileHeaderName(std::string_view line) {
    line = withoutBlanks(line);
    const std::size_t close = line.rfind(']');
    if (!line.starts_with('[') || close == 0 || close == std::string_view::npos)
        return std::nullopt;
    return profileField(line.substr(1, close - 1));
}

// The key of a key line (without its line end): the text before its first "=", or the whole line
// when it has none.
constexpr std::string_view profileKey(std::string_view line) {
    return profileField(line.substr(0, line.find('=')));
}

// The key of a line, if the profile calls take it for a key line: a blank line, a ";" comment
// and a header are none.
constexpr std::optional<std::string_view> profileKeyName(std::string_view line) {
    line = withoutBlanks(line);
    if (line.empty() || line.front() == ';' || profileHeaderName(line)) return std::nullopt;
    return profileKey(line);
}

// The value of a key line: after its first "=", without one pair of enclosing quotes.
constexpr std::string_view profileValue(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return {};
    std::string_view value = profileField(line.substr(equals + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

// Text with every LF written as CR LF, as text mode writes it.
inline std::string withCrLf(std::string_view text) {
    std::string lines;
    lines.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n') lines += '\r';
        lines += c;
    }
    return lines;
}

// Lowercase hexadecimal digits, by value.
inline constexpr std::string_view kHexDigits = "0123456789abcdef";

// A 32-bit number in decimal, as printf writes it with "%u" or "%d", in 32-bit arithmetic (the
// x86 DLLs have no 64-bit division).
inline std::string decimalText(std::uint32_t magnitude, bool negative = false) {
    char digits[11]; // the 10 digits of the largest magnitude and a sign
    std::size_t at = sizeof digits;
    do {
        digits[--at] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) digits[--at] = '-';
    return std::string(digits + at, sizeof digits - at);
}

inline std::string decimalText(int value) {
    const auto magnitude = static_cast<std::uint32_t>(value);
    return decimalText(value < 0 ? 0u - magnitude : magnitude, value < 0);
}

} // namespace zet::platform
