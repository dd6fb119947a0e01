/*
 * Classifies a text by its scheme prefix for openDocument; anything without a known prefix counts
 * as a local file.
 */
#include "dialogs/DocumentKind.h"

#include <cctype>

namespace
{

bool startsWithNoCase(const std::string& text, const std::string& prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

} // namespace

DocumentKind kindOfDocument(const std::string& text)
{
    if (startsWithNoCase(text, "http://") || startsWithNoCase(text, "https://"))
        return DocumentKind::WebAddress;
    if (startsWithNoCase(text, "mailto:"))
        return DocumentKind::MailAddress;
    return DocumentKind::LocalFile;
}
