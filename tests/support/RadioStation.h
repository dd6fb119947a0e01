#pragma once
// A radio station on 127.0.0.1 for the tests: tests/support/radio_station.py in a process of
// its own, serving an endless MP3 stream with ICY titles ("Song 1", "Song 2", ... every few
// seconds) under the station name "Test Radio" at /live, and 404 (/missing), a server that
// never answers (/hang), a redirect and an HLS list that lead to file: addresses, and control
// paths that cut or stop the streams.
#include "support/TempDir.h"

#include <QProcess>

#include <string>
#include <vector>

class RadioStation
{
  public:
    // Throws std::runtime_error when the station does not come up.
    explicit RadioStation(int hertz = 440);
    ~RadioStation();
    RadioStation(const RadioStation&) = delete;
    RadioStation& operator=(const RadioStation&) = delete;

    // "http://127.0.0.1:<port><path>".
    std::string url(const std::string& path) const;
    // A request to a control path ("/control/drop", "/control/down", "/control/up"), answered
    // before this returns.
    void control(const std::string& path) const;
    // Every request so far, first to last, as "PATH<TAB>USER-AGENT".
    std::vector<std::string> requests() const;
    // How many of them asked for the path.
    int requestsFor(const std::string& path) const;

  private:
    TempDir dir_;
    QProcess process_;
    int port_ = 0;
};
