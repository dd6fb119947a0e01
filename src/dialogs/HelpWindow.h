#pragma once
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class QHelpContentWidget;
class QHelpEngine;

// Shows the pages of a compiled help file: qthelp:// addresses are read from the help
// engine, web and mail links go to the desktop.
class HelpBrowser final : public QTextBrowser
{
    Q_OBJECT
  public:
    HelpBrowser(QHelpEngine& engine, QWidget* parent);
    QVariant loadResource(int type, const QUrl& name) override;

  private:
    void followLink(const QUrl& link);

    QHelpEngine& engine_;
};

// The help window: the help file's contents beside the page. A window of its own that
// belongs to the window it was opened for (it goes when that one goes) and is deleted
// when closed.
class HelpWindow final : public QWidget
{
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* owner);
    ~HelpWindow() override;

    // Registers the help file with a private engine; false when it cannot be read as help.
    bool open(const QString& helpFile);
    // Shows a page, "/index.html" and the like, from the file's root.
    void showTopic(const QString& topicPath);
    // The address of a page of the open file.
    QUrl topicUrl(const QString& topicPath) const;

    QString helpFile() const { return helpFile_; }
    HelpBrowser* browser() const { return browser_; }

    // The help window that belongs to `owner` and is still open, if there is one.
    static HelpWindow* openFor(QWidget* owner);

  private:
    void updateTitle();
    // Marks the page's own node in the contents.
    void markPage(const QUrl& page, bool keepChosenNode);

    QTemporaryDir collectionDir_; // the engine's own bookkeeping, gone with the window
    QHelpEngine* engine_ = nullptr;
    HelpBrowser* browser_ = nullptr;
    QHelpContentWidget* contents_ = nullptr;
    QString helpFile_;
    QString namespace_;
};
