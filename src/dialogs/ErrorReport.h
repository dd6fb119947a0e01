#pragma once
#include "core/SystemInfo.h"
#include "core/UnexpectedError.h"

#include <cstdint>
#include <string>

// Digits 0-9 and A-F, no prefix, no leading zeros; negatives as 32-bit two's complement.
std::string hexNumber(int32_t value);

// The four-line report of the unexpected-error window, lines joined by "\r\n".
std::string buildErrorReport(const UnexpectedError& error, const SystemInfo& system);
