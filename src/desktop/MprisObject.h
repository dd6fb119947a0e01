#pragma once
#include "core/Core.h"
#include "desktop/CommandBurst.h"
#include "desktop/DesktopCommands.h"
#include "desktop/TagReader.h"
#include "desktop/TagsAhead.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

// The player at /org/mpris/MediaPlayer2 as the desktop sees and drives it: the properties and
// methods of org.mpris.MediaPlayer2 and its .Player interface, under their bus names. The
// adaptors generated from the interfaces' XML serve them. Calls run the tray items'
// procedures; every change the core announces goes out as PropertiesChanged.
class MprisObject final : public QObject, protected QDBusContext
{
    Q_OBJECT
    // org.mpris.MediaPlayer2
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)
    // org.mpris.MediaPlayer2.Player
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QString LoopStatus READ loopStatus WRITE setLoopStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(bool Shuffle READ shuffle WRITE setShuffle)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(bool CanGoNext READ hasEntries)
    Q_PROPERTY(bool CanGoPrevious READ hasEntries)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)

  public:
    // Made with its adaptors; the caller registers it on the bus.
    MprisObject(Core& core, const DesktopCommands& commands, QDBusConnection bus);

    bool canQuit() const { return true; }
    bool canRaise() const { return true; }
    bool hasTrackList() const { return false; }
    QString identity() const;
    QString desktopEntry() const;
    QStringList supportedUriSchemes() const;
    QStringList supportedMimeTypes() const;

    QString playbackStatus() const;
    QString loopStatus() const;
    void setLoopStatus(const QString& status);
    double rate() const { return 1.0; }
    void setRate(double rate);
    bool shuffle() const;
    void setShuffle(bool shuffle);
    QVariantMap metadata();
    double volume() const;
    void setVolume(double volume);
    qlonglong position() const;
    bool hasEntries() const;
    bool canPlay() const;
    bool canPause() const;
    bool canSeek() const;
    bool canControl() const { return true; }

    // The generated adaptors call these, and relay the signal, by the bus's names.
    // NOLINTBEGIN(readability-identifier-naming)
    void Raise();
    void Quit();
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    void Seek(qlonglong offset);
    void SetPosition(const QDBusObjectPath& trackId, qlonglong position);
    void OpenUri(const QString& uri);

  Q_SIGNALS:
    void Seeked(qlonglong position);
    // NOLINTEND(readability-identifier-naming)

  private:
    // The entry that plays, or that Play would start: a new one gets a new track id.
    void followTrack();
    // Its tags are read once the sound is in use; until then it is named by its file.
    void askTags();
    QDBusObjectPath trackId() const;
    QVariantMap streamMetadata(QVariantMap data) const;
    void scheduleAnnouncement();
    // Sends the properties that differ from what the desktop was last told.
    void announceChanges();
    void announce(const QVariantMap& changed);
    QVariantMap announcedProperties();

    Core& core_;
    const DesktopCommands& commands_;
    QDBusConnection bus_;
    TagReader tags_;
    TagsAhead tagsAhead_;
    CommandBurst burst_;
    QTimer announcement_;
    QVariantMap announced_;

    int32_t trackIndex_ = 0;
    std::string trackPath_;
    uint64_t trackNumber_ = 0;
    TrackTags trackTags_;
    // A new track's Metadata waits for its tags, for a while, so that the desktop is told of
    // each song once, with its title.
    bool tagsAwaited_ = false;
    bool tagsAsked_ = false;
    QTimer tagPatience_;

    Signal<int32_t, int32_t>::Connection inserted_, removed_, swapped_, current_;
    Signal<>::Connection replaced_;
    Signal<bool>::Connection random_;
    Signal<PlayState>::Connection status_;
    Signal<std::string>::Connection streamTitle_, station_;
    Signal<std::string>::Connection upcoming_;
    Signal<int32_t>::Connection volume_;
    Signal<double>::Connection seeked_;
};
