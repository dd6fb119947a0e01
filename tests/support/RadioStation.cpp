/*
 * Runs the station script as a child process, giving it a fresh folder and a tone frequency. The
 * script writes a "port" file into that folder, which the constructor reads, and a "requests.log"
 * there, which requests reads. control sends one raw HTTP request and waits for the whole answer.
 * The process lives as long as the object, and the destructor ends it.
 */
#include "support/RadioStation.h"

#include <QtCore/qtestsupport_core.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace
{

constexpr int kPatience = 30000; // ms; making the tone and starting Python, an upper bound

} // namespace

RadioStation::RadioStation(int hertz)
{
    // The script's output appears in the test's own output.
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    process_.start(QStringLiteral("python3"),
                   {QStringLiteral(TAMBORO_SOURCE_DIR "/tests/support/radio_station.py"),
                    QString::fromStdString(dir_.path().string()), QString::number(hertz)});
    const auto portFile = dir_ / "port";
    // The wait also ends when the script stops or the time runs out, so the second exists check
    // tells a started station from a failed one.
    if (!QTest::qWaitFor(
            [&] {
                return std::filesystem::exists(portFile) ||
                       process_.state() == QProcess::NotRunning;
            },
            kPatience) ||
        !std::filesystem::exists(portFile))
        throw std::runtime_error("the test's radio station did not start");
    std::ifstream(portFile) >> port_;
}

RadioStation::~RadioStation()
{
    // Kill and then wait, so the child has ended before the folder is removed.
    process_.kill();
    process_.waitForFinished();
}

std::string RadioStation::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void RadioStation::control(const std::string& path) const
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        throw std::runtime_error("no socket for the radio station");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // HTTP/1.0 makes the server close the connection after answering. That ends the recv loop
    // below, so the call returns only once the answer is read.
    const std::string request = "GET " + path + " HTTP/1.0\r\n\r\n";
    bool done = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                send(s, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size());
    char answer[256];
    while (done && recv(s, answer, sizeof answer, 0) > 0) {
    }
    close(s);
    if (!done)
        throw std::runtime_error("the radio station did not take " + path);
}

std::vector<std::string> RadioStation::requests() const
{
    std::vector<std::string> lines;
    // A missing log reads as no lines.
    std::ifstream log(dir_ / "requests.log");
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    return lines;
}

int RadioStation::requestsFor(const std::string& path) const
{
    int count = 0;
    for (const std::string& line : requests())
        count += line.rfind(path + "\t", 0) == 0;
    return count;
}
