#pragma once
#include "dialogs/HelpFile.h"

#include <QPointer>
#include <QWidget>

// Opens help windows that belong to one owner; an open one of the same help file shows the
// topic instead.
class OwnedHelpViewer final : public HelpViewer
{
  public:
    explicit OwnedHelpViewer(QWidget* owner) : owner_(owner) {}

    bool displayTopic(const std::string& helpFile, const std::string& topicPath) override;

  private:
    QPointer<QWidget> owner_;
};
