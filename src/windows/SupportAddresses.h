#pragma once

// Where users find help with a fault, and whom they write to.
inline constexpr const char* kSupportWebPage = "https://tamboro.quorvane.example/support";
inline constexpr const char* kSupportEMail = "support@quorvane.example";
