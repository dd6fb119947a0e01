#pragma once

// Where users find help with a fault, and whom they write to.
inline constexpr const char* kSupportWebPage = "https://tamboro.quorvane.example/support";
inline constexpr const char* kSupportEMail = "support@quorvane.example";
// The product's home on the web, shown in the About window and the tray's Help menu.
inline constexpr const char* kProductWebsite = "https://tamboro.quorvane.example";
