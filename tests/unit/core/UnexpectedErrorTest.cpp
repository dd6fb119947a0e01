#include "core/UnexpectedError.h"

#include "support/Fakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace
{

UnexpectedError raise(const std::function<void()>& body)
{
    FakeErrorSink sink;
    armHandler(sink, body);
    EXPECT_EQ(sink.errors.size(), 1u);
    return sink.errors.empty() ? UnexpectedError{} : sink.errors[0];
}

TEST(ArmHandler, TurnsEveryFailureIntoAnUnexpectedError)
{
    auto own = raise([] { throw TamboroError(kFileNotFound, "File not found"); });
    EXPECT_EQ(own.source, "Tamboro");
    EXPECT_EQ(own.number, 53);
    EXPECT_EQ(own.description, "File not found");

    auto outside = raise([] { throw TamboroError(-2147024894, "Missing", "GStreamer"); });
    EXPECT_EQ(outside.source, "GStreamer");
    EXPECT_EQ(outside.number, -2147024894);

    EXPECT_EQ(raise([] { (void)std::vector<int>().at(3); }).number, kSubscriptOutOfRange);
    EXPECT_EQ(raise([] { throw std::invalid_argument("x"); }).number, kTypeMismatch);
    EXPECT_EQ(raise([] { throw std::bad_alloc(); }).number, kOutOfMemory);
    EXPECT_EQ(raise([] { throw 42; }).number, kInternalError);
}

TEST(ArmHandler, KeepsErrnoOfTheFailure)
{
    auto error = raise([] {
        errno = ENOENT;
        throw std::runtime_error("open failed");
    });
    EXPECT_EQ(error.systemError, ENOENT);
    EXPECT_EQ(error.number, kInvalidProcedureCall);
}

TEST(ArmHandler, PassesQuietlyWhenNothingFails)
{
    FakeErrorSink sink;
    int ran = 0;
    armHandler(sink, [&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(sink.errors.empty());
}

TEST(IgnoreFailure, SwallowsTheStepsFailureOnly)
{
    int after = 0;
    ignoreFailure([] { throw std::runtime_error("ignored"); });
    ignoreFailure([&] { ++after; });
    EXPECT_EQ(after, 1);
}

} // namespace
