/*
 * Builds the strings a status notifier panel shows. exportedMenuLabel turns a caption's "&"
 * markers into the underscore markers of the exported menu, and trayToolTipText puts the escaped
 * song name above the state's name.
 */
#include "tray/StatusNotifierTexts.h"

// Example: "Save && E&xit_now" gives "Save & E_xit__now". A later "&x" marker drops its "&" but
// adds no second underscore.
std::string exportedMenuLabel(const std::string& captionText)
{
    std::string label;
    label.reserve(captionText.size() + 1);
    bool marked = false;
    for (size_t i = 0; i < captionText.size(); ++i) {
        const char c = captionText[i];
        if (c == '_') {
            label += "__";
        } else if (c == '&' && i + 1 < captionText.size()) {
            ++i;
            if (captionText[i] == '&') {
                label += '&';
            } else {
                // Only the first marker is the access letter, as the own menu draws it.
                if (!marked)
                    label += '_';
                marked = true;
                // An underscore that follows a marker is doubled like any other underscore, so it
                // stays a literal character.
                label += captionText[i] == '_' ? std::string("__") : std::string(1, captionText[i]);
            }
        } else {
            label += c;
        }
    }
    return label;
}

namespace
{

std::string escapeMarkup(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Before any file was tried the player counts as stopped.
const char* stateName(std::optional<PlayState> state)
{
    return playStateName(state.value_or(PlayState::Stopped));
}

} // namespace

std::string trayToolTipText(const std::string& songName, std::optional<PlayState> state)
{
    // With no song the tooltip is the state's name alone, using Stopped while no state is known
    // yet.
    if (songName.empty())
        return stateName(state);
    return escapeMarkup(songName) + "\n" + stateName(state);
}
