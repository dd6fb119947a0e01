#include "dialogs/DocumentKind.h"

#include <cctype>

namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix)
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

DocumentKind KindOfDocument(const std::string& text)
{
    if (StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://"))
        return DocumentKind::WebAddress;
    if (StartsWithNoCase(text, "mailto:"))
        return DocumentKind::MailAddress;
    return DocumentKind::LocalFile;
}
