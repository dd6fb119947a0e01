#pragma once
#include <string>

// How openDocument hands a text to the desktop.
enum class DocumentKind {
    WebAddress,  // "http:" or "https:", opened in the web browser
    MailAddress, // "mailto:", opened in the mail program
    LocalFile,   // anything else: a path, opened with the program the desktop chooses
};

// The scheme is compared without regard to letter case, as URLs are.
DocumentKind kindOfDocument(const std::string& text);
