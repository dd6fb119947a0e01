#include "dialogs/HelpWindow.h"

#include "dialogs/OpenWindow.h"

#include "dialogs/HelpLauncher.h"
#include "platform/Artwork.h"

#include <QApplication>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{

// The folder the help sources put every page in.
constexpr const char* kVirtualFolder = "tamboro";

// The node of the contents that names the page: the deepest one, since a heading may name
// the page of its first topic too, and the topic's own node is the one meant.
QModelIndex nodeOf(const QHelpContentModel& model, const QModelIndex& parent, const QUrl& page,
                   int depth, int& bestDepth)
{
    QModelIndex best;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        const QHelpContentItem* item = model.contentItemAt(index);
        if (item && depth > bestDepth &&
            item->url().matches(page, QUrl::RemoveFragment | QUrl::NormalizePathSegments)) {
            best = index;
            bestDepth = depth;
        }
        const QModelIndex below = nodeOf(model, index, page, depth + 1, bestDepth);
        if (below.isValid())
            best = below;
    }
    return best;
}

QString missingTopicPage(const QUrl& url)
{
    return QStringLiteral("<html><body><h2>Page not found</h2><p>The help file has no page "
                          "&quot;%1&quot;.</p></body></html>")
        .arg(url.path().toHtmlEscaped());
}

} // namespace

HelpBrowser::HelpBrowser(QHelpEngine& engine, QWidget* parent)
    : QTextBrowser(parent), engine_(engine)
{
    // QTextBrowser would hand relative links of a qthelp:// page to the desktop: we follow
    // links ourselves.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::followLink);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    if (name.scheme() != QLatin1String("qthelp"))
        return QTextBrowser::loadResource(type, name);
    const QByteArray data = engine_.fileData(name);
    if (data.isEmpty() && type == QTextDocument::HtmlResource)
        return missingTopicPage(name);
    return data;
}

void HelpBrowser::followLink(const QUrl& link)
{
    const QUrl url = source().resolved(link);
    if (url.scheme() == QLatin1String("qthelp")) {
        setSource(url);
        return;
    }
    openDocument(url.toString(QUrl::FullyEncoded).toStdString());
}

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tamboro Help"));
    setWindowIcon(
        QIcon(artworkPicture(QStringLiteral("dialogs"), QStringLiteral("tamboro"), QSize(32, 32))));
    resize(760, 540);
}

HelpWindow::~HelpWindow() = default;

bool HelpWindow::open(const QString& helpFile)
{
    if (!collectionDir_.isValid())
        return false;
    namespace_ = QHelpEngineCore::namespaceName(helpFile);
    if (namespace_.isEmpty())
        return false;
    engine_ = new QHelpEngine(collectionDir_.filePath(QStringLiteral("help.qhc")), this);
    // The collection is ours alone and made fresh: the engine must be allowed to write it.
    engine_->setReadOnly(false);
    if (!engine_->setupData() || !engine_->registerDocumentation(helpFile))
        return false;
    helpFile_ = helpFile;

    browser_ = new HelpBrowser(*engine_, this);
    browser_->setObjectName(QStringLiteral("Browser"));
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::updateTitle);

    QHelpContentWidget* contents = engine_->contentWidget();
    contents->setObjectName(QStringLiteral("Contents"));
    contents->setHeaderHidden(true);
    // A topic opens on a single click, as in other help viewers; Enter and a double-click
    // (linkActivated) open it too.
    connect(contents, &QHelpContentWidget::linkActivated, browser_,
            [this](const QUrl& url) { browser_->setSource(url); });
    connect(contents, &QHelpContentWidget::clicked, browser_, [this](const QModelIndex& index) {
        const QHelpContentItem* item = engine_->contentModel()->contentItemAt(index);
        if (item && item->url() != browser_->source())
            browser_->setSource(item->url());
    });
    contents_ = contents;
    connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, contents, [this] {
        contents_->expandAll();
        markPage(browser_->source(), false);
    });
    // The tree follows the page, also when a link inside a page led there; a node the user
    // chose keeps the mark when it names the page. While sourceChanged is announced, source()
    // still gives the page before: the mark takes the new one from the announcement.
    connect(browser_, &QTextBrowser::sourceChanged, contents,
            [this](const QUrl& page) { markPage(page, true); });

    auto* toolbar = new QToolBar(this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* back = toolbar->addAction(QStringLiteral("&Back"), browser_, &QTextBrowser::backward);
    QAction* forward =
        toolbar->addAction(QStringLiteral("&Forward"), browser_, &QTextBrowser::forward);
    toolbar->addAction(QStringLiteral("&Contents"), this,
                       [this] { showTopic(QStringLiteral("/index.html")); });
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(contents);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({230, 530});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(splitter);
    return true;
}

QUrl HelpWindow::topicUrl(const QString& topicPath) const
{
    QUrl url;
    url.setScheme(QStringLiteral("qthelp"));
    url.setHost(namespace_);
    url.setPath(QLatin1Char('/') + QLatin1String(kVirtualFolder) + topicPath);
    return url;
}

void HelpWindow::showTopic(const QString& topicPath)
{
    if (!browser_)
        return;
    browser_->setSource(topicUrl(topicPath));
    markPage(browser_->source(), false);
}

void HelpWindow::markPage(const QUrl& page, bool keepChosenNode)
{
    if (!contents_ || !browser_)
        return;
    const QHelpContentModel& model = *engine_->contentModel();
    if (keepChosenNode) {
        const QHelpContentItem* current = model.contentItemAt(contents_->currentIndex());
        if (current &&
            current->url().matches(page, QUrl::RemoveFragment | QUrl::NormalizePathSegments))
            return;
    }
    int depth = -1;
    const QModelIndex node = nodeOf(model, QModelIndex(), page, 0, depth);
    if (node.isValid())
        contents_->setCurrentIndex(node);
}

HelpWindow* HelpWindow::openFor(QWidget* owner)
{
    return findOpenWindow<HelpWindow>(owner);
}

void HelpWindow::updateTitle()
{
    const QString title = browser_->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Tamboro Help")
                                   : QStringLiteral("Tamboro Help - ") + title);
}
