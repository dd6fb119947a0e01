#pragma once
#include <string>

// A menu caption taken apart: an optional leading "|" starts a new column, "-" alone is a
// separator and "-Text" a separator headed by Text; "&" marks the access letter, "&&" is a
// literal "&". A "&" right before a leading "-" or "|" only keeps that character plain: it
// marks no access letter, so nothing is underlined.
struct MenuCaption {
    bool columnBreak = false;
    bool separator = false;
    std::string text;   // as the style draws it: with its "&" markers; a separator's heading
    char accessKey = 0; // lower case; 0 when there is none
};

MenuCaption parseMenuCaption(const std::string& caption);

// A literal text (a file name) made safe as a caption: it shows exactly as written and never
// turns into a separator or a column break.
std::string literalCaption(const std::string& text);
