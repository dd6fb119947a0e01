#pragma once
#include "core/FileDialogs.h"
#include "core/Settings.h"

class QWidget;

// The file dialogs on QFileDialog. Qt's own dialog is used rather than the desktop's, since
// only it lets the save dialog ask before creating a new file. With settings, both dialogs
// start in the folder a file was last chosen in, across runs (setting::kLastFolder).
class QtFileDialogs : public FileDialogs
{
  public:
    explicit QtFileDialogs(QWidget* parent, Settings* settings = nullptr)
        : parent_(parent), settings_(settings)
    {
    }
    // The window the dialogs stand over; it may come after the dialogs.
    void setParent(QWidget* parent) { parent_ = parent; }

    // Accepts only names of existing files.
    std::string showOpenDialog(DialogKind kind, const std::string& title) override;
    // Asks before accepting a name that does not exist yet; never asks before overwriting.
    // The name is taken as typed: no extension is added.
    std::string showSaveDialog(DialogKind kind, const std::string& title) override;

  private:
    std::string run(DialogKind kind, const std::string& title, bool save);

    QWidget* parent_;
    Settings* settings_;
};
