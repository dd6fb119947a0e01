#include "core/UnexpectedError.h"

#include "support/Fakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

UnexpectedError Raise(const std::function<void()>& body)
{
    FakeErrorSink sink;
    ArmHandler(sink, body);
    EXPECT_EQ(sink.errors.size(), 1u);
    return sink.errors.empty() ? UnexpectedError{} : sink.errors[0];
}

TEST(ArmHandler, TurnsEveryFailureIntoAnUnexpectedError)
{
    auto own = Raise([] { throw TamboroError(kFileNotFound, "File not found"); });
    EXPECT_EQ(own.Source, "Tamboro");
    EXPECT_EQ(own.Number, 53);
    EXPECT_EQ(own.Description, "File not found");

    auto outside = Raise([] { throw TamboroError(-2147024894, "Missing", "GStreamer"); });
    EXPECT_EQ(outside.Source, "GStreamer");
    EXPECT_EQ(outside.Number, -2147024894);

    EXPECT_EQ(Raise([] { (void)std::vector<int>().at(3); }).Number, kSubscriptOutOfRange);
    EXPECT_EQ(Raise([] { throw std::invalid_argument("x"); }).Number, kTypeMismatch);
    EXPECT_EQ(Raise([] { throw std::bad_alloc(); }).Number, kOutOfMemory);
    EXPECT_EQ(Raise([] { throw 42; }).Number, kInternalError);
}

TEST(ArmHandler, KeepsErrnoOfTheFailure)
{
    auto error = Raise([] {
        errno = ENOENT;
        throw std::runtime_error("open failed");
    });
    EXPECT_EQ(error.LastDllError, ENOENT);
    EXPECT_EQ(error.Number, kInvalidProcedureCall);
}

TEST(ArmHandler, PassesQuietlyWhenNothingFails)
{
    FakeErrorSink sink;
    int ran = 0;
    ArmHandler(sink, [&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(sink.errors.empty());
}

TEST(IgnoreFailure, SwallowsTheStepsFailureOnly)
{
    int after = 0;
    IgnoreFailure([] { throw std::runtime_error("ignored"); });
    IgnoreFailure([&] { ++after; });
    EXPECT_EQ(after, 1);
}

} // namespace
