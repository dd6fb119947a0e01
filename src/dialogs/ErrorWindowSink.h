#pragma once
#include "core/UnexpectedError.h"
#include "dialogs/ErrorWindow.h"

// Shows every unexpected failure in the unexpected-error window, modal and without owner.
// The window's close ends the program, so showUnexpectedError does not return in the
// program (it does with stand-in actions, in tests, and when an orderly exit dismissed the
// window).
class ErrorWindowSink final : public UnexpectedErrorSink
{
  public:
    explicit ErrorWindowSink(ErrorWindowActions actions = defaultErrorWindowActions())
        : actions_(std::move(actions))
    {
    }

    void showUnexpectedError(const UnexpectedError& error) override;

  private:
    ErrorWindowActions actions_;
};
