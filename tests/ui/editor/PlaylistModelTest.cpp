// The playlist's list model under Qt's own model checker, through every change the playlist
// announces: any broken rule of QAbstractItemModel shows up as a warning, and a warning fails.
#include "editor/PlaylistModel.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

QStringList& checkerWarnings()
{
    static QStringList warnings;
    return warnings;
}

void collectWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        checkerWarnings().append(message);
}

class PlaylistModelTest : public testing::Test
{
  protected:
    PlaylistModelTest() : previous_(qInstallMessageHandler(collectWarning))
    {
        checkerWarnings().clear();
    }
    ~PlaylistModelTest() override { qInstallMessageHandler(previous_); }

    // The rows as the number column and the file column show them.
    std::vector<std::string> shown() const
    {
        std::vector<std::string> rows;
        for (int row = 0; row < model.rowCount(); ++row)
            rows.push_back(
                model.index(row, PlaylistModel::IndexColumn).data().toString().toStdString() + " " +
                model.index(row, PlaylistModel::FileColumn).data().toString().toStdString());
        return rows;
    }
    // The checker expects the row below a removal to show the same data where it moved up;
    // the number column shows the row's number, which changes with it by the rows removed,
    // and is passed on as a change right after. Anything else it says is a fault.
    static QStringList unexpectedWarnings()
    {
        static const QRegularExpression kRenumbered(QStringLiteral(
            R"(QVariant\(QString,(\d+)\)\s+Expected \(c\.next\) QVariant\(QString,(\d+)\))"));
        QStringList unexpected;
        for (const QString& warning : checkerWarnings()) {
            const QRegularExpressionMatch match = kRenumbered.match(warning);
            if (!match.hasMatch() || match.captured(2).toInt() != match.captured(1).toInt() + 1)
                unexpected.append(warning);
        }
        return unexpected;
    }

    Playlist playlist;
    StreamNames streamNames;
    PlaylistModel model{playlist, streamNames};
    QAbstractItemModelTester tester{&model,
                                    QAbstractItemModelTester::FailureReportingMode::Warning};

  private:
    QtMessageHandler previous_;
};

TEST_F(PlaylistModelTest, FollowsEveryChangeWithinTheModelRules)
{
    playlist.append("/m/a.mp3");
    playlist.appendAll({"/m/b.mp3", "/m/c.mp3", "/m/d.mp3", "/m/e.mp3"});
    playlist.appendAll({});
    EXPECT_EQ(shown(), (std::vector<std::string>{"1 /m/a.mp3", "2 /m/b.mp3", "3 /m/c.mp3",
                                                 "4 /m/d.mp3", "5 /m/e.mp3"}));

    playlist.swap(1, 2); // neighbours
    playlist.swap(5, 2); // far apart, the later first
    playlist.swap(3, 3); // with itself
    EXPECT_EQ(shown(), (std::vector<std::string>{"1 /m/b.mp3", "2 /m/e.mp3", "3 /m/c.mp3",
                                                 "4 /m/d.mp3", "5 /m/a.mp3"}));

    // The old and the new current entry get their image again; numbers of no entry, none.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    playlist.setCurrentIndex(2);
    playlist.setCurrentIndex(5);
    playlist.setCurrentIndex(-1);
    playlist.setCurrentIndex(9);
    std::vector<int> rows;
    for (const QList<QVariant>& call : changed) {
        const auto at = call[0].value<QModelIndex>();
        EXPECT_EQ(at, call[1].value<QModelIndex>());
        EXPECT_EQ(at.column(), PlaylistModel::IndexColumn);
        EXPECT_EQ(call[2].value<QList<int>>(), QList<int>{Qt::DecorationRole});
        rows.push_back(at.row());
    }
    EXPECT_EQ(rows, (std::vector<int>{1, 1, 4, 4}));

    playlist.remove(3); // in the middle
    playlist.remove(1); // the first
    playlist.remove(3); // the last
    playlist.remove(7); // none
    EXPECT_EQ(shown(), (std::vector<std::string>{"1 /m/e.mp3", "2 /m/d.mp3"}));

    playlist.assign({"/m/x.mp3", "/m/y.mp3", "/m/z.mp3"});
    playlist.remove(2);
    playlist.clear();
    EXPECT_EQ(model.rowCount(), 0);
    playlist.append("/m/again.mp3");
    EXPECT_EQ(shown(), (std::vector<std::string>{"1 /m/again.mp3"}));

    EXPECT_TRUE(unexpectedWarnings().isEmpty()) << unexpectedWarnings().join('\n').toStdString();
}

// While a removal is passed on, the views still count the removed rows: every row shows what
// it showed before, the removed ones nothing; afterwards the rows below get their new numbers.
TEST_F(PlaylistModelTest, ARemovalShowsTheOldRowsUntilItIsPassedOnThenRenumbers)
{
    playlist.appendAll({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3", "/m/d.mp3"});
    std::vector<std::string> during;
    QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, [&] { during = shown(); });
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    playlist.remove(2);

    EXPECT_EQ(during, (std::vector<std::string>{"1 /m/a.mp3", " ", "3 /m/c.mp3", "4 /m/d.mp3"}));
    EXPECT_EQ(shown(), (std::vector<std::string>{"1 /m/a.mp3", "2 /m/c.mp3", "3 /m/d.mp3"}));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>(), model.index(1, PlaylistModel::IndexColumn));
    EXPECT_EQ(changed[0][1].value<QModelIndex>(), model.index(2, PlaylistModel::IndexColumn));
    EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>{Qt::DisplayRole});

    changed.clear();
    playlist.remove(3); // the last: no row below it
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_TRUE(unexpectedWarnings().isEmpty()) << unexpectedWarnings().join('\n').toStdString();
}

// A stream shows its name, its URL as the tip, and follows a name that changes.
TEST_F(PlaylistModelTest, AStreamShowsItsNameAndFollowsItsChanges)
{
    const std::string url = "http://radio.example.org/live";
    playlist.appendAll({"/m/a.mp3", url, "https://b.example.org/"});
    EXPECT_EQ(shown(), (std::vector<std::string>{"1 /m/a.mp3", "2 radio.example.org/live",
                                                 "3 b.example.org"}));
    EXPECT_EQ(model.index(1, PlaylistModel::FileColumn).data(Qt::ToolTipRole).toString(),
              QString::fromStdString(url));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    streamNames.setStationName(url, "Station FM");
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>(), model.index(0, PlaylistModel::FileColumn));
    EXPECT_EQ(changed[0][1].value<QModelIndex>(), model.index(2, PlaylistModel::FileColumn));
    streamNames.set(url, "Jazz \xC3\xA0 la carte");
    EXPECT_EQ(shown(), (std::vector<std::string>{"1 /m/a.mp3", "2 Jazz \xC3\xA0 la carte",
                                                 "3 b.example.org"}));
    EXPECT_TRUE(unexpectedWarnings().isEmpty()) << unexpectedWarnings().join('\n').toStdString();
}

} // namespace
