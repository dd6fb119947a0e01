#pragma once
#include "playback/GstHandles.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>

class PulseStreamLevels;

// The audio sink bin that playbin plays into, with volume and balance.
//
// Every file reaches the output in one format, so a song of another rate or channel count
// follows without the output opening anew, which would drop what it still held of the song
// before. With a PulseAudio output the server sets volume and balance where it mixes, from
// the moment our stream opens there; else they are in the music (playbin's soft volume and
// a panorama element in the bin).
//
// Threads: made and used on the UI thread, which alone sets the levels and decides where
// they are made; the output's elements may appear on a streaming thread, which only posts.
class GstAudioOutput final : public QObject
{
  public:
    // audioSink: a gst_parse_bin description of the audio output.
    explicit GstAudioOutput(std::string audioSink);
    ~GstAudioOutput() override;
    GstAudioOutput(const GstAudioOutput&) = delete;
    GstAudioOutput& operator=(const GstAudioOutput&) = delete;

    // Builds the bin and hands it to playbin, whose soft volume it sets from now on.
    // Throws std::invalid_argument when the description cannot be built.
    void attach(GstElement* playbin);

    // Whether the message comes from the output or the part of playbin that links it (its
    // sound server went away, say, or has no device to play to).
    bool isSource(GstMessage* message) const;
    // Whether the output can be opened again: the sound server answers and has a device to
    // play to. Outputs without a server are simply tried.
    bool reachable();
    // The server's stream went with a reset: the next one starts at our volume, not at one
    // the server picks, until the levels reach it.
    void reopening();

    // Hundredths of a decibel, clamped to the engine's scales.
    int32_t volume() const { return volume_; }
    int32_t balance() const { return balance_; }
    void setVolume(int32_t volume);
    void setBalance(int32_t balance);

  private:
    static void onElementAdded(GstBin* sink, GstBin* parent, GstElement* element, gpointer self);
    // The sound server's stream opened: volume and balance are set there from now on.
    void levelsOnServer();

    std::string audioSink_;
    GstElement* playbin_ = nullptr; // borrowed from the engine, which outlives its use here
    GstElementPtr bin_;
    GstElementPtr pan_;
    GstElementPtr playSink_;
    int32_t volume_ = 0;
    int32_t balance_ = 0;
    std::unique_ptr<PulseStreamLevels> serverLevels_;
    bool serverMixes_ = false;
};
