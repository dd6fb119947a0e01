#include "core/GlibHandles.h"

#include "desktop/MprisObject.h"

#include "core/FilePaths.h"
#include "core/StreamUrl.h"
#include "core/Version.h"

#include "desktop/BusCommands.h"
#include "desktop/StrictProperties.h"
#include "mpris_player_adaptor.h"
#include "mpris_root_adaptor.h"

#include <QDBusMessage>
#include <QMetaObject>

#include <cmath>

namespace
{

const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kLoopStatus = QStringLiteral("Playlist");
const QString kMetadata = QStringLiteral("Metadata");
// Tags come in tens of milliseconds, on a busy machine in hundreds; a file whose tags cannot
// be read is announced by its name after this.
constexpr int kTagPatienceMs = 1500;

// The path as a file URI, byte for byte: file names need not be valid text.
QString fileUri(const std::string& path)
{
    const GCharsPtr uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
    return uri ? QString::fromUtf8(uri.get()) : QString();
}

} // namespace

MprisObject::MprisObject(Core& core, const DesktopCommands& commands, QDBusConnection bus)
    : core_(core), commands_(commands), bus_(std::move(bus)),
      tags_([this](const std::string& path, const TrackTags& tags) {
          tagsAhead_.done(path, tags);
          if (path != trackPath_)
              return;
          trackTags_ = tags;
          tagsAwaited_ = false;
          tagPatience_.stop();
          scheduleAnnouncement();
      }),
      tagsAhead_([this](const std::string& path) { return tags_.ready() && tags_.read(path); }),
      burst_(core_)
{
    new MprisRootAdaptor(this);
    new MprisPlayerAdaptor(this);
    new StrictProperties(this, bus_);
    tagPatience_.setSingleShot(true);
    tagPatience_.setInterval(kTagPatienceMs);
    connect(&tagPatience_, &QTimer::timeout, this, [this] {
        tagsAwaited_ = false;
        scheduleAnnouncement();
    });
    // Changes go out in one batch per turn of the event loop.
    announcement_.setSingleShot(true);
    announcement_.setInterval(0);
    connect(&announcement_, &QTimer::timeout, this, [this] { announceChanges(); });

    const auto changed = [this](auto...) { scheduleAnnouncement(); };
    Playlist& playlist = core_.playlist;
    inserted_ = playlist.inserted.connect(changed);
    removed_ = playlist.removed.connect(changed);
    swapped_ = playlist.swapped.connect(changed);
    current_ = playlist.currentChanged.connect(changed);
    replaced_ = playlist.replaced.connect(changed);
    random_ = playlist.randomChanged.connect(changed);
    status_ = core_.status.changed.connect(changed);
    // A stream's title and station, each change told once.
    streamTitle_ = core_.status.streamTitleChanged.connect(changed);
    station_ = core_.status.stationChanged.connect(changed);
    // The song named to follow has its tags read ahead: it is told with them when heard.
    upcoming_ = core_.status.upcomingChanged.connect(
        [this](const std::string& path) { tagsAhead_.ahead(path); });
    volume_ = core_.engine.volumeChanged.connect(changed);
    // Every seek, from the bus, the position bar or a song resumed where it was left.
    seeked_ = core_.engine.seeked.connect(
        [this](double seconds) { Q_EMIT Seeked(std::llround(seconds * 1e6)); });

    followTrack();
    askTags();
    announced_ = announcedProperties();
}

QString MprisObject::identity() const
{
    return QStringLiteral("Tamboro");
}

QString MprisObject::desktopEntry() const
{
    return QString::fromLatin1(kAppId);
}

QStringList MprisObject::supportedUriSchemes() const
{
    return {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")};
}

QStringList MprisObject::supportedMimeTypes() const
{
    QStringList types;
    for (const std::string& type : ::supportedMimeTypes())
        types << QString::fromStdString(type);
    return types;
}

void MprisObject::Raise()
{
    commands_.showEditor();
}

void MprisObject::Quit()
{
    // After the reply has gone out: the exit takes the bus connection with it.
    QMetaObject::invokeMethod(
        this, [this] { commands_.quit(); }, Qt::QueuedConnection);
}

QString MprisObject::playbackStatus() const
{
    return QString::fromLatin1(playbackStatusName(core_.status.state()));
}

QString MprisObject::loopStatus() const
{
    // The playlist always wraps round.
    return kLoopStatus;
}

void MprisObject::setLoopStatus(const QString& /*status*/)
{
    // Refused: the client that changed its own display is told how it really is.
    QTimer::singleShot(0, this, [this] {
        announce({{QStringLiteral("LoopStatus"), kLoopStatus}});
    });
}

void MprisObject::setRate(double rate)
{
    // Only the normal speed is offered (MinimumRate = MaximumRate = 1); 0 means Pause.
    if (rate == 0.0)
        Pause();
}

bool MprisObject::shuffle() const
{
    return core_.playlist.random();
}

void MprisObject::setShuffle(bool shuffle)
{
    armHandler(core_.errors, [&] { ::setShuffle(core_, shuffle); });
}

QDBusObjectPath MprisObject::trackId() const
{
    return QDBusObjectPath(QStringLiteral("/io/github/tamboro/Tamboro/Track/%1").arg(trackNumber_));
}

QVariantMap MprisObject::metadata()
{
    followTrack();
    askTags();
    if (trackPath_.empty())
        return {};
    QVariantMap data;
    data.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(trackId()));
    if (isStreamUrl(trackPath_))
        return streamMetadata(data);
    data.insert(QStringLiteral("xesam:url"), fileUri(trackPath_));
    // Tags are UTF-8; a file name is in the system's encoding.
    data.insert(QStringLiteral("xesam:title"),
                trackTags_.title.empty()
                    ? QString::fromLocal8Bit(core_.playlist.entryFileName(trackIndex_))
                    : QString::fromStdString(trackTags_.title));
    if (!trackTags_.artist.empty())
        data.insert(QStringLiteral("xesam:artist"),
                    QStringList{QString::fromStdString(trackTags_.artist)});
    if (!trackTags_.album.empty())
        data.insert(QStringLiteral("xesam:album"), QString::fromStdString(trackTags_.album));
    int64_t length = trackTags_.lengthMicroseconds;
    if (length <= 0 && ::canSeek(core_))
        length = static_cast<int64_t>(core_.engine.duration() * 1e6);
    if (length > 0)
        data.insert(QStringLiteral("mpris:length"), qlonglong{length});
    return data;
}

// A stream has no tags to read and no length: the title and the station are what it tells
// while it plays.
QVariantMap MprisObject::streamMetadata(QVariantMap data) const
{
    data.insert(QStringLiteral("xesam:url"), QString::fromStdString(trackPath_));
    const std::string& title = core_.status.streamTitle();
    data.insert(QStringLiteral("xesam:title"), title.empty()
                                                   ? QString::fromStdString(displayName(trackPath_))
                                                   : QString::fromStdString(title));
    if (const std::string& station = core_.status.station(); !station.empty())
        data.insert(QStringLiteral("xesam:artist"), QStringList{QString::fromStdString(station)});
    return data;
}

double MprisObject::volume() const
{
    return desktopVolume(burst_.pendingVolume().value_or(core_.engine.volume()));
}

void MprisObject::setVolume(double volume)
{
    if (const auto level = levelForDesktopVolume(volume))
        burst_.setVolume(*level);
}

qlonglong MprisObject::position() const
{
    return positionMicroseconds(core_);
}

bool MprisObject::hasEntries() const
{
    return core_.playlist.count() > 0;
}

bool MprisObject::canPlay() const
{
    return busCanPlay(core_);
}

bool MprisObject::canPause() const
{
    return busCanPause(core_);
}

bool MprisObject::canSeek() const
{
    return busCanSeek(core_);
}

void MprisObject::Next()
{
    burst_.step(+1);
}

void MprisObject::Previous()
{
    burst_.step(-1);
}

void MprisObject::Pause()
{
    armHandler(core_.errors, [&] { busPause(core_); });
}

void MprisObject::PlayPause()
{
    armHandler(core_.errors, [&] { busPlayPause(core_); });
}

void MprisObject::Stop()
{
    armHandler(core_.errors, [&] { busStop(core_); });
}

void MprisObject::Play()
{
    armHandler(core_.errors, [&] { busPlay(core_); });
}

void MprisObject::Seek(qlonglong offset)
{
    armHandler(core_.errors, [&] { seekBy(core_, offset); });
}

void MprisObject::SetPosition(const QDBusObjectPath& track, qlonglong position)
{
    // A stale track id, from before the song changed, is ignored.
    followTrack();
    if (trackPath_.empty() || track != trackId())
        return;
    armHandler(core_.errors, [&] { seekTo(core_, position); });
}

void MprisObject::OpenUri(const QString& uri)
{
    const auto refuse = [&](QDBusError::ErrorType type, const QString& text) {
        if (calledFromDBus())
            sendErrorReply(type, text);
    };
    const std::string text = uri.toUtf8().toStdString();
    // file://otherhost/... names a file of another machine, not the path on this one.
    const auto path = isStreamUrl(text) ? std::optional<std::string>(text) : fileUriPath(text);
    if (!path) {
        refuse(QDBusError::InvalidArgs, QStringLiteral("Not a local file or stream: ") + uri);
        return;
    }
    if (const std::string problem = commands_.openFile(*path); !problem.empty())
        refuse(QDBusError::Failed, QString::fromStdString(problem));
}

void MprisObject::followTrack()
{
    const Playlist& playlist = core_.playlist;
    const int32_t n = core_.transport.trackEntry();
    std::string path = playlist.isEntry(n) ? playlist.entry(n) : std::string();
    if (n == trackIndex_ && path == trackPath_)
        return;
    trackIndex_ = n;
    trackPath_ = std::move(path);
    const std::optional<TrackTags> known = tagsAhead_.known(trackPath_);
    trackTags_ = known.value_or(TrackTags{});
    tagsAwaited_ = false;
    tagsAsked_ = known.has_value();
    tagPatience_.stop();
    if (!trackPath_.empty())
        ++trackNumber_;
    // Reads only once the reader is ready; askTags() tries again.
    tagsAhead_.follow(trackPath_);
}

void MprisObject::askTags()
{
    if (trackPath_.empty() || tagsAsked_ || !tags_.ready() || isStreamUrl(trackPath_))
        return;
    tagsAsked_ = true;
    tagsAwaited_ = true;
    tagPatience_.start();
    tagsAhead_.readMissing();
}

void MprisObject::scheduleAnnouncement()
{
    if (!announcement_.isActive())
        announcement_.start();
}

QVariantMap MprisObject::announcedProperties()
{
    QVariant data = metadata();
    if (tagsAwaited_ && announced_.contains(kMetadata))
        data = announced_.value(kMetadata); // told with the tags, once they are read
    return {
        {QStringLiteral("PlaybackStatus"), playbackStatus()},
        {QStringLiteral("LoopStatus"), loopStatus()},
        {QStringLiteral("Shuffle"), shuffle()},
        {kMetadata, data},
        {QStringLiteral("Volume"), volume()},
        {QStringLiteral("CanGoNext"), hasEntries()},
        {QStringLiteral("CanGoPrevious"), hasEntries()},
        {QStringLiteral("CanPlay"), canPlay()},
        {QStringLiteral("CanPause"), canPause()},
        {QStringLiteral("CanSeek"), canSeek()},
    };
}

void MprisObject::announceChanges()
{
    const QVariantMap now = announcedProperties();
    QVariantMap changed;
    for (auto it = now.begin(); it != now.end(); ++it)
        if (announced_.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    announced_ = now;
    if (!changed.isEmpty())
        announce(changed);
}

void MprisObject::announce(const QVariantMap& changed)
{
    QDBusMessage signal =
        QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    signal << kInterface << changed << QStringList();
    bus_.send(signal);
}
