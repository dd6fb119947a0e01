/*
 * Reads a menu caption's markup in order, a leading '|' column break, then a '-' separator, then
 * '&' before the access key with '&&' standing for itself, and escapes plain text so that its
 * leading '-' or '|' is not taken as markup.
 */
#include "tray/MenuCaption.h"

#include <cctype>

MenuCaption parseMenuCaption(const std::string& caption)
{
    MenuCaption parts;
    std::string rest = caption;
    if (!rest.empty() && rest[0] == '|') {
        parts.columnBreak = true;
        rest.erase(0, 1);
    }
    if (!rest.empty() && rest[0] == '-') {
        parts.separator = true;
        rest.erase(0, 1);
    }
    // "&-x" gives text "-x" and no separator; after a real '-' a following '&' is kept.
    if (!parts.separator && rest.size() >= 2 && rest[0] == '&' &&
        (rest[1] == '-' || rest[1] == '|'))
        rest.erase(0, 1);
    parts.text = rest;
    // Finds the first '&' that is not doubled: "a&&b&c" skips the pair and takes 'c'. A '&' as the
    // last character sets no key; text keeps every '&'.
    for (size_t i = 0; i + 1 < rest.size(); ++i) {
        if (rest[i] != '&')
            continue;
        if (rest[i + 1] == '&') {
            ++i;
            continue;
        }
        parts.accessKey = static_cast<char>(std::tolower(static_cast<unsigned char>(rest[i + 1])));
        break;
    }
    return parts;
}

std::string literalCaption(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 2);
    // A leading "-" or "|" would be read as markup; a "&" in front keeps it a plain
    // character.
    if (!text.empty() && (text[0] == '-' || text[0] == '|'))
        out += '&';
    for (char c : text) {
        out += c;
        if (c == '&')
            out += '&';
    }
    return out;
}
