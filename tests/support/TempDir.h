/*
 * Gives each test its own folder under the temporary folder, named from two random numbers. It
 * hands out paths in that folder, writes and reads whole files there as raw bytes, and deletes the
 * folder with everything in it when the object goes. Copying is deleted, so only one object
 * removes a given folder.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir
{
  public:
    TempDir()
    {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("tamboro-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir()
    {
        std::error_code ec;
        // Gives the owner full rights on the folder first, so a test that took them away does not
        // block removal. Errors go to ec, so the destructor never throws.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Writes bytes exactly as given and gives the file's path.
    std::filesystem::path write(const std::string& name, const std::string& bytes) const
    {
        auto file = path_ / name;
        // Names with folders in them, such as "a/b.txt", get those folders made.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    static std::string read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        // A missing file gives an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    std::filesystem::path path_;
};
