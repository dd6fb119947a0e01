#pragma once
#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <string>

// The pending failure handed to the unexpected-error window.
struct UnexpectedError {
    std::string source; // "Tamboro" for our own code, else the failing component's name
    int32_t number = 0;
    std::string description;
    int32_t systemError = 0; // errno at the moment of the failure
};

// The numbers the error report gives the failures of our own code and of the library.
constexpr int32_t kInvalidProcedureCall = 5;
constexpr int32_t kOutOfMemory = 7;
constexpr int32_t kSubscriptOutOfRange = 9;
constexpr int32_t kTypeMismatch = 13;
constexpr int32_t kInternalError = 51;
constexpr int32_t kFileNotFound = 53;

// A failure raised by our own code, carrying its number.
class TamboroError : public std::runtime_error
{
  public:
    TamboroError(int32_t number, const std::string& description, std::string source = "Tamboro")
        : std::runtime_error(description), number_(number), source_(std::move(source))
    {
    }
    int32_t number() const { return number_; }
    const std::string& source() const { return source_; }

  private:
    int32_t number_;
    std::string source_;
};

// Where a guarded procedure's failure ends: the unexpected-error window, which ends the program.
class UnexpectedErrorSink
{
  public:
    virtual ~UnexpectedErrorSink() = default;
    virtual void showUnexpectedError(const UnexpectedError& error) = 0;
};

// Describes the exception being handled; call only inside a catch block.
UnexpectedError describeCurrentException(int savedErrno);

// A procedure that arms a handler runs its body through this: any failure inside goes to
// the sink, and the procedure ends there.
template <class Body> void armHandler(UnexpectedErrorSink& sink, Body&& body) noexcept
{
    try {
        body();
    } catch (...) {
        const int savedErrno = errno; // before anything else can replace it
        sink.showUnexpectedError(describeCurrentException(savedErrno));
    }
}

// A step of a procedure that ignores failures statement by statement.
template <class Step> void ignoreFailure(Step&& step) noexcept
{
    try {
        step();
    } catch (...) {
    }
}
