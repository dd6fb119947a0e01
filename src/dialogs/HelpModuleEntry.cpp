// The entry point of libtamboro-help.so: the help window, with Qt Help behind it.
#include "dialogs/HelpModule.h"
#include "dialogs/OwnedHelpViewer.h"

namespace
{

std::unique_ptr<HelpViewer> makeViewer(QWidget* owner)
{
    return std::make_unique<OwnedHelpViewer>(owner);
}

} // namespace

extern "C" __attribute__((visibility("default"))) const HelpModule* tamboroHelpModule()
{
    static const HelpModule kModule{&makeViewer};
    return &kModule;
}
