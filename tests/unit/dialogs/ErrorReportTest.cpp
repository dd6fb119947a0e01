/*
 * Checks the text of the unexpected-error report. buildErrorReport joins four lines with CR LF
 * between them and none after the last: the error line, the system line, the location and the
 * language. Each case pairs an error and a system description with the exact text expected. A
 * separate test pins hexNumber, which writes the error numbers in that report.
 */
#include "dialogs/ErrorReport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{

// One system description shared by most cases, so that each case varies only the error.
SystemInfo debian()
{
    return {"Debian GNU/Linux 12 (bookworm)", 6, 1, 0, "Germany", "German"};
}

// One parameter: a name that becomes the test's name, the two inputs, and the whole report
// expected.
struct ReportCase {
    const char* name;
    UnexpectedError error;
    SystemInfo system;
    const char* expected;
};

// Lets googletest print a failing parameter by its name instead of dumping its raw bytes.
void PrintTo(const ReportCase& c, std::ostream* os)
{
    *os << c.name;
}

class ErrorReportTest : public testing::TestWithParam<ReportCase>
{
};

TEST_P(ErrorReportTest, BuildsTheFourLines)
{
    EXPECT_EQ(buildErrorReport(GetParam().error, GetParam().system), GetParam().expected);
}

// The last argument names each test after its case, so the names must stay unique and contain only
// letters, digits and underscores. Numbers go out in upper-case hex: 53 becomes 35, 75 becomes 4B
// and 13 becomes D, while -1 taken as 32 bits is FFFFFFFF. The description is lowered. An empty
// source leaves the first line starting with a space, and a default error prints 0 and empty
// brackets.
INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorReportTest,
    testing::Values(
        ReportCase{"FileNotFoundIsHex35",
                   {"Tamboro", 53, "File not found", 2},
                   debian(),
                   "Tamboro caused error 35 (file not found). Last DLL error was 2.\r\n"
                   "Running Debian GNU/Linux 12 (bookworm) (6.1, 0)\r\n"
                   "Location: Germany\r\n"
                   "Language: German"},
        ReportCase{"TwoHundredFiftyFiveIsFF",
                   {"Tamboro", 255, "Some Error", 255},
                   debian(),
                   "Tamboro caused error FF (some error). Last DLL error was FF.\r\n"
                   "Running Debian GNU/Linux 12 (bookworm) (6.1, 0)\r\n"
                   "Location: Germany\r\nLanguage: German"},
        ReportCase{"MinusOneIsEightFs",
                   {"GStreamer", -1, "INTERNAL DATA STREAM ERROR", -2},
                   debian(),
                   "GStreamer caused error FFFFFFFF (internal data stream error). Last DLL "
                   "error was FFFFFFFE.\r\n"
                   "Running Debian GNU/Linux 12 (bookworm) (6.1, 0)\r\n"
                   "Location: Germany\r\nLanguage: German"},
        // Only ASCII letters are lowered; other characters' bytes stay whole.
        ReportCase{"DescriptionLoweredWithoutBreakingOtherText",
                   {"Tamboro", 75, "Path/File Access Error: /Musik/\xC3\x84RGER.mp3", 13},
                   debian(),
                   "Tamboro caused error 4B (path/file access error: /musik/\xC3\x84rger.mp3). "
                   "Last DLL error was D.\r\n"
                   "Running Debian GNU/Linux 12 (bookworm) (6.1, 0)\r\n"
                   "Location: Germany\r\nLanguage: German"},
        ReportCase{"EmptySource",
                   {"", 5, "Invalid procedure call", 0},
                   debian(),
                   " caused error 5 (invalid procedure call). Last DLL error was 0.\r\n"
                   "Running Debian GNU/Linux 12 (bookworm) (6.1, 0)\r\n"
                   "Location: Germany\r\nLanguage: German"},
        // The engine's error notification comes with no failure pending.
        ReportCase{"EngineCallWithNothingPending",
                   {},
                   debian(),
                   " caused error 0 (). Last DLL error was 0.\r\n"
                   "Running Debian GNU/Linux 12 (bookworm) (6.1, 0)\r\n"
                   "Location: Germany\r\nLanguage: German"},
        ReportCase{"UnknownSystemAndLocale",
                   {"Tamboro", 7, "Out of memory", 12},
                   {"", 0, 0, 0, "unknown", "unknown"},
                   "Tamboro caused error 7 (out of memory). Last DLL error was C.\r\n"
                   "Running  (0.0, 0)\r\n"
                   "Location: unknown\r\nLanguage: unknown"}),
    [](const testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

// Digits are upper case with no prefix, and a negative value is written as its 32-bit two's
// complement, so INT32_MIN is 80000000.
TEST(HexNumberTest, WritesDigitsWithoutPrefixOrLeadingZeros)
{
    const std::pair<int32_t, const char*> cases[] = {{0, "0"},
                                                     {10, "A"},
                                                     {53, "35"},
                                                     {255, "FF"},
                                                     {4096, "1000"},
                                                     {-1, "FFFFFFFF"},
                                                     {INT32_MIN, "80000000"},
                                                     {INT32_MAX, "7FFFFFFF"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(hexNumber(value), text) << value;
}

} // namespace
