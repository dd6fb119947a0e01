#pragma once
#include "core/FileDialogs.h"

class QWidget;

// The file dialogs on QFileDialog. Qt's own dialog is used rather than the desktop's, since
// only it lets the save dialog ask before creating a new file.
class QtFileDialogs : public FileDialogs
{
  public:
    explicit QtFileDialogs(QWidget* parent) : parent_(parent) {}
    // The window the dialogs stand over; it may come after the dialogs.
    void setParent(QWidget* parent) { parent_ = parent; }

    // Accepts only names of existing files.
    std::string showOpenDialog(DialogKind kind, const std::string& title) override;
    // Asks before accepting a name that does not exist yet; never asks before overwriting.
    // The name is taken as typed: no extension is added.
    std::string showSaveDialog(DialogKind kind, const std::string& title) override;

  private:
    QWidget* parent_;
};
